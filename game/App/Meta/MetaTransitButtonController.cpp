/*
 * Turns a click on the start button into a scene change. Init subscribes OnClick to the button,
 * and OnClick then works through the loading object, the analytics and the scene controller,
 * testing each reference on its own so that a missing one skips just its own step.
 */
#include "App/Meta/MetaTransitButtonController.h"

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Meta::MetaTransitButtonController, "Meta.MetaTransitButtonController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(-30))
    .Field("m_CoreButton", &Meta::MetaTransitButtonController::m_CoreButton)
    .Field("m_LoadingObject", &Meta::MetaTransitButtonController::m_LoadingObject)
    .Field("m_SceneController", &Meta::MetaTransitButtonController::m_SceneController, Tessel::Inject{})
    .Field("m_MetaAnalyticsController", &Meta::MetaTransitButtonController::m_MetaAnalyticsController,
           Tessel::Inject{});

namespace Meta {

void MetaTransitButtonController::Init() {
    if (auto* button = m_CoreButton.Get()) {
        // The lambda captures this, so the subscription must not outlive the controller; m_Click
        // is the member that holds it.
        m_Click = button->onClick().AddListener([this] { OnClick(); });
    }
}

void MetaTransitButtonController::OnClick() {
    if (auto* o = m_LoadingObject.Get()) {
        o->SetActive(true);
    }
    // Send only queues the event; it goes out in an Update of the analytics controller, not here.
    if (auto* analytics = m_MetaAnalyticsController.Get()) {
        analytics->Send("ClickStart");
    }
    if (auto* scenes = m_SceneController.Get()) {
        scenes->LoadScene(Core::Scene::SceneController::CoreSceneName);
    }
}

} // namespace Meta
