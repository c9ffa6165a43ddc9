#pragma once
// The HUD's holder of the notification views, with the tutorial prompts and their footstep trails.
#include "Core/GameNotification/External/Animation/NotificationSequenceCreator.h"
#include "Core/GameNotification/External/Views/NotificationViews.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::GameNotification::External {

// Scene objects of the tutorial's footstep trails: the upgrade one and the full-bag one.
class TutorialFootStepsOneTag final : public Engine::Component {};
class TutorialFootStepsTwoTag final : public Engine::Component {};

class GameNotificationView final : public Engine::Component {
public:
    // Gives every view the shared sequence creator.
    void Init();

    void ShowUpgradeTutorial();
    void HideUpgradeTutorial();
    void ShowFullInventoryTutorialNotification();
    void HideFullInventoryTutorialNotification();
    // Hides the low warning and shows the critical one.
    void ShowCriticalBattery();
    void HideCriticalBattery();
    void ShowBatteryLowNotification();
    void HideBatteryLowNotification();
    void ShowFullInventoryNotification();
    void HideFullInventoryNotification();
    void ShowGetOreNotification(const std::string& text);
    void ShowNewMaterialNotification();
    void ShowOreDestroyNotification();

    Engine::Ref<Views::ShowAndHideWithDelayAndTextNotificationView> m_NewOresNotificationView;
    Engine::Ref<Views::ShowAndHideWithADelayNotificationView> m_OreDestroyNotificationView;
    Engine::Ref<Views::ShowAndHideWithADelayNotificationView> m_NewMaterialNotificationView;
    Engine::Ref<Views::NotificationView> m_InventoryFullNotificationView;
    Engine::Ref<Views::NotificationView> m_BatteryLowNotificationView;
    Engine::Ref<Views::NotificationView> m_BatteryCriticalNotificationView;
    Engine::Ref<Views::NotificationView> m_InventoryFullTutorialNotificationView;
    Engine::Ref<Views::NotificationView> m_UpgradeTutorialNotificationView;

private:
    Animation::NotificationSequenceCreator m_Creator;
};

} // namespace Core::GameNotification::External
