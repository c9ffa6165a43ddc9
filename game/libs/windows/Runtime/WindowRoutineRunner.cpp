/*
 * Starts window routines on one persistent component and stops them through the scheduler.
 */
#include "libs/windows/Runtime/WindowRoutineRunner.h"

#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Scheduler.h"

DIGSITE_TYPE(App::Core::Windows::Runtime::WindowRoutineRunnerBehaviour,
             "App.Core.Windows.Runtime.WindowRoutineRunnerBehaviour");

namespace App::Core::Windows::Runtime {

WindowRoutineRunnerBehaviour& WindowRoutineRunner::Behaviour() {
    if (WindowRoutineRunnerBehaviour* b = m_Behaviour.Get()) {
        return *b;
    }
    Engine::Object* object = Engine::Object::Create("[WindowRoutineRunner]");
    // Without this a scene load would destroy the object, and the component the routines run on
    // with it.
    Engine::DontDestroyOnLoad(object);
    auto* behaviour = object->AddComponent<WindowRoutineRunnerBehaviour>();
    m_Behaviour = behaviour;
    return *behaviour;
}

Engine::Coroutine WindowRoutineRunner::StartRoutine(Engine::Routine routine) {
    return Behaviour().StartCoroutine(std::move(routine));
}

// Goes straight to the scheduler, so a stop never creates the runner object; an invalid handle is
// ignored.
void WindowRoutineRunner::StopRoutine(Engine::Coroutine handle) {
    if (handle.Valid()) {
        Engine::Scheduler::Instance().Stop(handle);
    }
}

} // namespace App::Core::Windows::Runtime
