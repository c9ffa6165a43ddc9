/*
 * Send only puts an event into m_Queue. Nothing leaves until Update hands that queue and the
 * injected properties controller to Flush, so the caller of Send never does the delivery itself.
 */
#include "App/Meta/MetaAnalyticsController.h"

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Common/Analytics/UserPropertiesController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Meta::MetaAnalyticsController, "Meta.MetaAnalyticsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(0))
    .Field("m_UserPropertiesController", &Meta::MetaAnalyticsController::m_UserPropertiesController,
           Tessel::Inject{});

namespace Meta {

// The empty second argument is the parameter set, as these events carry a name alone.
void MetaAnalyticsController::Send(const std::string& key) {
    m_Queue.PushEvent(key, {});
}

void MetaAnalyticsController::Update() {
    m_Queue.Flush(m_UserPropertiesController);
}

} // namespace Meta
