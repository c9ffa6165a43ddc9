/*
 * Keeps one process-wide set of sky and ambient colours, starting from built-in defaults and
 * overlaid by the JSON file on first access. Getters and setters both go through Loaded(), so a
 * colour set by code is never overwritten by a later first read.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/RenderUtil.h"

namespace Engine {

namespace {
struct Settings {
    bool loaded = false;
    Color sky{0.53f, 0.72f, 0.9f, 1};
    Color ambient{0.35f, 0.35f, 0.4f, 1};
};
Settings& S() {
    static Settings s;
    return s;
}

bool ReadColor(const nlohmann::json& v, Color& out) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) {
        return false;
    }
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
            return false;
        }
        // Values above 1 are allowed, up to 16: [2, -1, 0.5] becomes (2, 0, 0.5) with alpha 1.
        // `out` is written only after every component passes.
        c[i] = std::fmin(std::fmax(v[i].get<float>(), 0.0f), 16.0f);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

Settings& Loaded() {
    Settings& s = S();
    if (s.loaded) {
        return s;
    }
    // Set before reading, so a missing or bad file isn't retried until Reset.
    s.loaded = true;
    std::string why;
    const auto text = Render::ReadContentFile("Render/Environment.json", 1u << 20, why);
    if (!text) {
        return s;
    }
    // With exceptions off, malformed text gives a discarded value, which fails the object test
    // below.
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        Debug::LogError("Render/Environment.json is not a JSON object");
        return s;
    }
    if (j.contains("sky") && !ReadColor(j["sky"], s.sky)) {
        Debug::LogError("Render/Environment.json: bad \"sky\"");
    }
    if (j.contains("ambient") && !ReadColor(j["ambient"], s.ambient)) {
        Debug::LogError("Render/Environment.json: bad \"ambient\"");
    }
    return s;
}
} // namespace

Color RenderSettings::skyColor() { return Loaded().sky; }
void RenderSettings::SetSkyColor(const Color& c) { Loaded().sky = c; }
Color RenderSettings::ambientLight() { return Loaded().ambient; }
void RenderSettings::SetAmbientLight(const Color& c) { Loaded().ambient = c; }
void RenderSettings::Reset() { S() = Settings{}; }

} // namespace Engine
