/*
 * Offers static calls that run routines on one shared component, created when DoCoroutine finds
 * none. The shared state is m_Self: DoCoroutine sets it, Destroy clears it, and Stop and Get only
 * read it. The static calls end in the instance methods that also implement ICoroutineRunner.
 */
#include "Common/CommonUtils/CoroutineProvider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Utils::CoroutineProvider, "Common.Utils.CoroutineProvider")
    .Implements<Common::Plugins::ICoroutineRunner>();

namespace Common::Utils {

Engine::Ref<CoroutineProvider> CoroutineProvider::m_Self;

CoroutineProvider* CoroutineProvider::Get() {
    return m_Self.Get();
}

Engine::Coroutine CoroutineProvider::DoCoroutine(Engine::Routine routine) {
    CoroutineProvider* runner = m_Self.Get();
    // Nothing here clears m_Self on a scene change, so this relies on the reference reading as
    // null once its component has been destroyed.
    if (runner == nullptr) {
        Engine::Object* object = Engine::Object::Create("CoroutineProvider");
        runner = object->AddComponent<CoroutineProvider>();
        m_Self = Engine::Ref<CoroutineProvider>(runner);
    }
    return runner->StartCoroutine(std::move(routine));
}

void CoroutineProvider::Stop(Engine::Coroutine handle) {
    CoroutineProvider* runner = m_Self.Get();
    if (runner == nullptr) {
        Engine::Debug::LogError("CoroutineProvider doesnt exist");
        return;
    }
    runner->StopCoroutine(handle);
}

void CoroutineProvider::Destroy() {
    CoroutineProvider* runner = m_Self.Get();
    if (runner == nullptr) {
        return;
    }
    runner->StopAllCoroutines();
    Engine::Destroy(&runner->gameObject());
    // Forgetting the runner at once makes the next DoCoroutine create a new one instead of using
    // the object just given up for destruction.
    m_Self.Reset();
}

Engine::Coroutine CoroutineProvider::StartCoroutine(Engine::Routine routine) {
    // The Component:: qualifier is needed: without it the call would resolve to this override and
    // recurse without end.
    return Component::StartCoroutine(std::move(routine));
}

void CoroutineProvider::StopCoroutine(Engine::Coroutine handle) {
    Component::StopCoroutine(handle);
}

void CoroutineProvider::OnDestroy() {
    // After Destroy() has cleared m_Self this test fails, but that path has already stopped the
    // routines.
    if (m_Self.Get() == this) {
        StopAllCoroutines();
    }
}

} // namespace Common::Utils
