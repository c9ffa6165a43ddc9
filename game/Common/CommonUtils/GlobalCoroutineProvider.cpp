/*
 * Runs routines on one shared component whose object is kept across scene loads. DoCoroutine
 * creates the runner when m_Self yields none and then starts the routine on it, while Stop and Get
 * work only with an existing one. There is no static call to tear the runner down, and m_Self is
 * assigned only in DoCoroutine.
 */
#include "Common/CommonUtils/GlobalCoroutineProvider.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Utils::GlobalCoroutineProvider, "Common.Utils.GlobalCoroutineProvider")
    .Implements<Common::Plugins::ICoroutineRunner>();

namespace Common::Utils {

Engine::Ref<GlobalCoroutineProvider> GlobalCoroutineProvider::m_Self;

GlobalCoroutineProvider* GlobalCoroutineProvider::Get() {
    return m_Self.Get();
}

Engine::Coroutine GlobalCoroutineProvider::DoCoroutine(Engine::Routine routine) {
    GlobalCoroutineProvider* runner = m_Self.Get();
    if (runner == nullptr) {
        Engine::Object* object = Engine::Object::Create("GlobalCoroutineProvider");
        runner = object->AddComponent<GlobalCoroutineProvider>();
        m_Self = Engine::Ref<GlobalCoroutineProvider>(runner);
    }
    return runner->StartCoroutine(std::move(routine));
}

void GlobalCoroutineProvider::Stop(Engine::Coroutine handle) {
    GlobalCoroutineProvider* runner = m_Self.Get();
    // Stop does not create a runner, since a new one would have no routine to stop.
    if (runner == nullptr) {
        Engine::Debug::LogError("GlobalCoroutineProvider doesnt exist");
        return;
    }
    runner->StopCoroutine(handle);
}

Engine::Coroutine GlobalCoroutineProvider::StartCoroutine(Engine::Routine routine) {
    // Qualified to reach the base implementation; an unqualified call would come back to this
    // override.
    return Component::StartCoroutine(std::move(routine));
}

void GlobalCoroutineProvider::StopCoroutine(Engine::Coroutine handle) {
    Component::StopCoroutine(handle);
}

void GlobalCoroutineProvider::Awake() {
    // Done in Awake rather than in DoCoroutine, so the object is kept whichever way the component
    // was added to it.
    Engine::DontDestroyOnLoad(&gameObject());
}

void GlobalCoroutineProvider::OnDestroy() {
    // Holds only for the runner that DoCoroutine stored; another instance of this component skips
    // the stop.
    if (m_Self.Get() == this) {
        StopAllCoroutines();
    }
}

} // namespace Common::Utils
