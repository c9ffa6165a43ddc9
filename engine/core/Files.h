#pragma once
// File helpers with the safety rules of the project: atomic writes and paths that stay in their folder.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Files {
public:
    // Writes to a temporary file in the same folder, flushes it, renames it over `path` and syncs the
    // folder. On failure the old file is left as it was and false is returned.
    [[nodiscard]] static bool WriteAtomic(const std::string& path, std::string_view data);
    [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
    [[nodiscard]] static bool Exists(const std::string& path);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool EnsureDirectory(const std::string& path);
    static bool Remove(const std::string& path);
    static bool Rename(const std::string& from, const std::string& to);
    // Names of the entries of a folder (not recursive), sorted.
    [[nodiscard]] static std::vector<std::string> List(const std::string& folder);
    // True for a relative path that can't leave its folder: not empty, not absolute, no "..",
    // no backslashes, no control characters, no empty segments.
    [[nodiscard]] static bool IsSafeRelativePath(std::string_view path);
    [[nodiscard]] static std::string Join(const std::string& folder, std::string_view name);
};

} // namespace Engine
