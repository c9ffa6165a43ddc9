/*
 * Builds materials from JSON and shares one instance per key. Materials::Load looks in a
 * mutex-guarded cache; on a miss it reads the file and passes the text to ReadJson, which replaces
 * just the fields that parse. The mutex guards the cache, not later changes to the materials
 * handed out.
 */
#include "engine/render/Material.h"

#include <cmath>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderUtil.h"

namespace Engine {

namespace {
using Json = nlohmann::json;

// `out` needs room for `max` floats. A bad element fails the call after the earlier ones were
// written, so callers pass scratch storage.
bool ReadNumbers(const Json& v, float* out, size_t min, size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) {
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) {
            return false;
        }
        const double d = v[i].get<double>();
        // Tested as a double, before the cast, so a huge number can't overflow the float.
        if (!std::isfinite(d) || std::fabs(d) > 1e6) {
            return false;
        }
        out[i] = static_cast<float>(d);
    }
    return true;
}

// `out` changes only when the whole array is valid. Three numbers set alpha to 1 whatever it was:
// [1, 0.5, 0] gives (1, 0.5, 0, 1).
bool ReadColor(const Json& v, Color& out) {
    float c[4] = {out.r, out.g, out.b, 1};
    if (!ReadNumbers(v, c, 3, 4)) {
        return false;
    }
    out = {c[0], c[1], c[2], v.size() == 4 ? c[3] : 1.0f};
    return true;
}

struct Cache {
    std::mutex mutex;
    // The transparent comparator lets find() take a string_view without building a string.
    std::map<std::string, MaterialPtr, std::less<>> loaded;
};
Cache& C() {
    static Cache c;
    return c;
}
} // namespace

float Material::GetFloat(const std::string& name) const {
    auto it = m_Floats.find(name);
    return it == m_Floats.end() ? 0.0f : it->second;
}

Vector4 Material::GetVector(const std::string& name) const {
    auto it = m_Vectors.find(name);
    return it == m_Vectors.end() ? Vector4(0) : it->second;
}

bool Material::ReadJson(std::string_view text, const std::string& source) {
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Debug::LogError("Material " + source + " is not a JSON object");
        return false;
    }
    auto bad = [&](const char* field) { Debug::LogError("Material " + source + ": bad \"" + field + "\""); };
    if (j.contains("color") && !ReadColor(j["color"], m_Color)) {
        bad("color");
    }
    if (j.contains("emission") && !ReadColor(j["emission"], m_Emission)) {
        bad("emission");
    }
    if (j.contains("texture")) {
        if (j["texture"].is_string() && Files::IsSafeRelativePath(j["texture"].get<std::string>())) {
            m_Texture = j["texture"].get<std::string>();
        } else {
            bad("texture");
        }
    }
    if (j.contains("transparent")) {
        if (j["transparent"].is_boolean()) {
            m_Transparent = j["transparent"].get<bool>();
        } else {
            bad("transparent");
        }
    }
    if (j.contains("shader")) {
        if (j["shader"].is_string()) {
            m_Shader = j["shader"].get<std::string>();
        } else {
            bad("shader");
        }
    }
    if (j.contains("floats") && j["floats"].is_object()) {
        for (const auto& [k, v] : j["floats"].items()) {
            float f = 0;
            // Wrapped in a one-element array to reuse the finite and range checks.
            if (v.is_number() && ReadNumbers(Json::array({v}), &f, 1, 1)) {
                m_Floats[k] = f;
            } else {
                bad("floats");
            }
        }
    }
    if (j.contains("vectors") && j["vectors"].is_object()) {
        for (const auto& [k, v] : j["vectors"].items()) {
            // Components not given stay zero: [2, 3] is stored as (2, 3, 0, 0).
            float f[4] = {0, 0, 0, 0};
            if (ReadNumbers(v, f, 1, 4)) {
                m_Vectors[k] = {f[0], f[1], f[2], f[3]};
            } else {
                bad("vectors");
            }
        }
    }
    return true;
}

MaterialPtr Materials::Load(std::string_view key) {
    Cache& c = C();
    // Held through the file read, so two threads can't load the same key twice; loads of other
    // keys wait too.
    std::lock_guard lock(c.mutex);
    if (auto it = c.loaded.find(key); it != c.loaded.end()) {
        return it->second;
    }
    auto m = std::make_shared<Material>(std::string(key));
    const std::string file = "Materials/" + std::string(key) + ".json";
    std::string why;
    const auto text = Render::ReadContentFile(file, 1u << 20, why);
    if (!text) {
        Debug::LogError("Material '" + Render::Printable(key) + "' can't be loaded: " + why);
    } else {
        m->ReadJson(*text, file);
    }
    // A failed load is cached as well, so its error isn't logged again until Clear().
    c.loaded.emplace(std::string(key), m);
    return m;
}

// Drops only the cache's references: materials still held elsewhere live on, and the next Load of
// their key makes a separate instance.
void Materials::Clear() {
    std::lock_guard lock(C().mutex);
    C().loaded.clear();
}

} // namespace Engine
