#pragma once
// The timers of a manager by id. A timer that completes during an update is removed at the end of that
// update, after every timer has been updated.
#include <map>
#include <memory>
#include <vector>

#include "Utils/VelkaTimerSystem/Runtime/IVelkaTimer.h"

namespace Utils::VelkaTimerSystem::Runtime {

class TimersHolder {
public:
    TimersHolder() = default;
    ~TimersHolder();
    TimersHolder(const TimersHolder&) = delete;
    TimersHolder& operator=(const TimersHolder&) = delete;

    // The same timer twice is logged ("u already added this timer in manager! id = {0}") and kept once.
    void AddTimer(const std::shared_ptr<IVelkaTimer>& timer);
    // False when the timer's id was never added; the id's entry stays, possibly empty.
    bool RemoveTimer(const std::shared_ptr<IVelkaTimer>& timer);
    // Updates every timer in id order, then drops those that completed. Timers added or removed by a
    // callback take effect from the next update.
    void Update(float time);

    [[nodiscard]] size_t Count() const;
    [[nodiscard]] const std::map<int, std::vector<std::shared_ptr<IVelkaTimer>>>& Timers() const {
        return m_TimerMap;
    }

private:
    std::map<int, std::vector<std::shared_ptr<IVelkaTimer>>> m_TimerMap;
    std::vector<std::shared_ptr<IVelkaTimer>> m_TimersToDelete;
    // The completion hook on each held timer.
    std::map<const IVelkaTimer*, Engine::Connection> m_Hooks;
};

} // namespace Utils::VelkaTimerSystem::Runtime
