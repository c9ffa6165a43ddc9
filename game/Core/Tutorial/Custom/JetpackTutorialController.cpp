/*
 * Finishes the Fly step when the player uses the jetpack. Init subscribes to the jetpack signal
 * unless the step is already completed, the handler passes each use on to the tutorial controller,
 * and OnDestroy removes the subscription. No hint is shown from here.
 */
#include "Core/Tutorial/Custom/JetpackTutorialController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tutorial/TutorialController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Custom::JetpackTutorialController;

DIGSITE_TYPE(Core::Tutorial::Custom::JetpackTutorialController, "Core.Tutorial.Custom.JetpackTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000005))
    .Field("m_TutorialController", &JetpackTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_EventManager", &JetpackTutorialController::m_EventManager, Tessel::Inject{});

namespace Core::Tutorial::Custom {

using Core::Tech::Const::TutorialStep;
namespace Signals = Lunvar_Mobile::Scripts::Signals;

void JetpackTutorialController::Init() {
    const auto* tutorial = m_TutorialController.Get();
    // Without an event manager there is nothing to listen to, and m_Subscribed keeps a repeated
    // Init from adding a second handler.
    if (!tutorial || tutorial->IsCompleted(TutorialStep::Fly) || !m_EventManager || m_Subscribed) {
        return;
    }
    m_Subscribed = true;
    m_EventManager->Subscribe<Signals::OnUseJetpack>(this, [this] { OnUseJetpack(); });
}

// The subscription is kept after the first use, so Finish is called on each later use as well.
void JetpackTutorialController::OnUseJetpack() {
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Finish(TutorialStep::Fly);
    }
}

void JetpackTutorialController::OnDestroy() {
    // A controller that skipped subscribing in Init has nothing to remove, and a bus that is
    // already gone must not be called.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Lunvar_Mobile::Scripts::Signals::OnUseJetpack>(this);
    }
}

} // namespace Core::Tutorial::Custom
