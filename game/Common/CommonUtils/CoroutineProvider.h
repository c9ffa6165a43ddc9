#pragma once
// Runs routines for plain objects on a scene object "CoroutineProvider" in the current scene, made on
// first use. It belongs to that scene: a scene change destroys it with its routines, and the next
// DoCoroutine makes a new one.
#include "Common/Plugins/ICoroutineRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Utils {

class CoroutineProvider : public Engine::Component, public Common::Plugins::ICoroutineRunner {
public:
    static Engine::Coroutine DoCoroutine(Engine::Routine routine);
    // Logs "CoroutineProvider doesnt exist" when there is no live runner.
    static void Stop(Engine::Coroutine handle);
    // Stops every routine of the runner, destroys its object and forgets it; nothing without a runner.
    static void Destroy();
    // The live runner, or none.
    [[nodiscard]] static CoroutineProvider* Get();

    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(Engine::Coroutine handle) override;
    void OnDestroy() override;

private:
    static Engine::Ref<CoroutineProvider> m_Self;
};

} // namespace Common::Utils
