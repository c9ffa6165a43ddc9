/*
 * Builds the state shared by the timers and raises their events. A derived Update fills
 * m_VelkaTimeInfo first, calls Complete when no time is left, then TickNow, so completion handlers
 * run before the last tick's handlers.
 */
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimerBase.h"

#include "Utils/VelkaTimerSystem/Runtime/LocalDateTimer.h"
#include "Utils/VelkaTimerSystem/Runtime/TimerIdCounter.h"

namespace Utils::VelkaTimerSystem::Runtime {

VelkaTimerBase::VelkaTimerBase(VelkaTimerData data, std::function<void()> endCallback,
                               std::function<void(const VelkaTimeInfo&)> tickCallback,
                               std::shared_ptr<IDateTimer> dateTimer)
    : m_VelkaTimerData(std::move(data)),
      m_DateTimer(dateTimer ? std::move(dateTimer) : LocalDateTimer::Shared()) {
    // Data loaded from a save holds only stamps and a duration; its dates must be rebuilt before a
    // derived timer subtracts from them. Data built by the other constructors is already
    // initialised and keeps its dates.
    if (!m_VelkaTimerData.Initialized()) {
        m_VelkaTimerData.RestoreData(m_DateTimer);
    }
    if (endCallback) {
        m_OnComplete.Connect(std::move(endCallback));
    }
    if (tickCallback) {
        m_OnTick.Connect(std::move(tickCallback));
    }
    m_Id = TimerIdCounter::Next();
}

Engine::Connection VelkaTimerBase::AddActionToCompleteEvent(std::function<void(IVelkaTimer&)> action) {
    return m_OnCompleteWithTimerArg.Connect(std::move(action));
}

void VelkaTimerBase::RemoveActionToCompleteEvent(Engine::Connection& connection) {
    connection.Disconnect();
}

void VelkaTimerBase::Complete() {
    m_OnComplete.Invoke();
    m_OnCompleteWithTimerArg.Invoke(*this);
}

void VelkaTimerBase::TickNow() {
    m_OnTick.Invoke(m_VelkaTimeInfo);
}

} // namespace Utils::VelkaTimerSystem::Runtime
