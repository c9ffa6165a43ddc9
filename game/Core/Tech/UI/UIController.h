#pragma once
// The factory of UI parts made from templates: a UI class names its template's asset key by its
// AddressableUIAttribute marker, and the asset loader clones the template under a parent.
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "App/Core/Canvases/ICanvasProvider.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Tech/UI/AddressableUIAttribute.h"
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"
#include "engine/reflect/Type.h"
#include "engine/ui/RectTransform.h"

namespace Core::Tech::UI {

class UIController : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    // A new TUi under `parent`; the caller owns it (and destroys it through the asset loader). None when
    // the template can't be had (the loader logs why). Throws std::invalid_argument "Wrong addressable
    // attribute at <class>" for a class without its key marker.
    template <typename TUi> TUi* Create(Engine::Transform* parent);
    // The one TUi of this controller, made under the popup canvas's safe area the first time.
    template <typename TUi> TUi* GetOrCreatePopupWindow();

    // Wiring without the container (the container injects both).
    void SetAssetLoader(ResourceManager::AssetLoader* loader) { m_AssetLoader = loader; }
    void SetPopUpCanvas(App::Core::Canvases::ICanvasProvider* canvas) { m_PopUpCanvas = canvas; }

    // The key marker of a registered UI class; throws std::invalid_argument when there is none.
    [[nodiscard]] static std::string AddressOf(std::type_index type);

private:
    [[nodiscard]] ResourceManager::AssetLoader& Loader() const;

    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<App::Core::Canvases::ICanvasProvider> m_PopUpCanvas;
    std::map<std::type_index, Engine::Ref<Engine::Component>> m_Windows;
};

template <typename TUi> TUi* UIController::Create(Engine::Transform* parent) {
    const std::string key = AddressOf(typeid(TUi));
    return Loader().InstantiateSync<TUi>(ResourceManager::Runtime::StringKeyEvaluator(key), parent,
                                         std::nullopt);
}

template <typename TUi> TUi* UIController::GetOrCreatePopupWindow() {
    if (auto it = m_Windows.find(typeid(TUi)); it != m_Windows.end()) {
        return dynamic_cast<TUi*>(it->second.Get());
    }
    const std::string key = AddressOf(typeid(TUi));
    Engine::Transform* parent = nullptr;
    if (auto* canvas = m_PopUpCanvas.Get()) {
        if (auto* safe = canvas->SafeArea(); safe && safe->Self()) {
            parent = &safe->Self()->transform();
        }
    }
    TUi* made = Loader().InstantiateSync<TUi>(ResourceManager::Runtime::StringKeyEvaluator(key), parent,
                                              std::nullopt);
    m_Windows[typeid(TUi)] = made;
    return made;
}

} // namespace Core::Tech::UI
