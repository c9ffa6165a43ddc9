/*
 * Turns JSON documents into clips of transform curves and samples those curves at a given time.
 * Load looks in a cache keyed by path and, on a miss, reads the document and passes it to
 * FromJson, which builds each curve through ReadCurve and the key and vector readers. Faulty
 * curves and keys are logged and left out, so a clip may hold less than its document, or nothing.
 * ReadCurve leaves the keys sorted by time, and Sample depends on that order. The cache takes no
 * lock, so its users have to share one thread.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/anim/AnimJson.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

using Json = nlohmann::ordered_json;
// Upper limit for key times and for the clip length, about eleven and a half days.
constexpr double kMaxSeconds = 1e6;
// Positions, angles and scales beyond this are data faults, not poses.
constexpr double kMaxValue = 1e9;

std::unordered_map<std::string, std::shared_ptr<const AnimationClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> cache;
    return cache;
}

// Catmull-Rom slope at key i over its neighbours' times; flat at either end and beside a step, so a
// smooth curve never overshoots a jump.
Vector3 Tangent(const std::vector<Keyframe>& keys, size_t i) {
    if (i == 0 || i + 1 >= keys.size() || keys[i - 1].time == keys[i].time || keys[i + 1].time == keys[i].time) {
        return Vector3(0.0f);
    }
    // Slope in units per second: for keys at 0, 1 and 3 s with values 0, 2 and 6, the middle key
    // gets (6 - 0) / (3 - 0) = 2.
    const float span = keys[i + 1].time - keys[i - 1].time;
    return span > 0 ? (keys[i + 1].value - keys[i - 1].value) / span : Vector3(0.0f);
}

bool ReadProperty(const Json& v, CurveProperty& out) {
    static const std::pair<const char*, CurveProperty> names[] = {
        {"position", CurveProperty::Position}, {"rotation", CurveProperty::Rotation}, {"scale", CurveProperty::Scale}};
    for (const auto& [name, prop] : names) {
        if (v.is_string() && v.get<std::string>() == name) {
            out = prop;
            return true;
        }
    }
    return false;
}

// A number kept as a double until it is known to fit: a float conversion of 1e300 is not defined.
bool ReadFinite(const Json& v, double limit, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > limit) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// [x, y, z] or {"x": .., "y": .., "z": ..} (missing members 0).
bool ReadVector(const Json& v, Vector3& out) {
    static const char* const names[] = {"x", "y", "z"};
    // Zeroed first, so members absent from an object stay 0. After a failure the vector may be
    // half filled, and the caller has to drop it.
    out = Vector3(0.0f);
    if (v.is_array()) {
        if (v.size() != 3) {
            return false;
        }
        for (int i = 0; i < 3; ++i) {
            if (!ReadFinite(v[static_cast<size_t>(i)], kMaxValue, out[i])) {
                return false;
            }
        }
        return true;
    }
    if (!v.is_object()) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // An absent member passes but an unusable one fails the whole vector: {"y": 2} gives (0,
        // 2, 0), {"y": "2"} is refused.
        if (auto it = v.find(names[i]); it != v.end() && !ReadFinite(*it, kMaxValue, out[i])) {
            return false;
        }
    }
    return true;
}

bool ReadKey(const Json& k, Keyframe& out) {
    if (!k.is_object()) {
        return false;
    }
    const auto t = k.find("time");
    const auto v = k.find("value");
    // The order matters: both iterators are checked against end() before either is dereferenced.
    return t != k.end() && v != k.end() && ReadFinite(*t, kMaxSeconds, out.time) && out.time >= 0 &&
           ReadVector(*v, out.value);
}

// One curve of the document; false (logged) when it can't be used at all.
bool ReadCurve(const Json& c, const AnimLog& log, TransformCurve& out) {
    if (!c.is_object()) {
        log.Warn("a curve is not an object; skipped");
        return false;
    }
    if (auto p = c.find("path"); p != c.end()) {
        if (!p->is_string()) {
            log.Warn("a curve's \"path\" is not a string; skipped");
            return false;
        }
        // Stored before the other checks, so that their warnings can name the curve.
        out.path = p->get<std::string>();
    }
    if (!ReadProperty(c.value("property", Json()), out.property)) {
        log.Warn("curve '" + out.path + "' has no property \"position\", \"rotation\" or \"scale\"; skipped");
        return false;
    }
    // On a const JSON object, operator[] must not be used with a missing key, so contains() comes
    // first. A value that is not a string counts as linear without a warning.
    const std::string interp = c.contains("interpolation") && c["interpolation"].is_string()
                                   ? c["interpolation"].get<std::string>()
                                   : std::string("linear");
    if (interp != "linear" && interp != "smooth") {
        log.Warn("curve '" + out.path + "' has interpolation '" + interp + "'; using linear");
    }
    out.interpolation = interp == "smooth" ? CurveInterpolation::Smooth : CurveInterpolation::Linear;
    const auto keys = c.find("keys");
    if (keys == c.end() || !keys->is_array()) {
        log.Warn("curve '" + out.path + "' has no \"keys\" array; skipped");
        return false;
    }
    for (const Json& k : *keys) {
        Keyframe key;
        if (!ReadKey(k, key)) {
            log.Warn("curve '" + out.path + "' has a key without a usable time and value; skipped the key");
            continue;
        }
        out.keys.push_back(key);
    }
    // The sort is stable, so keys at one time keep their document order, which gives a step its
    // direction: after a key at 0 s, keys A and B at 1 s lead up to A and continue from B.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (out.keys.empty()) {
        log.Warn("curve '" + out.path + "' has no usable key; skipped");
        return false;
    }
    return true;
}

} // namespace

Vector3 TransformCurve::Sample(float time) const {
    if (keys.empty()) {
        return Vector3(0.0f);
    }
    // Keys at one time make a step; at that time the later key holds.
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    if (!(time > keys.front().time)) {
        return keys.front().value; // also NaN
    }
    // Finds the first key later than `time`. The returns above rule out both ends, so i and i + 1
    // are valid. With keys at 0, 1, 1 and 2 s, time 1 finds index 3 and i = 2, the later key of
    // the step.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    const size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    const float span = b.time - a.time;
    const float u = (time - a.time) / span; // span > 0: equal times never straddle `time`
    if (interpolation == CurveInterpolation::Linear) {
        return a.value + (b.value - a.value) * u;
    }
    // Cubic Hermite weights; halfway, at u = 0.5, they are 0.5, 0.125, 0.5 and -0.125.
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    // Tangents are per second while u runs from 0 to 1, so they are scaled by the span.
    return a.value * h00 + Tangent(keys, i) * (h10 * span) + b.value * h01 + Tangent(keys, i + 1) * (h11 * span);
}

// Never returns null: a document that is not an object gives an empty clip.
std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const Json& doc, const std::string& name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->m_Name = name;
    const AnimLog log{"AnimationClip", name};
    if (!doc.is_object()) {
        log.Error("not a JSON object; the clip is empty");
        return clip;
    }
    if (auto curves = doc.find("curves"); curves != doc.end() && curves->is_array()) {
        for (const Json& c : *curves) {
            TransformCurve curve;
            if (ReadCurve(c, log, curve)) {
                // The keys are sorted and not empty here, so back() is the curve's latest key.
                clip->m_Length = std::max(clip->m_Length, curve.keys.back().time);
                clip->m_Curves.push_back(std::move(curve));
            }
        }
    } else {
        log.Warn("no \"curves\" array; the clip is empty");
    }
    // A usable length replaces the one found from the keys, shorter or longer. With the last key
    // at 2 s, a length of 3 gives 3, while 0 or a string is logged and leaves 2.
    if (auto len = doc.find("length"); len != doc.end()) {
        const double v = len->is_number() ? len->get<double>() : std::nan("");
        if (std::isfinite(v) && v > 0 && v <= kMaxSeconds) {
            clip->m_Length = static_cast<float>(v);
        } else {
            log.Warn("length " + AnimLog::Text(*len) + " is not usable; using " + AnimLog::Number(clip->m_Length));
        }
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& path) {
    if (auto it = Cache().find(path); it != Cache().end()) {
        return it->second;
    }
    const AnimLog log{"AnimationClip", path};
    Json doc;
    // A failure is not cached, so the next Load of this path reads again.
    if (!ReadAnimDocument(path, log, doc)) {
        return nullptr;
    }
    auto clip = FromJson(doc, path);
    Cache().emplace(path, clip);
    return clip;
}

// Clips still held elsewhere live on through their shared pointers; a later Load makes a new one.
void AnimationClip::ClearCache() { Cache().clear(); }

} // namespace Engine
