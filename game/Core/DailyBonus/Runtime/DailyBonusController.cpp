/*
 * Runs the daily reward: it restores the saved progress, times the next day, shows the window and
 * pays out the claim. PreInit queues the assets and Init does the setup, possibly in two passes
 * when the feature still waits for its activation signal. From then on a countdown drives the
 * cycle: its end calls Unlock, which moves the data on, refreshes or opens the window and starts
 * the next countdown. m_DateController exists only once the data and config were accepted, and the
 * timer, unlock, claim and window methods all return early without it.
 */
#include "Core/DailyBonus/Runtime/DailyBonusController.h"

#include <cmath>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Currency/External/DiamondCurrencyController.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Core/UI/IconController.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/Analytics/AnalyticsMaster.h"
#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/DailyBonus/Runtime/DailyBonusDateController.h"
#include "Core/DailyBonus/Runtime/DailyBonusWindow.h"
#include "Core/DailyBonus/Runtime/Signals/DailyBonusSignals.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "Localization/Runtime/LocalizedString.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowStates.h"

using Core::DailyBonus::Runtime::DailyBonusController;

DIGSITE_TYPE(Core::DailyBonus::Runtime::DailyBonusController, "Core.DailyBonus.Runtime.DailyBonusController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(300))
    .Field("m_EventManager", &DailyBonusController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &DailyBonusController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_ConfigLoadController", &DailyBonusController::m_ConfigLoadController, Tessel::Inject{})
    .Field("m_AssetLoader", &DailyBonusController::m_AssetLoader, Tessel::Inject{})
    .Field("m_WindowsManager", &DailyBonusController::m_WindowsManager, Tessel::Inject{})
    .Field("m_PopupCanvas", &DailyBonusController::m_PopupCanvas, Tessel::Inject{})
    .Field("m_IconController", &DailyBonusController::m_IconController, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &DailyBonusController::m_GoldCurrencyController, Tessel::Inject{})
    .Field("m_DiamondCurrencyController", &DailyBonusController::m_DiamondCurrencyController, Tessel::Inject{});

namespace Core::DailyBonus::Runtime {

namespace S = Signals;
using ResourceManager::Runtime::StringKeyEvaluator;

DailyBonusController::DailyBonusController() = default;
DailyBonusController::~DailyBonusController() = default;

Korvex::OperationStatus DailyBonusController::PreInit() {
    if (m_AssetLoader) {
        // Both assets are requested here so that Init can read them synchronously later.
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(StringKeyEvaluator(kWindowKey));
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TextAsset>(StringKeyEvaluator(kBalanceKey));
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus DailyBonusController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

// May run twice: the first pass can stop at the activation wait, and the signal handler calls it
// again. Each failure returns before m_DateController is built, which leaves the other methods
// inactive.
void DailyBonusController::Init() {
    // The second pass keeps the data object already loaded, including the flag the signal handler
    // has just set on it.
    if (!m_Data && m_SaveLoadController) {
        m_Data = m_SaveLoadController->Load<Data::DailyBonusData>();
    }
    if (!m_Data) {
        Engine::Debug::LogError("[DailyBonusController] Daily bonus data not found. So feature is off");
        return;
    }
    if (!m_Data->m_FirstTasksCompleted) {
        // The waiting flag keeps a repeated Init from subscribing to the activation signal again,
        // and tells Unsubscribe whether there is one to remove.
        if (m_EventManager && !m_WaitingForActivation) {
            m_WaitingForActivation = true;
            m_EventManager->Subscribe<S::SetDailyBonusRewardActiveSignal>(this, [this] {
                // Set before Init is called again; otherwise that pass would stop at the same
                // check and wait once more.
                m_Data->m_FirstTasksCompleted = true;
                m_WaitingForActivation = false;
                m_EventManager->UnSubscribe<S::SetDailyBonusRewardActiveSignal>(this);
                Init();
            });
        }
        return;
    }
    Subscribe();
    // Queued in PreInit and waited for by the stage; read from the cache here (or loaded now when no stage ran).
    if (!m_AssetLoader || !m_AssetLoader->LoadSync<Engine::Assets::TemplateAsset>(StringKeyEvaluator(kWindowKey)).IsExist()) {
        Engine::Debug::LogError(std::string("[DailyBonusController] window template ") + kWindowKey + " not loaded");
        return;
    }
    if (m_ConfigLoadController) {
        m_Config = m_ConfigLoadController->LoadJson<Data::WeeksBonusDto>(StringKeyEvaluator(kBalanceKey));
    }
    if (!m_Config) {
        Engine::Debug::LogError("[DailyBonusController] DailyBonusJson not loaded");
        return;
    }
    if (const std::string why = m_Config->Validate(); !why.empty()) {
        Engine::Debug::LogError("[DailyBonusController] DailyBonusJson refused: " + why);
        // A refused config is dropped, so no later code can read values that failed validation.
        m_Config.reset();
        return;
    }
    // Built from the dereferenced data and config, so both have to be present by this point.
    m_DateController = std::make_unique<DailyBonusDateController>(*m_Data, *m_Config);
    if (m_Data->m_WasCreatedJustNow) {
        m_DateController->CreateNewDailyRewardsData();
    }
    // New data is created before the indices are checked, and both steps come before LoadTimer,
    // which reads the update date from the same data.
    m_DateController->CheckIndices();
    LoadTimer();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<S::SetDailyBonusButtonActiveSignal>();
    }
    // The balance text is no longer needed once it is parsed into m_Config; the window template
    // stays loaded for later openings.
    m_AssetLoader->UnloadAsset(StringKeyEvaluator(kBalanceKey));
    if (m_Data->m_WindowWasAlreadyOpenToday) {
        return;
    }
    // OpenWindow marks the window active, so the Unlock that follows rebuilds it rather than
    // creating another. If creation failed, Unlock tries once more.
    OpenWindow();
    Unlock();
}

void DailyBonusController::Subscribe() {
    if (!m_EventManager || m_Subscribed) {
        return;
    }
    m_Subscribed = true;
    m_EventManager->Subscribe<S::OpenDailyRewardsWindowSignal>(this, [this] { OpenWindow(); });
    // The countdown advances by frame time, so on regaining focus it is restarted from the clock.
    m_EventManager->Subscribe<Common::ApplicationQuit::Signals::GetFocusSignal>(this, [this] { LoadTimer(); });
    m_EventManager->Subscribe<S::AddDailyRewardSignal>(this, [this] { AddDailyReward(); });
}

void DailyBonusController::Unsubscribe() {
    // When the bus is not live, nothing is called on it and both flags keep their values.
    if (!App::Core::EventBus::IsLive(m_EventManager)) {
        return;
    }
    if (m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<S::OpenDailyRewardsWindowSignal>(this);
        m_EventManager->UnSubscribe<Common::ApplicationQuit::Signals::GetFocusSignal>(this);
        m_EventManager->UnSubscribe<S::AddDailyRewardSignal>(this);
    }
    // Tracked apart from m_Subscribed, because the activation wait begins before the other
    // subscriptions are made.
    if (m_WaitingForActivation) {
        m_WaitingForActivation = false;
        m_EventManager->UnSubscribe<S::SetDailyBonusRewardActiveSignal>(this);
    }
}

// The countdown reads m_Data and m_EventManager on later frames, so it is stopped along with the
// component, before the subscriptions go.
void DailyBonusController::OnDestroy() {
    if (m_TimerRunning) {
        StopCoroutine(m_Timer);
        m_TimerRunning = false;
    }
    Unsubscribe();
}

DailyBonusWindow* DailyBonusController::Window() const {
    return m_Window.Get();
}

// Seconds are dropped and hours do not wrap into days: 3725 seconds gives 1 hour and 2 minutes,
// 90000 gives 25 hours and 0 minutes. Negative or non-finite input counts as 0.
std::string DailyBonusController::CountdownText(double secondsLeft) {
    const double left = std::isfinite(secondsLeft) ? std::max(secondsLeft, 0.0) : 0.0;
    const auto hours = static_cast<int64_t>(std::trunc(left / 3600));
    const auto minutes = static_cast<int64_t>(std::fmod(std::trunc(left / 60), 60));
    return std::to_string(hours) + TarnPlugins::Localization::LocalizedString("general", "hours").ToString() +
           std::to_string(minutes) + TarnPlugins::Localization::LocalizedString("general", "minutes").ToString();
}

void DailyBonusController::LoadTimer() {
    if (!m_DateController) {
        return;
    }
    // Stopping the previous countdown first keeps a single one alive, however often focus returns
    // or Unlock runs.
    if (m_TimerRunning) {
        StopCoroutine(m_Timer);
        m_TimerRunning = false;
    }
    const double s = (m_Data->m_DateToUpdate.Value() - Utils::Timer::TimeMaster::Now()).TotalSeconds();
    // The negative start makes the first frame shorter than a second publish the text at once
    // instead of waiting a full kTextPeriod.
    m_TimeElapsed = -1;
    m_TimerRunning = true;
    // Rounds up to a later whole second so the countdown does not aim short of the moment: 90.4
    // seconds left becomes 91. A date five minutes past is held at -1 and becomes 0, which ends
    // after one frame.
    m_Timer = StartCoroutine(Countdown(std::trunc(std::max(s, -1.0)) + 1));
}

Engine::Routine DailyBonusController::Countdown(double seconds) {
    // Even a moment already past completes on the next frame, never inside the call that started it.
    double left = seconds;
    do {
        co_await Engine::NextFrame{};
        const float dt = Engine::Time::deltaTime();
        left -= dt;
        m_TimeElapsed += dt;
        if (m_TimeElapsed >= kTextPeriod || m_TimeElapsed < 0) {
            m_TimeElapsed = 0;
            if (m_EventManager) {
                // The text is taken from the clock rather than from the remaining count, so drift
                // in summed frame times does not show in it.
                const double toUnlock =
                    (m_Data->m_DateToUpdate.Value() - Utils::Timer::TimeMaster::Now()).TotalSeconds();
                m_EventManager->TriggerEvent<S::UpdateDailyButtonSignal, std::string>(CountdownText(toUnlock));
            }
        }
    } while (left > 0);
    // Cleared before Unlock, because Unlock reaches LoadTimer, which would otherwise stop the very
    // coroutine that is still running this code.
    m_TimerRunning = false;
    Unlock();
}

void DailyBonusController::Unlock() {
    if (!m_DateController) {
        return;
    }
    // The data moves on before the window is touched, so a rebuilt or new window works from the
    // updated day.
    m_DateController->CheckDailyRewardStatus();
    m_DateController->SetNextDailyRewardData();
    if (m_WindowActive && m_Window) {
        m_Window->Rebuild();
        // OpenWindow normally sets this flag; a window left open across the change of day is only
        // rebuilt, so it is set here.
        m_Data->m_WindowWasAlreadyOpenToday = true;
    } else {
        OpenWindow();
    }
    LoadTimer();
}

void DailyBonusController::AddDailyReward() {
    // The collected flag makes a repeated claim signal harmless: the second one returns before any
    // currency is added.
    if (!m_DateController || m_Data->m_RewardWasAlreadyCollected) {
        return;
    }
    const Data::DayBonusDto* reward = m_DateController->CurrentReward();
    if (!reward) {
        Engine::Debug::LogError("[DailyBonusController] no reward for day " + std::to_string(m_Data->m_CurrentDayIndex) +
                                " of week " + std::to_string(m_Data->m_CurrentWeekIndex));
        return;
    }
    if (reward->reward_category == "Soft") {
        if (auto* gold = m_GoldCurrencyController.Get()) {
            gold->Add(reward->reward_value);
        }
    } else if (reward->reward_category == "Hard") {
        if (auto* diamonds = m_DiamondCurrencyController.Get()) {
            diamonds->Add(reward->reward_value);
        }
    } else {
        // An unknown category, like a missing reward above, returns before the collected flag is
        // set, so the day stays unclaimed.
        Engine::Debug::LogError("[DailyBonusController] Wrong reward type, check json");
        return;
    }
    m_Data->m_RewardWasAlreadyCollected = true;
    Common::Analytics::AnalyticsMaster::Event("dailyreward/complete")
        .Where("dayN", m_Data->m_CurrentDayIndex)
        .Where("item", reward->reward_category)
        .Where("total7days", m_Data->m_Total7DaysReward)
        .Submit();
    if (m_Window) {
        // Comes after the flag is set, since the window was given the same m_Data and should
        // rebuild from the claimed state.
        m_Window->Rebuild();
    }
}

void DailyBonusController::OpenWindow() {
    if (!m_DateController || !m_AssetLoader) {
        return;
    }
    // One window at a time: a second request shows the open one again instead of orphaning it.
    if (m_WindowActive && m_Window) {
        m_Window->Rebuild();
        return;
    }
    // Without a popup canvas the window is created with no parent.
    Engine::Transform* parent = nullptr;
    if (auto* canvas = m_PopupCanvas.Get(); canvas && canvas->Self()) {
        parent = &canvas->Self()->gameObject().transform();
    }
    auto* window = m_AssetLoader->InstantiateSync<DailyBonusWindow>(StringKeyEvaluator(kWindowKey),
                                                                   Engine::Vector3(0, 0, 0),
                                                                   Engine::Quaternion(1, 0, 0, 0), parent);
    if (!window) {
        return;
    }
    m_Window = Engine::Ref<DailyBonusWindow>(window);
    // Dereferencing m_Config relies on the check at the top: Init builds m_DateController only
    // after the config was loaded and validated.
    window->Init(m_IconController.Get(), m_Data, &*m_Config, m_EventManager);
    if (auto* gold = m_GoldCurrencyController.Get()) {
        gold->AnnounceValue();
    }
    // Set before the windows manager is involved, so a Closed notice raised while opening finds
    // the flag to clear and is not overwritten afterwards.
    m_WindowActive = true;
    m_Data->m_WindowWasAlreadyOpenToday = true;
    if (!m_WindowsManager) {
        window->SetActive(true);
        return;
    }
    (void)m_WindowsManager->Unregister(kWindowKey);
    // The key was just unregistered because each opening declares it anew for a fresh window
    // instance.
    auto builder = m_WindowsManager->Declare(kWindowKey);
    builder->SetPopIsAllowed(true);
    // This registration is what brings the Closed state to NotifyOnStateChanged; without it the
    // window would count as open after closing.
    builder->AddStatementObserver(this);
    (void)builder->Submit(App::Core::Windows::Runtime::GraphicsHandle(window));
    (void)m_WindowsManager->Open(kWindowKey);
}

void DailyBonusController::NotifyOnStateChanged(const std::string& windowKey, const std::string& stateKey) {
    // Other windows and every state except Closed are ignored.
    if (windowKey != kWindowKey || stateKey != App::Core::Windows::Runtime::WindowStates::Closed) {
        return;
    }
    m_WindowActive = false;
    if (auto* window = m_Window.Get(); window && m_AssetLoader) {
        // The instance is released through the loader that created it, under the same key.
        m_AssetLoader->UnloadInstance(StringKeyEvaluator(kWindowKey),
                                      Engine::Ref<Engine::Object>(&window->gameObject()));
    }
    // Emptied so that the next OpenWindow creates a new window and AddDailyReward does not rebuild
    // the old one.
    m_Window = Engine::Ref<DailyBonusWindow>();
}

} // namespace Core::DailyBonus::Runtime
