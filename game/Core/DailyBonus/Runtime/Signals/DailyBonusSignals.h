#pragma once
namespace Core::DailyBonus::Runtime::Signals {
// Activates the daily bonus the first time (its first tasks are done).
struct SetDailyBonusRewardActiveSignal {};
// The HUD button asks for the window.
struct OpenDailyRewardsWindowSignal {};
// The window's accept button: collect today's reward.
struct AddDailyRewardSignal {};
// string: the countdown to the next unlock.
struct UpdateDailyButtonSignal {};
// The daily bonus has started.
struct SetDailyBonusButtonActiveSignal {};
} // namespace Core::DailyBonus::Runtime::Signals
