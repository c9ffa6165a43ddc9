#pragma once
// What a library asks of its host to run per-frame routines.
#include "engine/tasks/Routine.h"

namespace Common::Plugins {

class ICoroutineRunner {
public:
    virtual ~ICoroutineRunner() = default;
    // Starts the routine on the implementing component.
    virtual Engine::Coroutine StartCoroutine(Engine::Routine routine) = 0;
    virtual void StopCoroutine(Engine::Coroutine handle) = 0;
};

} // namespace Common::Plugins
