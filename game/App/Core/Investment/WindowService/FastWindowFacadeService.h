#pragma once
// Claims the fields marked FastWindow: their facades make the windows under the popup canvas.
#include "App/Core/Investment/WindowService/IWindowFacade.h"

namespace ResourceManager {
class AssetLoader;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}

namespace App::Core::Investment::WindowService {

class FastWindowFacadeService final : public IWindowFacadeService {
public:
    bool PreInit(const Engine::Reflect::FieldInfo& field, std::string& key,
                 std::shared_ptr<IWindowFacade>& facade) override;
    void CreateInto(const Engine::Reflect::FieldInfo& field, IWindowFacade& facade, void* address) override;

    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
};

// Every window-field service of the container, in registration order.
class WindowFacadeServiceHolder final {
public:
    [[nodiscard]] const std::vector<IWindowFacadeService*>& WindowFacadeServices() const {
        return m_WindowFacadeServices;
    }
    std::vector<IWindowFacadeService*> m_WindowFacadeServices;
};

} // namespace App::Core::Investment::WindowService
