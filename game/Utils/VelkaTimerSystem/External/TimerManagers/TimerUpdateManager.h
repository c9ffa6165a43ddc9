#pragma once
// A scene component that updates its timers every frame with the unscaled frame time, and registers
// itself as the static manager when initialised.
#include "Korvex/Scripts/IControlEntity.h"
#include "Utils/VelkaTimerSystem/Runtime/ITimerManager.h"
#include "Utils/VelkaTimerSystem/Runtime/TimersHolder.h"
#include "engine/core/Component.h"

namespace Utils::VelkaTimerSystem::External::TimerManagers {

class TimerUpdateManager : public Engine::Component,
                           public Korvex::IControlEntity,
                           public Utils::VelkaTimerSystem::Runtime::ITimerManager {
public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    // Calls Init.
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    // Registers with StaticTimerManager.
    void Init();
    void AddTimer(const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) override;
    bool RemoveTimer(const std::shared_ptr<Utils::VelkaTimerSystem::Runtime::IVelkaTimer>& timer) override;
    void Update() override;
    void OnDestroy() override;

    [[nodiscard]] Utils::VelkaTimerSystem::Runtime::TimersHolder& Holder() { return m_TimersHolder; }

private:
    Utils::VelkaTimerSystem::Runtime::TimersHolder m_TimersHolder;
};

} // namespace Utils::VelkaTimerSystem::External::TimerManagers
