/*
 * Shows the first-dig arrow until a dig is recorded, then hides it and tells the rest of the game.
 * Init settles which record to use, finds the view, and either hides it or starts the bobbing and
 * listens for OnDig. The first OnDig sets the flag, triggers OnFirstDig and hides the view;
 * OnDestroy ends the subscription. Both arrow views build their movement with the same helper and
 * differ in the heights and in what starts and stops it.
 */
#include "Core/StartDigArrowController/StartDigArrowController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Arrow = Core::StartDigArrowController;

DIGSITE_TYPE(Core::StartDigArrowController::StartDigArrowSave, "Core.StartDigArrowController.StartDigArrowSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_IsFirstDigging", &Arrow::StartDigArrowSave::m_IsFirstDigging);
DIGSITE_TYPE(Core::StartDigArrowController::StartDigArrowView, "Core.StartDigArrowController.StartDigArrowView");
DIGSITE_TYPE(Core::StartDigArrowController::ArrowView, "Core.StartDigArrowController.ArrowView");
// m_Save is not among the injected fields, so it stays null until Init fills it, unless a caller
// has set it first.
DIGSITE_TYPE(Core::StartDigArrowController::StartDigArrowController,
             "Core.StartDigArrowController.StartDigArrowController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(800))
    .Field("m_SaveLoadController", &Arrow::StartDigArrowController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_EventManager", &Arrow::StartDigArrowController::m_EventManager, Tessel::Inject{});

namespace Core::StartDigArrowController {

namespace {
// Two half-second moves of the local height, looping from the start without end.
Engine::Sequence Bob(Engine::Transform& transform, float first, float second) {
    // One cycle takes 0.5 + 0.5 = 1 s. The sequence does not finish by itself, so the views keep
    // it in m_Sequence and kill it when the movement should stop.
    Engine::Sequence sequence = Engine::Tweens::NewSequence();
    sequence.Append(Engine::TransformTweens::LocalMoveY(transform, first, 0.5f))
        .Append(Engine::TransformTweens::LocalMoveY(transform, second, 0.5f))
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(&transform.gameObject());
    return sequence;
}
} // namespace

void StartDigArrowView::StartAnimation() {
    // A repeated call must end the previous sequence first, or two of them would move the same
    // transform.
    m_Sequence.Kill();
    m_Sequence = Bob(gameObject().transform(), 0.0f, 1.5f);
}

// Also works on an arrow that was never started, which is how Init uses it when the first dig is
// already recorded.
void StartDigArrowView::Hide() {
    if (m_Sequence.IsActive()) {
        m_Sequence.Kill();
    }
    gameObject().SetActive(false);
}

void StartDigArrowView::OnDestroy() {
    m_Sequence.Kill();
}

// Enabling builds a fresh sequence and disabling kills it, so IsAnimating follows the enabled
// state.
void ArrowView::OnEnable() {
    m_Sequence.Kill();
    m_Sequence = Bob(gameObject().transform(), -1.5f, 0.0f);
}

void ArrowView::OnDisable() {
    m_Sequence.Kill();
}

void StartDigArrowController::Init() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<StartDigArrowSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[StartDigArrowController] no StartDigArrowSave: the first dig is kept for this run only");
        // From here on m_Save is not null, and OnDig relies on that. The fallback is a member, so
        // it lives as long as the controller.
        m_Save = &m_Fallback;
    }
    m_View = Engine::Ref<StartDigArrowView>(Engine::FindObjectOfType<StartDigArrowView>(true));
    // Despite its name, the flag is false until the first dig and true afterwards. True here means
    // there is nothing left to point at, so Init returns without subscribing.
    if (m_Save->IsFirstDigging()) {
        if (auto* view = m_View.Get()) {
            view->Hide();
        }
        return;
    }
    if (auto* view = m_View.Get()) {
        view->StartAnimation();
    }
    // m_Subscribed keeps a second Init from adding another subscription and tells OnDestroy
    // whether there is one to remove.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Lunvar_Mobile::Scripts::Signals::OnDig>(this, [this] { OnDig(); });
    }
}

void StartDigArrowController::OnDig() {
    // The subscription outlives the first dig, so later digs arrive here too and stop at this
    // test.
    if (m_Save->IsFirstDigging()) {
        return;
    }
    // The flag is set before the event goes out, so a listener that causes another dig cannot
    // trigger OnFirstDig a second time.
    m_Save->SetIsFirstDig(true);
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnFirstDig>();
    }
    Engine::Debug::Log("[StartDigArrowController] first dig");
    if (auto* view = m_View.Get()) {
        view->Hide();
    }
}

void StartDigArrowController::OnDestroy() {
    // The event manager is held by raw pointer, so IsLive is asked before anything is called
    // through it.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Lunvar_Mobile::Scripts::Signals::OnDig>(this);
    }
}

} // namespace Core::StartDigArrowController
