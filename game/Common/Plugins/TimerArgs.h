#pragma once
// Settings of a routine timer, filled field by field by its creator.
#include <optional>

#include "engine/core/DateTime.h"

namespace Common::Plugins {

class ICoroutineRunner;

struct TimerArgs {
    // How long the timer's routine waits between passes; none: one frame.
    std::optional<Engine::TimeSpan> UpdateTimerInterval;
    // The spacing of ticks.
    Engine::TimeSpan TickInterval;
    // Runs the timer's routine; must outlive the timer or be a scene component.
    ICoroutineRunner* CoroutineRunner = nullptr;
};

} // namespace Common::Plugins
