#include "engine/anim/AnimJson.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Engine {

void AnimLog::Warn(const std::string& message) const { Debug::LogWarning(kind + " '" + name + "': " + message); }

void AnimLog::Error(const std::string& message) const { Debug::LogError(kind + " '" + name + "': " + message); }

namespace {
// True when `value` nests at most 32 deep and has at most 4096 values, found without recursing.
bool Shallow(const nlohmann::ordered_json& value) {
    constexpr size_t kMaxDepth = 32;
    size_t budget = 4096;
    std::vector<std::pair<const nlohmann::ordered_json*, size_t>> stack{{&value, 0}};
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        if (depth > kMaxDepth || budget-- == 0) {
            return false;
        }
        if (node->is_structured()) {
            for (const auto& child : *node) {
                stack.emplace_back(&child, depth + 1);
            }
        }
    }
    return true;
}
} // namespace

std::string AnimLog::Text(const nlohmann::ordered_json& value) {
    if (value.is_number()) {
        return Number(value.get<double>());
    }
    // Writing a value out recurses through it: a value nested deep (or just large) is named, not written.
    if (!Shallow(value)) {
        return value.is_array() ? "[...]" : "{...}";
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
    if (!JsonNestsWithin(text)) {
        log.Error("not valid JSON: it nests deeper than " + std::to_string(kMaxJsonNesting) + " levels");
        out = nullptr;
        return false;
    }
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
    // Checked on the open file, so nothing can be swapped in between the check and the read.
    Files::ReadOptions options;
    options.maxSize = kMaxAnimDocumentBytes;
    const Files::ReadResult text = Files::Read(*file, options);
    if (!text.text) {
        switch (text.failure) {
        case Files::ReadFailure::NotRegular:
            log.Error("not a regular file; refused");
            break;
        case Files::ReadFailure::TooLarge:
            log.Error("larger than " + std::to_string(kMaxAnimDocumentBytes) + " bytes; refused");
            break;
        case Files::ReadFailure::Missing:
            log.Error("no such resource");
            break;
        default:
            log.Error("can't be read: " + text.reason);
            break;
        }
        return false;
    }
    return ParseAnimDocument(*text.text, log, out);
}

} // namespace Engine
