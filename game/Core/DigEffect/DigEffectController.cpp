/*
 * Plays a pooled particle effect when a dig animation ends. CreateDigEffect only records the
 * position; the end signal takes an instance from the pool, starts it there and launches a
 * coroutine that gives it back. Initing must run first, since it creates the pool and subscribes
 * to the signal.
 */
#include "Core/DigEffect/DigEffectController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/DigEffect/DigEffect.h"
#include "Core/DigEffect/Signals/OnEndDigAnimation.h"
#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolController.h"
#include "Core/Pool/PoolIdentifier.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"

using Core::DigEffect::DigEffectController;

DIGSITE_TYPE(Core::DigEffect::DigEffectController, "Core.DigEffect.DigEffectController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(3500))
    .Field("m_ShovelEffectPrefab", &DigEffectController::m_ShovelEffectPrefab)
    .Field("m_InitialPoolSize", &DigEffectController::m_InitialPoolSize)
    .Field("m_PoolController", &DigEffectController::m_PoolController, Tessel::Inject{})
    .Field("m_EventManager", &DigEffectController::m_EventManager, Tessel::Inject{});

namespace Core::DigEffect {

// A missing prefab or pool controller is logged but still reports success, so start-up goes on and
// digs simply show no effect.
Korvex::OperationStatus DigEffectController::Initing() {
    Engine::Object* holder = Engine::Object::Create("DigEffects", &gameObject());
    if (m_PoolController && m_ShovelEffectPrefab) {
        // The pool is held through a weak pointer, so this class does not keep it alive and must
        // lock it before each use.
        m_ShovelEffectPool = m_PoolController->CreatePool(m_ShovelEffectPoolId, *m_ShovelEffectPrefab,
                                                          m_InitialPoolSize, &holder->transform());
    } else {
        Engine::Debug::LogError("[DigEffectController] no effect template or pools: digs play no effect");
    }
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Core::DigEffect::OnEndDigAnimation>(this, [this] { OnEndDigAnimation(); });
    }
    return Korvex::OperationStatus::Success();
}

// The event bus and the pool controller may be gone already, so each is tested before use. An
// expired pool needs no destroying.
void DigEffectController::OnDestroy() {
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Core::DigEffect::OnEndDigAnimation>(this);
    }
    if (Core::Pool::PoolController::IsLive(m_PoolController) && !m_ShovelEffectPool.expired()) {
        m_PoolController->DestroyPool(m_ShovelEffectPoolId);
    }
}

// Only the latest call counts: three carves before the animation ends produce one effect, at the
// third point.
void DigEffectController::CreateDigEffect(const Engine::Vector3& point, const Engine::Quaternion& rotation) {
    m_Point = point;
    m_Rotation = rotation;
}

void DigEffectController::OnEndDigAnimation() {
    auto pool = m_ShovelEffectPool.lock();
    Engine::Object* instance = pool ? pool->Get() : nullptr;
    // Covers both a vanished pool and a pool that hands out nothing; the dig then has no effect.
    if (!instance) {
        return;
    }
    auto* effect = instance->GetComponent<DigEffect>();
    if (!effect) {
        Engine::Debug::LogError("DigEffect component not found on prefab!");
        // The instance goes straight back, as no coroutine will be started to return it.
        pool->Return(instance);
        return;
    }
    effect->OnDig(m_Point, m_Rotation);
    StartCoroutine(ReturnLater(Engine::Ref<Engine::Object>(instance)));
}

// The Ref is taken by value so that it lives in the coroutine's own frame during the wait; a
// reference could dangle by then.
Engine::Routine DigEffectController::ReturnLater(Engine::Ref<Engine::Object> instance) {
    co_await Engine::WaitForSeconds{kEffectSeconds};
    // The object may have been destroyed during the wait, so it is resolved again. The return goes
    // through the object's own identifier, so the pool need not be locked here.
    if (auto* object = instance.Get()) {
        if (auto* identifier = object->GetComponent<Core::Pool::PoolIdentifier>()) {
            identifier->ReturnToPool();
        }
    }
}

} // namespace Core::DigEffect
