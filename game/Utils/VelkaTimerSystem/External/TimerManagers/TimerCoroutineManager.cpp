/*
 * Drives its timers from a coroutine at a fixed interval instead of every frame. Init publishes
 * this manager as the static one and starts the loop; the holder keeps the timers, and OnDestroy
 * undoes both steps.
 */
#include "Utils/VelkaTimerSystem/External/TimerManagers/TimerCoroutineManager.h"

#include "Korvex/Scripts/Stage.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/StaticTimerManager.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Utils::VelkaTimerSystem::External::TimerManagers::TimerCoroutineManager,
             "Utils.VelkaTimerSystem.External.TimerManagers.TimerCoroutineManager")
    .Implements<Korvex::IControlEntity>()
    .Implements<Utils::VelkaTimerSystem::Runtime::ITimerManager>()
    .Marker(Korvex::Stage("MetaSceneInitPhase", -90))
    .Method("Init", &Utils::VelkaTimerSystem::External::TimerManagers::TimerCoroutineManager::Init);

namespace Utils::VelkaTimerSystem::External::TimerManagers {

Korvex::OperationStatus TimerCoroutineManager::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void TimerCoroutineManager::Init() {
    StaticTimerManager::Init(this);
    // A repeated Init must end the earlier loop first, otherwise two loops would update the same
    // holder and time would pass twice as fast for its timers.
    if (m_UpdateCoroutine.Valid()) {
        StopCoroutine(m_UpdateCoroutine);
    }
    m_UpdateCoroutine = StartCoroutine(UpdateRoutine());
}

Engine::Routine TimerCoroutineManager::UpdateRoutine() {
    while (true) {
        co_await Engine::WaitForSeconds{m_WaitTime};
        // The holder is told the nominal wait, not a measured time.
        m_TimersHolder.Update(m_WaitTime);
    }
}

void TimerCoroutineManager::AddTimer(
    const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) {
    m_TimersHolder.AddTimer(timer);
}

bool TimerCoroutineManager::RemoveTimer(
    const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) {
    return m_TimersHolder.RemoveTimer(timer);
}

void TimerCoroutineManager::OnDestroy() {
    if (m_UpdateCoroutine.Valid()) {
        StopCoroutine(m_UpdateCoroutine);
        // Clears the handle so that it no longer refers to the stopped routine.
        m_UpdateCoroutine = {};
    }
    // Has no effect if another manager has been registered since.
    StaticTimerManager::DisposeFromThis(this);
}

} // namespace Utils::VelkaTimerSystem::External::TimerManagers
