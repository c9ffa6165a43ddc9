#pragma once
// Runs routines that must outlive scene changes, on a scene object "GlobalCoroutineProvider" that is
// made on first use and kept across scene loads.
#include "Common/Plugins/ICoroutineRunner.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Utils {

class GlobalCoroutineProvider : public Engine::Component, public Common::Plugins::ICoroutineRunner {
public:
    static Engine::Coroutine DoCoroutine(Engine::Routine routine);
    // The live runner, or none; never makes one.
    [[nodiscard]] static GlobalCoroutineProvider* Get();
    // Logs "GlobalCoroutineProvider doesnt exist" when there is no live runner.
    static void Stop(Engine::Coroutine handle);

    Engine::Coroutine StartCoroutine(Engine::Routine routine) override;
    void StopCoroutine(Engine::Coroutine handle) override;
    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Ref<GlobalCoroutineProvider> m_Self;
};

} // namespace Common::Utils
