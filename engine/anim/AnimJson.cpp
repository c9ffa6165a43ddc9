#include "engine/anim/AnimJson.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Engine {

void AnimLog::Warn(const std::string& message) const { Debug::LogWarning(kind + " '" + name + "': " + message); }

void AnimLog::Error(const std::string& message) const { Debug::LogError(kind + " '" + name + "': " + message); }

std::string AnimLog::Text(const nlohmann::ordered_json& value) {
    if (value.is_number()) {
        return Number(value.get<double>());
    }
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

std::string AnimLog::Number(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", value);
    return buf;
}

bool ParseAnimDocument(std::string_view text, const AnimLog& log, nlohmann::ordered_json& out) {
    out = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        log.Error("not valid JSON");
        out = nullptr;
        return false;
    }
    return true;
}

bool ReadAnimDocument(const std::string& path, const AnimLog& log, nlohmann::ordered_json& out) {
    const auto text = Resources::LoadText(path);
    if (!text) {
        log.Error("no such resource");
        return false;
    }
    return ParseAnimDocument(*text, log, out);
}

} // namespace Engine
