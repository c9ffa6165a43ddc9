#include "engine/anim/AnimJson.h"

#include <cstdio>
#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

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

// Only regular files of a sane size are read: a FIFO would block the frame, a directory or a device
// has no document in it.
bool ReadAnimDocument(const std::string& path, const AnimLog& log, nlohmann::ordered_json& out) {
    const auto file = Paths::FindContent("Resources/" + path + ".json");
    if (!file) {
        log.Error("no such resource");
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
        log.Error("not a regular file; refused");
        return false;
    }
    const auto size = std::filesystem::file_size(*file, ec);
    if (ec || size > kMaxAnimDocumentBytes) {
        log.Error("larger than " + std::to_string(kMaxAnimDocumentBytes) + " bytes; refused");
        return false;
    }
    const auto text = Files::ReadText(*file);
    if (!text) {
        log.Error("can't be read");
        return false;
    }
    return ParseAnimDocument(*text, log, out);
}

} // namespace Engine
