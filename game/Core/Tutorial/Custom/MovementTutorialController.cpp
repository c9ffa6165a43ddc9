/*
 * Runs the movement step from its start to its completion. Init opens the step unless the record
 * already holds it: it shows the step's view, the dark overlay and the joystick. OnUpdate then
 * waits for movement, starts the overlay's fade, counts the remaining time down, and finally
 * finishes the step and announces it on the event bus. TutorialController::Init has to run
 * earlier, because the record and the views used here are filled there.
 */
#include "Core/Tutorial/Custom/MovementTutorialController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tutorial/Custom/TutorialSignals.h"
#include "Core/Tutorial/TutorialController.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/RectTransform.h"

using Core::Tutorial::Custom::MovementTutorialController;

DIGSITE_TYPE(Core::Tutorial::Custom::MovementTutorialController, "Core.Tutorial.Custom.MovementTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000001))
    .Field("m_TutorialController", &MovementTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_MainWindowController", &MovementTutorialController::m_MainWindowController, Tessel::Inject{})
    .Field("m_EventManager", &MovementTutorialController::m_EventManager, Tessel::Inject{});

namespace Core::Tutorial::Custom {

using Core::Tech::Const::TutorialStep;

void MovementTutorialController::Init() {
    auto* tutorial = m_TutorialController.Get();
    // Leaving here keeps m_IsTutorialEnabled false, so OnUpdate stays idle for a step that is
    // already done.
    if (!tutorial || tutorial->IsCompleted(TutorialStep::Move)) {
        return;
    }
    m_IsTutorialEnabled = true;
    // The overlay must be looked up before Show, which does nothing while its reference is empty.
    m_Spot.Find();
    m_Movement = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    tutorial->SetViewActive(TutorialStep::Move, true);
    m_Spot.Show(kSpotX, kSpotY);
    auto* hud = m_MainWindowController.Get();
    if (auto* joystick = hud ? hud->GetJoystick() : nullptr) {
        joystick->gameObject().SetActive(true);
    }
}

void MovementTutorialController::OnUpdate() {
    const auto* movement = m_Movement.Get();
    if (!m_IsTutorialEnabled || !movement || !movement->WasMoving) {
        return;
    }
    // The flag lets the fade start once; calling Fade on every moving frame would keep restarting
    // its animation.
    if (m_IsActiveFade) {
        m_IsActiveFade = false;
        m_Spot.Fade();
    }
    // Time is taken off only on frames that pass the WasMoving check above. With 0.01 left, a
    // frame of 0.016 gives -0.006 and the step ends; a result of exactly 0 waits for one more
    // frame.
    m_TimeToRemove -= Engine::Time::deltaTime();
    if (m_TimeToRemove >= 0) {
        return;
    }
    // Cleared before the step is finished, so later updates cannot finish or announce it again.
    m_IsTutorialEnabled = false;
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Finish(TutorialStep::Move);
    }
    // Triggered after Finish, so the step is already in the record when listeners hear of it.
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnMoveTutorialComplete>();
    }
}

} // namespace Core::Tutorial::Custom
