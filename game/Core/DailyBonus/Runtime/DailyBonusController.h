#pragma once
// The weekly login calendar of the meta scene. Each day at the configured time the next day unlocks and the
// window pops up; the player collects the day's gold or diamonds with the accept button; a countdown to the
// next unlock is published twice a second. The feature waits for its activation signal on a fresh record.
#include <memory>
#include <optional>
#include <string>

#include "Core/DailyBonus/Runtime/DailyBonusData.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace TemplateEvents {
class IEventManager;
}
namespace ResourceManager {
class AssetLoader;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::Tech::Config {
class ConfigLoadController;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace App::Core::Canvases::External {
class PopupCanvas;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
class DiamondCurrencyController;
} // namespace App::Core::Currency::External
namespace Core {
class IconController;
}
namespace Core::DailyBonus::Runtime {

class DailyBonusDateController;
class DailyBonusWindow;

class DailyBonusController final : public Engine::Component,
                                   public Korvex::IControlEntity,
                                   public App::Core::Windows::Runtime::Common::IWindowStatementObserver {
public:
    static constexpr const char* kWindowKey = "DailyBonusPopup";
    static constexpr const char* kBalanceKey = "DailyBonusJson";
    static constexpr float kTextPeriod = 0.5f;

    DailyBonusController();
    ~DailyBonusController() override;
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();
    void OnDestroy() override;
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& stateKey) override;

    // Today's reward, once a day.
    void AddDailyReward();
    void OpenWindow();
    // The countdown reached the unlock moment (or the start-up found it passed).
    void Unlock();
    // The countdown text for `secondsLeft`: hours, the "hours" text, minutes, the "minutes" text.
    [[nodiscard]] static std::string CountdownText(double secondsLeft);
    [[nodiscard]] DailyBonusWindow* Window() const;

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Core::Tech::Config::ConfigLoadController* m_ConfigLoadController = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Engine::Ref<App::Core::Canvases::External::PopupCanvas> m_PopupCanvas;
    Engine::Ref<Core::IconController> m_IconController;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    Engine::Ref<App::Core::Currency::External::DiamondCurrencyController> m_DiamondCurrencyController;
    // The saved record; a test may hand one in before Init.
    Data::DailyBonusData* m_Data = nullptr;

private:
    void LoadTimer();
    Engine::Routine Countdown(double seconds);
    void Subscribe();
    void Unsubscribe();

    std::optional<Data::WeeksBonusDto> m_Config;
    std::unique_ptr<DailyBonusDateController> m_DateController;
    Engine::Ref<DailyBonusWindow> m_Window;
    Engine::Coroutine m_Timer;
    bool m_TimerRunning = false;
    bool m_WindowActive = false;
    bool m_WaitingForActivation = false;
    bool m_Subscribed = false;
    float m_TimeElapsed = -1;
};

} // namespace Core::DailyBonus::Runtime
