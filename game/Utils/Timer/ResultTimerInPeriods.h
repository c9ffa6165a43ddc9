#pragma once
// A timer chosen from a cycle of periods, with the index of its period.
#include <optional>
#include <utility>

#include "Utils/Timer/RefTimer.h"

namespace Utils::Timer {

class ResultTimerInPeriods {
public:
    ResultTimerInPeriods() = default;
    ResultTimerInPeriods(std::optional<RefTimer> timer, int period)
        : m_ResultTimer(std::move(timer)), m_Period(period) {}

    // None when no period applies.
    [[nodiscard]] const std::optional<RefTimer>& GetResultTimer() const { return m_ResultTimer; }
    [[nodiscard]] int GetPeriod() const { return m_Period; }

private:
    std::optional<RefTimer> m_ResultTimer;
    int m_Period = 0;
};

} // namespace Utils::Timer
