/*
 * Turns an asset key into a sprite by loading the asset and building the sprite from its path; an
 * empty key, an absent loader or a failed load gives null.
 */
#include "App/Core/UI/IconController.h"

#include "Common/ResourceManager/AssetLoader.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::IconController, "Core.IconController")
    .Marker(Tessel::MonoController())
    .Field("m_AssetLoader", &Core::IconController::m_AssetLoader, Tessel::Inject{});

namespace Core {

Engine::UI::SpritePtr IconController::LoadSprite(const std::string& iconKey) const {
    if (!m_AssetLoader || iconKey.empty()) {
        return nullptr;
    }
    auto loaded = m_AssetLoader->LoadSync<Engine::Assets::SpriteAsset>(iconKey);
    // Object() is dereferenced below, so a result without an object has to end here as well.
    if (!loaded.IsExist() || !loaded.Object()) {
        return nullptr;
    }
    return Engine::UI::Sprites::FromFile(iconKey, loaded.Object()->path());
}

} // namespace Core
