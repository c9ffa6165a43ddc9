#pragma once
// Where the shipped content and the persistent data live.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Paths {
public:
    // The shipped, read-only content folder; tests may put overlay folders in front of it.
    static void SetContentRoot(std::string root);
    static void SetContentOverlays(std::vector<std::string> overlays);
    [[nodiscard]] static const std::string& ContentRoot();
    // The full path of a content file, searching the overlays first; none when missing or when
    // `relative` is not a safe relative path.
    [[nodiscard]] static std::optional<std::string> FindContent(std::string_view relative);
    // Reads a content file as text.
    [[nodiscard]] static std::optional<std::string> ReadContent(std::string_view relative);

    static void SetPersistentDataPath(std::string path);
    [[nodiscard]] static const std::string& PersistentDataPath();
    // --data-dir, else $XDG_DATA_HOME/digsite, else ~/.local/share/digsite.
    [[nodiscard]] static std::string DefaultPersistentDataPath();
    // The content folder built into the program, used when no --content is given.
    [[nodiscard]] static std::string DefaultContentRoot();
};

} // namespace Engine
