/*
 * Reads a UI class's template key from its AddressableUIAttribute in the reflection registry and
 * hands out the asset loader; Create and GetOrCreatePopupWindow resolve the key first and then ask
 * for the loader.
 */
#include "Core/Tech/UI/UIController.h"

#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Attributes/Qualifier.h"

DIGSITE_TYPE(Core::Tech::UI::UIController, "Core.Tech.UI.UIController")
    .Marker(Tessel::MonoController())
    .Field("m_AssetLoader", &Core::Tech::UI::UIController::m_AssetLoader, Tessel::Inject{})
    .Field("m_PopUpCanvas", &Core::Tech::UI::UIController::m_PopUpCanvas, Tessel::Inject{},
           Tessel::Qualifier{"App.Core.Canvases.External.PopupCanvas, App"});

namespace Core::Tech::UI {

std::string UIController::AddressOf(std::type_index type) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    const AddressableUIAttribute* marker = info ? info->GetMarker<AddressableUIAttribute>() : nullptr;
    // A class missing from the registry and a registered class without the marker end here alike;
    // the first has no registry key, so the message falls back to its raw type name.
    if (!marker) {
        throw std::invalid_argument("Wrong addressable attribute at " +
                                    (info ? info->key : std::string(type.name())));
    }
    return marker->Addressable;
}

ResourceManager::AssetLoader& UIController::Loader() const {
    if (!m_AssetLoader) {
        throw std::logic_error("UIController: no asset loader was given");
    }
    return *m_AssetLoader;
}

} // namespace Core::Tech::UI
