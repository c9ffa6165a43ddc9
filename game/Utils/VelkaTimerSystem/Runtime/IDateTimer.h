#pragma once
#include "engine/core/DateTime.h"

namespace Utils::VelkaTimerSystem::Runtime {

// A clock for the timer library.
class IDateTimer {
public:
    virtual ~IDateTimer() = default;
    // Now, as a UTC date.
    [[nodiscard]] virtual Engine::DateTime GetNow() = 0;
};

} // namespace Utils::VelkaTimerSystem::Runtime
