/*
 * Shows the saved calendar record as tiles and turns button clicks into signals. Init stores the
 * inputs, wires the buttons, builds the tiles and then listens for countdown text. The window
 * never changes the record itself: accepting sends a signal on the event bus, and Rebuild must be
 * called again to show a changed record.
 */
#include "Core/DailyBonus/Runtime/DailyBonusWindow.h"

#include <algorithm>
#include <cctype>

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/UI/IconController.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/DailyBonus/Runtime/DailyBonusData.h"
#include "Core/DailyBonus/Runtime/DailyBonusDayView.h"
#include "Core/DailyBonus/Runtime/Signals/DailyBonusSignals.h"
#include "Localization/Runtime/LocalizedString.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/WindowSignals.h"

using Core::DailyBonus::Runtime::DailyBonusWindow;

DIGSITE_TYPE(Core::DailyBonus::Runtime::DailyBonusWindow, "Core.DailyBonus.Runtime.DailyBonusWindow")
    .Base<App::Core::Windows::Runtime::Components::SimpleWindowGraphics>()
    .Field("m_Close", &DailyBonusWindow::m_Close)
    .Field("m_Accept", &DailyBonusWindow::m_Accept)
    .Field("m_AcceptActive", &DailyBonusWindow::m_AcceptActive)
    .Field("m_AcceptPassive", &DailyBonusWindow::m_AcceptPassive)
    .Field("m_Days", &DailyBonusWindow::m_Days)
    .Field("m_Header", &DailyBonusWindow::m_Header)
    .Field("m_Timer", &DailyBonusWindow::m_Timer)
    .Field("m_AcceptTexts", &DailyBonusWindow::m_AcceptTexts);

namespace Core::DailyBonus::Runtime {

namespace {
// Upper case of the ASCII letters only: no locale decides it.
std::string Upper(std::string text) {
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // bytes of non-ASCII UTF-8 text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
std::string Localized(const std::string& key) {
    return TarnPlugins::Localization::LocalizedString("general", key).ToString();
}
} // namespace

// A second call returns at once and ignores its arguments, which keeps the listeners from being
// added twice. The pointers are stored without ownership, so the record, balance and icons must
// stay alive as long as Rebuild can run.
void DailyBonusWindow::Init(const Core::IconController* icons, Data::DailyBonusData* data,
                            const Data::WeeksBonusDto* config, TemplateEvents::IEventManager* bus) {
    if (m_Initialized) {
        return;
    }
    m_Initialized = true;
    m_Icons = icons;
    m_Data = data;
    m_Config = config;
    m_Bus = bus;
    if (m_Close) {
        m_CloseClick = m_Close->onClick().AddListener([this] { ProduceSignal(std::string(
                                                          App::Core::Windows::Runtime::Common::WindowSignals::Close)); });
    }
    if (m_Accept) {
        m_AcceptClick = m_Accept->onClick().AddListener([this] {
            if (m_Bus) {
                // The reward signal goes out before the close signal. Without a bus the click only
                // closes the window.
                m_Bus->TriggerEvent<Signals::AddDailyRewardSignal>();
            }
            ProduceSignal(std::string(App::Core::Windows::Runtime::Common::WindowSignals::Close));
        });
    }
    Rebuild();
    if (m_Bus) {
        // The handler captures this, so OnDestroy has to remove it before the window goes away.
        m_Bus->Subscribe<Signals::UpdateDailyButtonSignal, std::string>(this, [this](const std::string& text) {
            if (m_Timer) {
                m_Timer->SetText(text);
            }
        });
    }
}

// Captions are looked up again on each enable. Tiles are not refreshed here; that is left to
// Rebuild.
void DailyBonusWindow::OnEnable() {
    SimpleWindowGraphics::OnEnable();
    const std::string header = Localized("head_weeklyreward");
    if (m_Header) {
        m_Header->SetText(header);
    }
    const std::string accept = Upper(Localized("accept_button"));
    for (const auto& t : m_AcceptTexts) {
        if (t) {
            t->SetText(accept);
        }
    }
}

void DailyBonusWindow::OnDestroy() {
    m_CloseClick.Disconnect();
    m_AcceptClick.Disconnect();
    // A window that was never initialised has no subscription, and the bus may be gone before the
    // window, so both are tested before it is used.
    if (m_Initialized && App::Core::EventBus::IsLive(m_Bus)) {
        m_Bus->UnSubscribe<Signals::UpdateDailyButtonSignal>(this);
    }
}

void DailyBonusWindow::Rebuild() {
    if (!m_Data || !m_Config) {
        return;
    }
    const int32_t current = m_Data->m_CurrentDayIndex;
    const bool collected = m_Data->m_RewardWasAlreadyCollected;
    const int32_t week = m_Data->m_CurrentWeekIndex;
    const std::vector<Data::DayBonusDto>* days = nullptr;
    // Weeks count from 1. For a week outside the balance `days` stays null: tiles still get their
    // caption and state, but their reward is left as it was.
    if (week >= 1 && static_cast<size_t>(week) <= m_Config->weeks.size()) {
        days = &m_Config->weeks[static_cast<size_t>(week - 1)].daily_rewards;
    }
    const std::string dayWord = Upper(Localized("day_x"));
    // The smaller count wins: 7 days with 5 tiles draws 5, and tiles beyond days_count are not
    // touched.
    const int32_t tiles = std::min<int32_t>(m_Config->days_count, static_cast<int32_t>(m_Days.size()));
    for (int32_t i = 1; i <= tiles; ++i) {
        auto* tile = m_Days[static_cast<size_t>(i - 1)].Get();
        if (!tile) {
            continue;
        }
        tile->SetDay(dayWord + std::to_string(i));
        if (days && static_cast<size_t>(i) <= days->size()) {
            const auto& reward = (*days)[static_cast<size_t>(i - 1)];
            tile->SetReward(m_Icons ? m_Icons->LoadSprite(reward.reward_id) : nullptr,
                            "x" + std::to_string(reward.reward_value));
        }
        // With current day 3, tiles 1 and 2 are Done, tile 3 is Unlocked until collected and then
        // Done, and the rest are Locked. Day 0 leaves every tile Locked.
        if (i < current || (i == current && collected)) {
            tile->SetState(DayState::Done);
        } else if (i == current) {
            tile->SetState(DayState::Unlocked);
        } else {
            tile->SetState(DayState::Locked);
        }
    }
    // Exactly one of the two accept looks is switched on, chosen by the collected flag alone.
    if (m_AcceptActive) {
        m_AcceptActive->SetActive(!collected);
    }
    if (m_AcceptPassive) {
        m_AcceptPassive->SetActive(collected);
    }
}

} // namespace Core::DailyBonus::Runtime
