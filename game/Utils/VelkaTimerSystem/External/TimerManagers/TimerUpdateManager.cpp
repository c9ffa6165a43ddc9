/*
 * Puts a scene component between the engine's frame loop and a TimersHolder that does the timer
 * work. Initing calls Init, which hands this object to StaticTimerManager; from then on Update
 * feeds each frame's time to the holder, and completion callbacks run inside that call. OnDestroy
 * passes the same pointer back, so the static registration is given up before the component and
 * its holder are gone.
 */
#include "Utils/VelkaTimerSystem/External/TimerManagers/TimerUpdateManager.h"

#include "Korvex/Scripts/Stage.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/StaticTimerManager.h"
#include "engine/core/Time.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Utils::VelkaTimerSystem::External::TimerManagers::TimerUpdateManager,
             "Utils.VelkaTimerSystem.External.TimerManagers.TimerUpdateManager")
    .Implements<Korvex::IControlEntity>()
    .Implements<Utils::VelkaTimerSystem::Runtime::ITimerManager>()
    .Marker(Korvex::Stage("MetaSceneInitPhase", -80))
    .Marker(Korvex::Stage("CoreSceneInitPhase", -80))
    .Method("Init", &Utils::VelkaTimerSystem::External::TimerManagers::TimerUpdateManager::Init);

namespace Utils::VelkaTimerSystem::External::TimerManagers {

Korvex::OperationStatus TimerUpdateManager::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void TimerUpdateManager::Init() {
    StaticTimerManager::Init(this);
}

void TimerUpdateManager::AddTimer(
    const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) {
    m_TimersHolder.AddTimer(timer);
}

bool TimerUpdateManager::RemoveTimer(
    const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) {
    return m_TimersHolder.RemoveTimer(timer);
}

// The unscaled frame time keeps timers running at normal speed when the game's time scale is
// changed or set to zero.
void TimerUpdateManager::Update() {
    m_TimersHolder.Update(Engine::Time::unscaledDeltaTime());
}

void TimerUpdateManager::OnDestroy() {
    StaticTimerManager::DisposeFromThis(this);
}

} // namespace Utils::VelkaTimerSystem::External::TimerManagers
