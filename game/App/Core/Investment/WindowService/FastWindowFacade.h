#pragma once
// The facade of one FastWindow field: the template is queued by key, then instantiated under the popup
// canvas's safe area and registered under the same key (an earlier scene's registration is dropped).
#include <memory>
#include <string>

#include "App/Core/Canvases/ICanvasProvider.h"
#include "App/Core/Investment/WindowService/IWindowFacade.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "libs/windows/Runtime/Common/Held.h"

namespace ResourceManager {
class AssetLoader;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
class WindowWrapper;
} // namespace App::Core::Windows::Runtime

namespace App::Core::Investment::WindowService {

class FastWindowFacade final : public IWindowFacade {
public:
    FastWindowFacade(std::string windowKey, App::Core::Windows::Runtime::IWindowsManager* windowsManager,
                     ResourceManager::AssetLoader* assetLoader,
                     App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider> canvas);

    void Preload() override;
    [[nodiscard]] const std::string& WindowKey() const { return m_WindowKey; }
    [[nodiscard]] const std::shared_ptr<App::Core::Windows::Runtime::WindowWrapper>& Wrapper() const {
        return m_WindowWrapper;
    }

protected:
    void CreateWindowWith(
        const std::function<App::Core::Windows::Runtime::Common::IWindowGraphics*(Engine::Object&)>& pick) override;

private:
    std::string m_WindowKey;
    ResourceManager::Runtime::StringKeyEvaluator m_WindowKeyEvaluator;
    std::shared_ptr<App::Core::Windows::Runtime::WindowWrapper> m_WindowWrapper;
    ResourceManager::AssetLoader* m_AssetLoader;
    App::Core::Windows::Runtime::Common::Held<App::Core::Canvases::ICanvasProvider> m_Canvas;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager;
};

} // namespace App::Core::Investment::WindowService
