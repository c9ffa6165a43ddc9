/*
 * Finds a text resource by trying a fixed list of extensions and returning the first file that can
 * be read.
 */
#include "engine/core/Resources.h"

#include "engine/core/Files.h"
#include "engine/core/Paths.h"

namespace Engine {

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!Files::IsSafeRelativePath(path)) {
        return std::nullopt;
    }
    // The order settles a shared name: a.json wins over a.txt.
    static const char* const extensions[] = {".json", ".txt", ".csv", ".xml", ""};
    for (const char* ext : extensions) {
        if (auto text = Paths::ReadContent("Resources/" + std::string(path) + ext)) {
            return text;
        }
    }
    return std::nullopt;
}

} // namespace Engine
