#pragma once
// A second declarative field marker, a mirror of FastWindow whose windows slide in from the right over
// the main canvas. The service carries no container marker and no field uses the marker, so none of it
// runs in the game; it shows how another kind of declared window plugs into the proxy.
#include <functional>
#include <memory>
#include <string>

#include "App/Core/Canvases/ICanvasProvider.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/IWindowFacade.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "libs/windows/Runtime/Common/Held.h"

namespace ResourceManager {
class AssetLoader;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}

namespace App::Core::Investment::WindowService::Example {

class SuperWindow {
public:
    explicit SuperWindow(std::string key) : m_Key(std::move(key)) {}
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    template <typename F> void BindField() {
        using TWindow = typename Detail::RefTarget<F>::Type;
        m_CreateInto = [](IWindowFacade& facade, void* field) {
            *static_cast<F*>(field) = Engine::Ref<TWindow>(facade.CreateWindow<TWindow>());
        };
    }
    void CreateInto(IWindowFacade& facade, void* field) const {
        if (m_CreateInto) {
            m_CreateInto(facade, field);
        }
    }

private:
    std::string m_Key;
    std::function<void(IWindowFacade&, void*)> m_CreateInto;
};

class SuperWindowFacade final : public IWindowFacade {
public:
    SuperWindowFacade(
        std::string windowKey, App::Core::Windows::Runtime::IWindowsManager* windowsManager,
        ResourceManager::AssetLoader* assetLoader,
        App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider> mainCanvas);
    void Preload() override;

protected:
    void CreateWindowWith(
        const std::function<App::Core::Windows::Runtime::Common::IWindowGraphics*(Engine::Object&)>& pick)
        override;

private:
    std::string m_WindowKey;
    ResourceManager::Runtime::StringKeyEvaluator m_WindowKeyEvaluator;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager;
    ResourceManager::AssetLoader* m_AssetLoader;
    App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider> m_Canvas;
};

class SuperWindowFacadeService final : public IWindowFacadeService {
public:
    bool PreInit(const Engine::Reflect::FieldInfo& field, std::string& key,
                 std::shared_ptr<IWindowFacade>& facade) override;
    void CreateInto(const Engine::Reflect::FieldInfo& field, IWindowFacade& facade, void* address) override;

    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider> m_MainCanvas;
};

} // namespace App::Core::Investment::WindowService::Example
