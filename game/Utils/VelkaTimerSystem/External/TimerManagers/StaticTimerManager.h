#pragma once
// The manager that timers built without one go to: the last one registered.
#include <memory>

#include "Utils/VelkaTimerSystem/Runtime/ITimerManager.h"
#include "engine/core/Ref.h"

namespace Utils::VelkaTimerSystem::External::TimerManagers {

class StaticTimerManager {
public:
    using ITimerManager = Utils::VelkaTimerSystem::Runtime::ITimerManager;
    using IVelkaTimer = Utils::VelkaTimerSystem::Runtime::IVelkaTimer;

    // Registers `manager`; replacing a registered one is logged ("[StaticTimerManager] reinit to: ...").
    static void Init(ITimerManager* manager);
    // Unregisters `manager` when it is the registered one.
    static void DisposeFromThis(ITimerManager* manager);
    // To the registered manager; without one, logged and dropped.
    static void AddNewTimer(const std::shared_ptr<IVelkaTimer>& timer);
    static bool RemoveTimer(const std::shared_ptr<IVelkaTimer>& timer);
    // The registered manager, or none (also once a registered scene component has been destroyed).
    [[nodiscard]] static ITimerManager* Get();

private:
    static ITimerManager* m_Self;
    // Liveness of a manager that is a scene component.
    static Engine::Ref<ITimerManager> m_SelfRef;
    static bool m_SelfIsEngineObject;
};

} // namespace Utils::VelkaTimerSystem::External::TimerManagers
