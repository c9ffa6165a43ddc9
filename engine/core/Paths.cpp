/*
 * Turns relative content names into full paths and settles where persistent data lives. The static
 * methods share one PathState, so a setter affects later lookups, and ReadContent finds its file
 * through FindContent.
 */
#include "engine/core/Paths.h"

#include <cstdlib>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#ifndef DIGSITE_CONTENT_DIR
#define DIGSITE_CONTENT_DIR "content"
#endif

namespace Engine {

namespace {
struct PathState {
    std::string content = DIGSITE_CONTENT_DIR;
    // Searched from first to last, so an earlier overlay hides the same file in later ones and in
    // `content`.
    std::vector<std::string> overlays;
    std::string data;
};
// The state is built on the first call, so it is ready even for code that runs during static
// initialisation.
PathState& State() {
    static PathState s;
    return s;
}
} // namespace

void Paths::SetContentRoot(std::string root) { State().content = std::move(root); }
void Paths::SetContentOverlays(std::vector<std::string> overlays) { State().overlays = std::move(overlays); }
const std::string& Paths::ContentRoot() { return State().content; }

std::optional<std::string> Paths::FindContent(std::string_view relative) {
    if (!Files::IsSafeRelativePath(relative)) {
        Debug::LogError("content path refused: '" + std::string(relative) + "'");
        return std::nullopt;
    }
    for (const auto& overlay : State().overlays) {
        std::string p = Files::Join(overlay, relative);
        if (Files::Exists(p)) {
            return p;
        }
    }
    std::string p = Files::Join(State().content, relative);
    if (Files::Exists(p)) {
        return p;
    }
    return std::nullopt;
}

std::optional<std::string> Paths::ReadContent(std::string_view relative) {
    auto path = FindContent(relative);
    if (!path) {
        return std::nullopt;
    }
    return Files::ReadText(*path);
}

void Paths::SetPersistentDataPath(std::string path) { State().data = std::move(path); }

const std::string& Paths::PersistentDataPath() {
    // Empty means not set. The default is worked out once and kept, so later changes to the
    // environment don't move the folder; setting an empty path makes the next call work it out
    // again.
    if (State().data.empty()) {
        State().data = DefaultPersistentDataPath();
    }
    return State().data;
}

std::string Paths::DefaultPersistentDataPath() {
    // A variable that is set but empty counts as unset. Without either one the result is relative
    // to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::string(xdg) + "/digsite";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::string(home) + "/.local/share/digsite";
    }
    return ".digsite";
}

std::string Paths::DefaultContentRoot() { return DIGSITE_CONTENT_DIR; }

} // namespace Engine
