#pragma once
namespace Core::Battery::Signals {
// bool: the charge is at or below 30 % of the capacity (true), or the battery was refilled (false).
struct OnBatteryLowValue {};
// bool: the charge is at or below 10 % (true), or the battery was refilled or the player died (false).
struct OnBatteryCriticalValue {};
} // namespace Core::Battery::Signals
