#pragma once
// Shared by the clip and controller readers: log lines that name the asset, and reading a document
// from the content's resources.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

struct AnimLog {
    std::string kind; // "AnimationClip", "AnimatorController"
    std::string name;

    // "<kind> '<name>': <message>"
    void Warn(const std::string& message) const;
    void Error(const std::string& message) const;
    // A JSON value as it reads in a message (short, for strings and numbers alike).
    [[nodiscard]] static std::string Text(const nlohmann::ordered_json& value);
    [[nodiscard]] static std::string Number(double value);
};

inline constexpr size_t kMaxAnimDocumentBytes = 16u << 20;

// Parses `text`; false (logged) when it is not JSON.
bool ParseAnimDocument(std::string_view text, const AnimLog& log, nlohmann::ordered_json& out);
// Reads "Resources/<path>.json" of the content; false (logged) when it is missing, not a regular file,
// larger than kMaxAnimDocumentBytes or not JSON.
bool ReadAnimDocument(const std::string& path, const AnimLog& log, nlohmann::ordered_json& out);

} // namespace Engine
