#pragma once
// The HUD's boost button: a rewarded ad buys the shovel one level more for 120 s, then the button cools
// down for 120 s. Shown once the upgrade tutorial is over, while the shovel can still be upgraded and a
// rewarded ad is ready.
#include <memory>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Core::Shovel {
class ShovelUpgradeController;
}
namespace Core::Upgrades {
class UpgradeController;
}
namespace Core::UI {
class MainWindowController;
}
namespace Utils::Timer {
class TweenTimer;
struct TimerStatus;
} // namespace Utils::Timer

namespace Core::Ads {

class GameAdsController;
class TemporaryUpgradeShovelAdsView;

class TemporaryUpgradeShovelAdsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr float kBoostSeconds = 120.0f;
    static constexpr float kCooldownSeconds = 120.0f;
    static constexpr const char* kPlacement = "temporaryUpgrade";

    TemporaryUpgradeShovelAdsController();
    ~TemporaryUpgradeShovelAdsController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnClick();
    void OnShowRewarded(bool success);
    // A boost cut short by leaving the scene ends with it.
    void OnDestroy() override;

    // No countdown runs.
    [[nodiscard]] bool m_IsAvailableState() const { return !m_Timer; }
    [[nodiscard]] bool IsInitialized() const { return m_Initialized; }
    [[nodiscard]] bool IsBoosting() const { return m_Timer && m_Boosting; }

    Engine::Ref<GameAdsController> m_GameAdsController;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    Engine::Ref<Core::Upgrades::UpgradeController> m_UpgradeController;
    Core::Shovel::ShovelUpgradeController* m_ShovelUpgradeController = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    [[nodiscard]] bool CanBeUpdated() const;
    [[nodiscard]] bool RewardReady() const;
    void OnUpgrade();
    void OnRewardedAdAvailableChange(bool ready);
    void ShowView(bool shown);
    void StartCountdown(float seconds, bool boost);
    void OnProgressTimerTick(const Utils::Timer::TimerStatus& status);
    void OnProgressTimerEnd();
    void OnCooldownTimerEnd();

    Engine::Ref<TemporaryUpgradeShovelAdsView> m_View;
    std::unique_ptr<Utils::Timer::TweenTimer> m_Timer;
    bool m_Boosting = false;
    bool m_Initialized = false;
    bool m_ListensToUpgrades = false;
    bool m_ListensToReadiness = false;
};

} // namespace Core::Ads
