/*
 * Finishes the Garage step the first time the trigger on the step's view reports an entry. Init
 * goes from the tutorial controller to the view and its TutorialTrigger and connects OnEnter,
 * which finishes the step and drops the connection.
 */
#include "Core/Tutorial/Custom/GarageTutorialController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tutorial/TutorialController.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Custom::GarageTutorialController;

DIGSITE_TYPE(Core::Tutorial::Custom::GarageTutorialController, "Core.Tutorial.Custom.GarageTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000001))
    .Field("m_TutorialController", &GarageTutorialController::m_TutorialController, Tessel::Inject{});

namespace Core::Tutorial::Custom {

using Core::Tech::Const::TutorialStep;

void GarageTutorialController::Init() {
    const auto* tutorial = m_TutorialController.Get();
    if (!tutorial || tutorial->IsCompleted(TutorialStep::Garage)) {
        return;
    }
    View::TutorialView* view = tutorial->GetView(TutorialStep::Garage);
    // A missing view and a view without a trigger end in the same error; the step then stays open,
    // since nothing else here finishes it.
    auto* trigger = view ? view->gameObject().GetComponent<View::TutorialTrigger>() : nullptr;
    if (!trigger) {
        Engine::Debug::LogError("[GarageTutorialController] no TutorialTrigger on the garage view");
        return;
    }
    // The connection is kept in a member because the callback captures this; OnDestroy drops it if
    // the player has not entered by then.
    m_Enter = trigger->Enter.Connect([this] { OnEnter(); });
}

void GarageTutorialController::OnEnter() {
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Finish(TutorialStep::Garage);
    }
    // Further entries are ignored from here on, so walking in and out does not finish the step
    // again.
    m_Enter.Disconnect();
}

} // namespace Core::Tutorial::Custom
