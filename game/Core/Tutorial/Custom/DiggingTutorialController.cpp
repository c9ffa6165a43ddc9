/*
 * Runs the dig step as two phases polled from OnUpdate: first wait until the camera ray meets
 * terrain, then wait until the player digs. m_TutorialStart separates the phases and
 * m_IsTutorialEnabled ends both. The first phase puts up the overlay spot and the step's view; the
 * second fades the spot, finishes the step and raises the completion signal.
 */
#include "Core/Tutorial/Custom/DiggingTutorialController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tutorial/Custom/TutorialSignals.h"
#include "Core/Tutorial/TutorialController.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Custom::DiggingTutorialController;

DIGSITE_TYPE(Core::Tutorial::Custom::DiggingTutorialController, "Core.Tutorial.Custom.DiggingTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000001))
    .Field("m_TutorialController", &DiggingTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_RaycastController", &DiggingTutorialController::m_RaycastController, Tessel::Inject{})
    .Field("m_EventManager", &DiggingTutorialController::m_EventManager, Tessel::Inject{});

namespace Core::Tutorial::Custom {

using Core::Tech::Const::TutorialStep;

void DiggingTutorialController::Init() {
    const auto* tutorial = m_TutorialController.Get();
    if (!tutorial || tutorial->IsCompleted(TutorialStep::Dig)) {
        return;
    }
    // Left false when the step is already completed, which keeps OnUpdate idle from the start.
    m_IsTutorialEnabled = true;
    m_Spot.Find();
}

bool DiggingTutorialController::LooksAtTerrain() {
    Engine::RaycastHit hit;
    bool hits = false;
    // A function set in GetRaycast takes precedence over the raycast controller. With neither
    // present nothing is hit, so the step does not start.
    if (GetRaycast) {
        hits = GetRaycast(hit);
    } else if (auto* ray = m_RaycastController.Get()) {
        hits = ray->GetRaycast(hit);
    }
    // The layer is looked at only after a hit; without one, hit holds no result.
    return hits && hit.layer == kTerrainLayer;
}

void DiggingTutorialController::OnUpdate() {
    if (!m_IsTutorialEnabled) {
        return;
    }
    if (!m_TutorialStart) {
        if (!LooksAtTerrain()) {
            return;
        }
        // Set before the hint goes up, so this phase runs once: looking away from the terrain
        // afterwards does not take the hint down or restart it.
        m_TutorialStart = true;
        m_Spot.Show(kSpotX, kSpotY);
        m_Movement = Engine::Ref<Trevik::Lunvar::MovementController>(
            Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
        if (auto* tutorial = m_TutorialController.Get()) {
            tutorial->SetViewActive(TutorialStep::Dig, true);
        }
        // Digging is first checked on the next update, so showing and finishing cannot fall in the
        // same one.
        return;
    }
    const auto* movement = m_Movement.Get();
    if (!movement || !movement->WasDigging) {
        return;
    }
    // Cleared first, so the finish and the signal below happen once even if WasDigging stays true
    // on later updates.
    m_IsTutorialEnabled = false;
    m_Spot.Fade();
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Finish(TutorialStep::Dig);
    }
    if (m_EventManager) {
        // Raised after Finish, so listeners run when the step has already been handed in.
        m_EventManager->TriggerEvent<OnDigTutorialComplete>();
    }
}

} // namespace Core::Tutorial::Custom
