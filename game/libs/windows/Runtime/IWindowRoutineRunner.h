#pragma once
// Runs the library's per-frame routines (window animations and backup timers).
#include "engine/tasks/Routine.h"

namespace App::Core::Windows::Runtime {

class IWindowRoutineRunner {
public:
    virtual ~IWindowRoutineRunner() = default;
    virtual Engine::Coroutine StartRoutine(Engine::Routine routine) = 0;
    virtual void StopRoutine(Engine::Coroutine handle) = 0;
};

} // namespace App::Core::Windows::Runtime
