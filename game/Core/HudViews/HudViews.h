#pragma once
// The HUD's sub-views that the gameplay features drive: the button block and the joystick part, the
// tool-switch button, the notification views, health, damage, battery, the shovel-ad offer and the tasks.
#include <memory>

#include "Core/GameNotification/External/GameNotificationView.h"
#include "Core/Task/TaskUpdateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <functional>
#include <string>

namespace Engine::UI {
class Button;
class Image;
class Text;
} // namespace Engine::UI
namespace Engine::Assets {
class SpriteAsset;
}
namespace Core::Tech::UI::Elements {
class ButtonUI;
class ProgressUI;
} // namespace Core::Tech::UI::Elements
namespace Trevik {
class Joystick;
class MobileButton;
} // namespace Trevik

namespace Core::ChangeItem {
// The tool switch: shows the tool it switches to.
class ChangeInstrumentButton final : public Engine::Component {
public:
    // Adds a click listener that runs `action`.
    void SetAction(std::function<void()> action);
    // The shovel's icon while the drill is on, the drill's otherwise.
    void UpdateView(bool isDrillEnabled);

    Engine::Ref<Trevik::MobileButton> m_Button;
    Engine::Ref<Engine::UI::Image> m_ImageIcon;
    std::string m_DrillIcon;
    std::string m_ShovelIcon;
};
} // namespace Core::ChangeItem

namespace Core::Player::PlayerInput {
class PlayerInputBlockGraphic final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> ShovelUpgrade;
    Engine::Ref<Trevik::MobileButton> Dig, Jetpack, Jump, Flashlight, Bomb, Inventory, Settings;
    Engine::Ref<Engine::UI::Button> SaleInventory;
    Engine::Ref<Trevik::MobileButton> Flag;
    Engine::Ref<ChangeItem::ChangeInstrumentButton> ChangeInstrument;
};

class PlayerInputUnsafeGraphic final : public Engine::Component {
public:
    Engine::Ref<Trevik::Joystick> Joystick;
};
} // namespace Core::Player::PlayerInput

namespace Core::Health {
class HealthView final : public Engine::Component {
public:
    Engine::Ref<Core::Tech::UI::Elements::ProgressUI> Progress;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> Restore;
};
class HealthDamageView final : public Engine::Component {
public:
    Engine::Color m_CloseColor{1, 1, 1, 0};
    Engine::Color m_ShowColor{1, 0, 0, 0.5f};
    Engine::Color m_AdditionalLavaColor{1, 0.5f, 0, 0.5f};
    Engine::Ref<Engine::UI::Image> m_Image;
};
} // namespace Core::Health

namespace Core::Battery {
class BatteryView final : public Engine::Component {
public:
    Engine::Ref<Core::Tech::UI::Elements::ProgressUI> Progress;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> Restore;
};
} // namespace Core::Battery

namespace Core::Ads {
// The boost button: one of three state objects shows, and two fill images drain while a countdown runs.
class TemporaryUpgradeShovelAdsView final : public Engine::Component {
public:
    // The button calls `action` when clicked (once: a second action replaces the first).
    void SetAction(std::function<void()> action);
    void SetAvailableState() { ShowState(m_AvailableState); }
    void SetInProgressState() { ShowState(m_InProgressState); }
    void SetCooldownState() { ShowState(m_CooldownState); }
    // The fill of both images.
    void SetProgressValue(float value);

    Engine::Ref<Engine::Object> m_AvailableState, m_InProgressState, m_CooldownState;
    Engine::Ref<Engine::UI::Image> m_ProgressImage, m_CooldownImage;
    Engine::Ref<Engine::UI::Button> m_Button;

private:
    void ShowState(const Engine::Ref<Engine::Object>& shown);

    Engine::ScopedConnection m_Click;
};
} // namespace Core::Ads

// One HUD task panel: the title (taken once), the excavated share as "{0:P}" and the done mark.
class TaskView final : public Engine::Component {
public:
    void SetInfo(std::shared_ptr<Core::Task::TaskUpdateInfo> info);
    // The panel refresh: the percent again and the done mark; the title stays.
    void TaskUpdateInfoOnOnUpdateInfo();

    Engine::Ref<Engine::UI::Text> m_Text;
    Engine::Ref<Engine::UI::Text> m_PercentText;
    Engine::Ref<Engine::UI::Image> m_DoneImage;

private:
    void SetPercent();

    std::shared_ptr<Core::Task::TaskUpdateInfo> m_TaskUpdateInfo;
    Engine::ScopedConnection m_OnUpdate;
};

class TaskViewContainer final : public Engine::Component {
public:
    Engine::Ref<TaskView> FirstTask;
    Engine::Ref<TaskView> SecondTask;
};
