/*
 * Registers the participant interfaces and drives their implementers from one component. PreInit
 * and Initing only report success; PostInit gathers the participants, prepares them, subscribes
 * them and then sets the flag that Update and FixedUpdate wait for. The lists hold Engine::Ref
 * handles, which are resolved just before each call.
 */
#include "Core/Tech/Lifecycle/LifecycleController.h"

#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Tech::Lifecycle::Interfaces::IPreparable, "Core.Tech.Lifecycle.Interfaces.IPreparable");
DIGSITE_TYPE(Core::Tech::Lifecycle::Interfaces::ISubscribable,
             "Core.Tech.Lifecycle.Interfaces.ISubscribable");
DIGSITE_TYPE(Core::Tech::Lifecycle::Interfaces::IUpdatable, "Core.Tech.Lifecycle.Interfaces.IUpdatable");
DIGSITE_TYPE(Core::Tech::Lifecycle::Interfaces::IFixedUpdatable,
             "Core.Tech.Lifecycle.Interfaces.IFixedUpdatable");
DIGSITE_TYPE(Core::Tech::Lifecycle::LifecycleController, "Core.Tech.Lifecycle.LifecycleController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage("CoreSceneInitPhase", Core::Tech::Const::Order::Final));

namespace Core::Tech::Lifecycle {

namespace {
// A component that implements several of the interfaces lands in several lists, once in each.
template <typename I> void CollectInto(Engine::Object& root, std::vector<Engine::Ref<I>>& out) {
    for (I* participant : root.GetComponentsInChildren<I>(false)) {
        out.push_back(Engine::Ref<I>(participant));
    }
}
} // namespace

Korvex::OperationStatus LifecycleController::PreInit() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus LifecycleController::Initing() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus LifecycleController::PostInit() {
    // A repeated PostInit must stop here: Collect appends to the lists, so participants would be
    // entered, prepared and subscribed a second time.
    if (m_FlagRunning) {
        return Korvex::OperationStatus::Success();
    }
    Collect();
    // The OnPrepare calls all finish before the first OnSubscribe, so a subscriber may rely on
    // what other participants prepared.
    for (auto& p : m_Preparables) {
        if (auto* participant = p.Get()) {
            participant->OnPrepare();
        }
    }
    for (auto& s : m_Subscribables) {
        if (auto* participant = s.Get()) {
            participant->OnSubscribe();
        }
    }
    // Set last, so no participant is updated before preparation and subscription are through.
    m_FlagRunning = true;
    return Korvex::OperationStatus::Success();
}

void LifecycleController::Collect() {
    Engine::Scene* scene = gameObject().scene();
    // Without a scene the lists stay empty, and PostInit still succeeds and starts running.
    if (!scene) {
        return;
    }
    for (Engine::Object* root : scene->GetRootGameObjects()) {
        if (!root->activeInHierarchy()) {
            continue;
        }
        CollectInto(*root, m_Preparables);
        CollectInto(*root, m_Subscribables);
        CollectInto(*root, m_Updatables);
        CollectInto(*root, m_FixedUpdatables);
    }
}

float LifecycleController::DeltaTime() const {
    return Engine::Time::deltaTime();
}

void LifecycleController::Update() {
    if (!m_FlagRunning) {
        return;
    }
    // Each handle is resolved at its own turn, so a participant destroyed by an earlier one in the
    // same pass is skipped.
    for (size_t i = 0; i < m_Updatables.size(); ++i) {
        if (auto* participant = m_Updatables[i].Get()) {
            participant->OnUpdate();
        }
    }
}

void LifecycleController::FixedUpdate() {
    if (!m_FlagRunning) {
        return;
    }
    for (size_t i = 0; i < m_FixedUpdatables.size(); ++i) {
        if (auto* participant = m_FixedUpdatables[i].Get()) {
            participant->OnFixedUpdate();
        }
    }
}

void LifecycleController::OnDestroy() {
    // If the component is destroyed before PostInit, the list is empty and no one gets an
    // OnUnsubscribe without an OnSubscribe.
    for (auto& s : m_Subscribables) {
        if (auto* participant = s.Get()) {
            participant->OnUnsubscribe();
        }
    }
}

} // namespace Core::Tech::Lifecycle
