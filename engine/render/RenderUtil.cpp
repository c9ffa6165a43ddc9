/*
 * Reads files whole, but only after checking the path, the file type and the size, and reports the
 * first failed check in `why`.
 */
#include "engine/render/RenderUtil.h"

#include <filesystem>

#include "engine/core/Files.h"
#include "engine/core/Paths.h"

namespace Engine::Render {

std::optional<std::string> ReadContentFile(std::string_view relative, size_t maxBytes, std::string& why) {
    if (!Files::IsSafeRelativePath(relative)) {
        why = "not a safe relative path";
        return std::nullopt;
    }
    const auto path = Paths::FindContent(relative);
    if (!path) {
        why = "no such file";
        return std::nullopt;
    }
    return ReadRegularFile(*path, maxBytes, why);
}

std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes, std::string& why) {
    // The error_code overloads report failures here instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        why = "not a regular file";
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before reading, so an oversized file is never loaded; exactly maxBytes still passes.
    if (ec || size > maxBytes) {
        why = "too large";
        return std::nullopt;
    }
    auto text = Files::ReadText(path);
    if (!text) {
        why = "can't be read";
    }
    return text;
}

} // namespace Engine::Render
