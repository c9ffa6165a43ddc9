#pragma once
// The built-in read-only resources: text and data files under "Resources/" in the content folder,
// addressed by path without extension ("VersionConfig", "Configs/Balance - Purchaser").
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Resources {
public:
    // Tries ".json", ".txt", ".csv", ".xml", then the bare name. None (and no log) when missing.
    [[nodiscard]] static std::optional<std::string> LoadText(std::string_view path);
};

} // namespace Engine
