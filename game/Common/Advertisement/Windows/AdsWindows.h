#pragma once
// The ad service's own windows in each scene: the error window, opened when a rewarded ad can't be shown,
// and the dummy ad window that stands in for every ad in the ad service's debug mode.
#include <functional>
#include <memory>
#include <string>

#include "Common/Advertisement/IAdsWindowController.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Common/Windows/Window.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI
namespace ResourceManager {
class AssetLoader;
}
namespace App::Core::Canvases::External {
class PopupCanvas;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
class WindowWrapper;
namespace Common {
class IWindowGraphics;
class IWindowStateEventsProducer;
} // namespace Common
namespace Components {
class SimpleWindowGraphics;
}
} // namespace App::Core::Windows::Runtime

namespace Common::Advertisement {

namespace WR = App::Core::Windows::Runtime;

class AdsErrorWindow final : public Common::Windows::Window {
public:
    // The first show binds the close button to Hide, once.
    void AtBecomeShow() override;
    [[nodiscard]] WR::Common::IWindowGraphics* GetWindowGraphics();

    Engine::Ref<Engine::UI::Button> m_Close;

private:
    Engine::ScopedConnection m_CloseClick;
};

class DummyAdsWindow final : public Common::Windows::Window {
public:
    static constexpr const char* kCloseSignal = "DummyAdsWindow.Close";

    [[nodiscard]] WR::Components::SimpleWindowGraphics* GetWindowGraphics();
    void OnClickClose();

    Engine::Ref<Engine::UI::Text> key;
    Engine::Ref<Engine::UI::Button> Close;
};

// Calls its callback once, when the window it watches reaches "closed", then detaches itself.
class CloseObserver final : public WR::Common::IWindowStatementObserver {
public:
    CloseObserver(std::function<void()> callback, WR::Common::IWindowStateEventsProducer& events)
        : m_Callback(std::move(callback)), m_Events(&events) {}
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& stateKey) override;

private:
    std::function<void()> m_Callback;
    WR::Common::IWindowStateEventsProducer* m_Events;
};

class AdsWindowController final : public Engine::Component,
                                  public Korvex::IControlEntity,
                                  public IAdsWindowController {
public:
    static constexpr const char* kErrorWindowKey = "AdsErrorWindow";
    static constexpr const char* kDummyWindowKey = "DummyAdsWindow";

    AdsWindowController();
    ~AdsWindowController() override;

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    void ShowDummyWindow(const std::string& key, std::function<void()> onClosed) override;
    void ShowErrorWindow() override;

    WR::IWindowsManager* m_WindowsManager = nullptr;
    ::ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<App::Core::Canvases::External::PopupCanvas> m_PopupCanvas;

private:
    template <typename W> std::shared_ptr<WR::WindowWrapper> CreateWindow(const char* key);

    std::shared_ptr<WR::WindowWrapper> m_ErrorWindow;
    std::shared_ptr<WR::WindowWrapper> m_DummyWindow;
};

} // namespace Common::Advertisement
