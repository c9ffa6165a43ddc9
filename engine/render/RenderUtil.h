#pragma once
// Small helpers shared by the render module's sources.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Render {

// Text from a file or a key, made safe for a log line: control bytes become '?', long texts are cut.
[[nodiscard]] inline std::string Printable(std::string_view text, size_t max = 120) {
    std::string out;
    for (char c : text.substr(0, max)) {
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    }
    if (text.size() > max) {
        out += "...";
    }
    return out;
}

// A content file's bytes: only a regular file under `maxBytes` (no FIFOs, devices or huge files); none,
// with the reason in `why`, otherwise. `relative` must be a safe relative path.
[[nodiscard]] std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& why);
[[nodiscard]] std::optional<std::string> ReadContentFile(std::string_view relative, size_t maxBytes, std::string& why);

} // namespace Engine::Render
