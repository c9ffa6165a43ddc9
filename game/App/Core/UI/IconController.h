#pragma once
// Loads sprites by asset key (the shop's lots, the daily bonus).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

namespace ResourceManager {
class AssetLoader;
}

namespace Core {

class IconController final : public Engine::Component {
public:
    // The sprite under the key, loaded synchronously; none when the loader has nothing under it.
    [[nodiscard]] Engine::UI::SpritePtr LoadSprite(const std::string& iconKey) const;

    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
};

} // namespace Core
