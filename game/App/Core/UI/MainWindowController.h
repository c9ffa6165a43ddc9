#pragma once
// The core scene's HUD: makes the main view inside the main canvas's safe area and the full-screen part
// in its unsafe overlay, keeps the gold counter current and hands the sub-views to the features. It is no
// window of the window manager. A HUD template that yields no view leaves the HUD off, with an error line.
#include <cstdint>
#include <string>

#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace ResourceManager {
class AssetLoader;
}
namespace App::Core::Canvases::External {
class MainCanvas;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
}
namespace Engine::UI {
class RectTransform;
}
namespace Core::Player::PlayerInput {
class PlayerInputBlockGraphic;
}
namespace Core::GameNotification::External {
class GameNotificationView;
}
namespace Core::Health {
class HealthView;
class HealthDamageView;
} // namespace Core::Health

namespace Core::UI {

class MainWindow;
class MainWindowUnsafe;

class MainWindowController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    MainWindowController();

    void Init() override;
    // The count label reads the amount in decimal digits followed by "$".
    void UpdateMoneyView(int64_t value);
    void OnDestroy() override;

    [[nodiscard]] Core::UI::MainWindow* MainWindow() const;
    [[nodiscard]] Core::UI::MainWindowUnsafe* MainWindowUnsafe() const;
    [[nodiscard]] Core::GameNotification::External::GameNotificationView* GetMainNotificationView() const;
    [[nodiscard]] Core::Health::HealthView* GetHealthView() const;
    // None while the HUD does not exist or was destroyed; may be asked every frame.
    [[nodiscard]] Core::Player::PlayerInput::PlayerInputBlockGraphic* GetPlayerInputBlock() const;
    [[nodiscard]] Core::Health::HealthDamageView* GetHealthDamageView() const;
    // The joystick's ring.
    [[nodiscard]] Engine::UI::RectTransform* GetJoystick() const;

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Engine::Ref<App::Core::Canvases::External::MainCanvas> m_MainCanvas;
    ResourceManager::AssetLoader* m_AssetLoaderController = nullptr;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;

private:
    ResourceManager::Runtime::StringKeyEvaluator m_WindowKey;
    ResourceManager::Runtime::StringKeyEvaluator m_WindowUnsafeKey;
    Engine::Ref<Core::UI::MainWindow> m_MainWindow;
    Engine::Ref<Core::UI::MainWindowUnsafe> m_MainWindowUnsafe;
    bool m_Subscribed = false;
};

} // namespace Core::UI
