#pragma once
// Runs every routine on one component of an object kept across scene loads, made on first use (and
// again when it has been destroyed), so window animations and timers go on while scenes change.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/IWindowRoutineRunner.h"

namespace App::Core::Windows::Runtime {

class WindowRoutineRunnerBehaviour final : public Engine::Component {};

class WindowRoutineRunner final : public IWindowRoutineRunner {
public:
    Engine::Coroutine StartRoutine(Engine::Routine routine) override;
    void StopRoutine(Engine::Coroutine handle) override;

    // The component the routines run on, made when needed.
    WindowRoutineRunnerBehaviour& Behaviour();

private:
    Engine::Ref<WindowRoutineRunnerBehaviour> m_Behaviour;
};

} // namespace App::Core::Windows::Runtime
