/*
 * Supplies the default clock by forwarding to TimeMaster, so timers follow the game's own UTC
 * time.
 */
#include "Utils/VelkaTimerSystem/Runtime/LocalDateTimer.h"

#include "Utils/Timer/TimeMaster.h"

namespace Utils::VelkaTimerSystem::Runtime {

Engine::DateTime LocalDateTimer::GetNow() {
    return Utils::Timer::TimeMaster::UtcNow();
}

// Built on the first call and kept until exit.
std::shared_ptr<IDateTimer> LocalDateTimer::Shared() {
    static const std::shared_ptr<IDateTimer> clock = std::make_shared<LocalDateTimer>();
    return clock;
}

} // namespace Utils::VelkaTimerSystem::Runtime
