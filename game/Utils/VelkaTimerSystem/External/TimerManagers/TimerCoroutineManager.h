#pragma once
// A scene component that updates its timers every 0.2 seconds of game time from a routine, and
// registers itself as the static manager when initialised.
#include "Korvex/Scripts/IControlEntity.h"
#include "Utils/VelkaTimerSystem/Runtime/ITimerManager.h"
#include "Utils/VelkaTimerSystem/Runtime/TimersHolder.h"
#include "engine/core/Component.h"

namespace Utils::VelkaTimerSystem::External::TimerManagers {

class TimerCoroutineManager : public Engine::Component,
                              public Korvex::IControlEntity,
                              public Utils::VelkaTimerSystem::Runtime::ITimerManager {
public:
    static constexpr float m_WaitTime = 0.2f;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Calls Init.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    // Registers with StaticTimerManager and starts the update routine.
    void Init();
    void AddTimer(const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) override;
    bool RemoveTimer(const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) override;
    void OnDestroy() override;

    [[nodiscard]] const Utils::VelkaTimerSystem::Runtime::TimersHolder& Holder() const {
        return m_TimersHolder;
    }

private:
    Engine::Routine UpdateRoutine();

    Utils::VelkaTimerSystem::Runtime::TimersHolder m_TimersHolder;
    Engine::Coroutine m_UpdateCoroutine;
};

} // namespace Utils::VelkaTimerSystem::External::TimerManagers
