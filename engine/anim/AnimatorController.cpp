/*
 * Turns JSON documents into controllers: layers of named states with clips, timing and behaviour
 * descriptions. Load and FromText both go through FromJson, which reads each layer, its states and
 * their clips in turn. Bad parts are logged and then skipped or given a default, so a flawed
 * document still yields a usable controller. Load also keeps its results in a cache by path,
 * shared until ClearCache.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <unordered_map>

#include "engine/anim/AnimJson.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;
// Upper bound for state speeds as well as lengths, though a speed is a plain factor.
constexpr double kMaxSeconds = 1e6;

// Built on first use. There is no lock, so loading and clearing must stay on one thread.
std::unordered_map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}

// A finite number in [lo, hi] from `key`, or `fallback` (logged when the key is there but unusable).
float Number(const Json& obj, const char* key, double lo, double hi, float fallback, const AnimLog& log,
             const std::string& where) {
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return fallback;
    }
    // A value of another type becomes NaN, so the one range check below rejects it too: a speed of
    // "fast" or -1 both give the fallback.
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    if (std::isfinite(v) && v >= lo && v <= hi) {
        return static_cast<float>(v);
    }
    log.Warn(where + " has " + key + " " + AnimLog::Text(*it) + "; using " + AnimLog::Number(fallback));
    return fallback;
}

std::shared_ptr<const AnimationClip> ReadClip(const Json& state, const AnimLog& log, const std::string& where) {
    const auto it = state.find("clip");
    // No clip is a valid choice and is not logged; such a state still runs its time and its
    // behaviours.
    if (it == state.end() || it->is_null()) {
        return nullptr;
    }
    if (it->is_string()) {
        return AnimationClip::Load(it->get<std::string>()); // logs when missing
    }
    if (it->is_object()) {
        // An inline clip belongs to this state alone and bypasses the clip cache. Its log name
        // joins the two, as in "Doors/state 'Open'".
        return AnimationClip::FromJson(*it, log.name + "/" + where);
    }
    log.Warn(where + " has a \"clip\" that is neither a path nor a clip; no clip");
    return nullptr;
}

bool ReadState(const Json& s, const AnimLog& log, AnimatorStateDesc& out) {
    // The order matters: operator[] on a const JSON object requires the key to exist, so contains
    // comes first. A missing name is the only reason to drop a state, since nothing could Play it.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty()) {
        log.Warn("a state without a name; skipped");
        return false;
    }
    out.name = s["name"].get<std::string>();
    const std::string where = "state '" + out.name + "'";
    out.clip = ReadClip(s, log, where);
    // A clip with a single key at time 0 can have length 0; that and no clip at all count as 1
    // second. The length must stay above zero because Animator divides by it.
    const float clipLength = out.clip && out.clip->length() > 0 ? out.clip->length() : 1.0f;
    out.length = Number(s, "length", 1e-4, kMaxSeconds, clipLength, log, where);
    // Zero is allowed and holds the state at its current time.
    out.speed = Number(s, "speed", 0, kMaxSeconds, 1.0f, log, where);
    if (auto loop = s.find("loop"); loop != s.end()) {
        if (loop->is_boolean()) {
            out.loop = loop->get<bool>();
        } else {
            log.Warn(where + " has loop " + AnimLog::Text(*loop) + "; not looping");
        }
    }
    if (auto b = s.find("behaviours"); b != s.end()) {
        if (!b->is_array()) {
            log.Warn(where + " has \"behaviours\" that is not an array; none attached");
        } else {
            for (const Json& one : *b) {
                if (one.is_object()) {
                    // Kept as JSON, because each Animator makes its own instances from it; an
                    // unusable description is reported there, not here.
                    out.behaviours.push_back(one);
                } else {
                    log.Warn(where + " has a behaviour that is not an object; skipped");
                }
            }
        }
    }
    return true;
}

AnimatorLayerDesc ReadLayer(const Json& l, const AnimLog& log, size_t index) {
    AnimatorLayerDesc layer;
    layer.name = l.contains("name") && l["name"].is_string() ? l["name"].get<std::string>()
                                                              : "Layer " + std::to_string(index);
    const std::string where = "layer '" + layer.name + "'";
    if (auto states = l.find("states"); states != l.end() && states->is_array()) {
        for (const Json& s : *states) {
            AnimatorStateDesc state;
            if (!ReadState(s, log, state)) {
                continue;
            }
            // Find returns the first match, so a second state of the same name could not be
            // reached.
            if (layer.Find(state.name) >= 0) {
                log.Warn(where + " has state '" + state.name + "' twice; the first one is kept");
                continue;
            }
            layer.states.push_back(std::move(state));
        }
    }
    // Leaves before the default is resolved, as the code below calls front(), which needs at least
    // one state.
    if (layer.states.empty()) {
        log.Warn(where + " has no state; it does nothing");
        return layer;
    }
    const auto def = l.find("defaultState");
    if (def == l.end() || !def->is_string()) {
        log.Warn(where + " has no default state; using '" + layer.states.front().name + "'");
        // A default that is missing, not a string or unknown falls back to state 0, so a layer
        // with states has a valid default index.
        layer.defaultState = 0;
    } else if ((layer.defaultState = layer.Find(def->get<std::string>())) < 0) {
        log.Warn(where + " has default state '" + def->get<std::string>() + "', which is no state; using '" +
                 layer.states.front().name + "'");
        layer.defaultState = 0;
    }
    return layer;
}

} // namespace

// Exact, case-sensitive match; -1 tells callers there is no such state.
int AnimatorLayerDesc::Find(std::string_view state) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& doc, const std::string& name) {
    // Returned even for an unusable document, then without layers, so the result is not null.
    auto controller = std::make_shared<AnimatorController>();
    controller->m_Name = name;
    const AnimLog log{"AnimatorController", name};
    if (!doc.is_object()) {
        log.Error("not a JSON object; no states");
        return controller;
    }
    if (auto layers = doc.find("layers"); layers != doc.end()) {
        if (!layers->is_array()) {
            log.Error("\"layers\" is not an array; no states");
            return controller;
        }
        for (const Json& l : *layers) {
            if (l.is_object()) {
                // The index counts accepted layers, not array positions: in ["x", {}] the unnamed
                // second entry becomes "Layer 0".
                controller->m_Layers.push_back(ReadLayer(l, log, controller->m_Layers.size()));
            } else {
                log.Warn("a layer that is not an object; skipped");
            }
        }
    } else {
        // Without "layers" the document itself is read as the only layer, with "states" and
        // "defaultState" at its top level.
        controller->m_Layers.push_back(ReadLayer(doc, log, 0));
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromText(std::string_view text,
                                                                       const std::string& name) {
    Json doc;
    ParseAnimDocument(text, AnimLog{"AnimatorController", name}, doc);
    // A document still null after parsing is swapped for an empty layer list, so FromJson does not
    // log a second error for the same text.
    return FromJson(doc.is_null() ? Json::object({{"layers", Json::array()}}) : doc, name);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
    if (auto it = Cache().find(path); it != Cache().end()) {
        return it->second;
    }
    Json doc;
    // A failure is not cached, so a later Load of the same path tries again.
    if (!ReadAnimDocument(path, AnimLog{"AnimatorController", path}, doc)) {
        return nullptr;
    }
    auto controller = FromJson(doc, path);
    Cache().emplace(path, controller);
    return controller;
}

// Drops only the cache's references: a controller still held by an animator lives on, while the
// next Load reads the document anew.
void AnimatorController::ClearCache() { Cache().clear(); }

} // namespace Engine
