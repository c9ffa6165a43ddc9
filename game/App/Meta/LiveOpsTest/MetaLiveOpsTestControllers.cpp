/*
 * Two controllers that check live-ops content when the meta scene initialises and report through
 * the log. One looks once for a calendar event; the other loads a list of money references and
 * reloads it at each update signal, staying subscribed until OnDestroy. An absent dependency skips
 * its step, and Initing reports success whatever was found.
 */
#include "App/Meta/LiveOpsTest/MetaLiveOpsTestControllers.h"

#include <string>

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/OrvanLiveOps/OrvanCalendarController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

using Meta::LiveOpsTest::MetaCalendarTestController;
using Meta::LiveOpsTest::MetaLiveopsTestController;

// Both controllers register with the same stage value, 30, so nothing here puts one before the
// other, and neither uses the other's results.
DIGSITE_TYPE(Meta::LiveOpsTest::MetaCalendarTestController, "Meta.LiveOpsTest.MetaCalendarTestController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(30))
    .Field("m_OrvanCalendarController", &MetaCalendarTestController::m_OrvanCalendarController,
           Tessel::Inject{});
DIGSITE_TYPE(Meta::LiveOpsTest::MetaLiveopsTestController, "Meta.LiveOpsTest.MetaLiveopsTestController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(30))
    .Field("m_OrvanLiveOpsContainer", &MetaLiveopsTestController::m_OrvanLiveOpsContainer, Tessel::Inject{})
    .Field("m_EventManager", &MetaLiveopsTestController::m_EventManager, Tessel::Inject{});

namespace Meta::LiveOpsTest {

namespace {
constexpr const char* kParameter = "moneyrefs";
}

Korvex::OperationStatus MetaCalendarTestController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void MetaCalendarTestController::Init() {
    const auto* calendar = m_OrvanCalendarController.Get();
    // Only an event that is found writes a line, at error level; a missing event or calendar stays
    // silent.
    if (calendar && calendar->GetEventByKey(m_EventKey).IsExist()) {
        Engine::Debug::LogError(std::string(m_EventKey).append(" is active!"));
    }
}

Korvex::OperationStatus MetaLiveopsTestController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

// Returns true only when a new list has been stored. A failed read logs its reason and leaves the
// previous list in place, while a missing container returns false without a message.
bool MetaLiveopsTestController::Read() {
    if (!m_OrvanLiveOpsContainer) {
        return false;
    }
    auto result = m_OrvanLiveOpsContainer->Get<Common::Localization::Dto::ListMoneyRefDto>(kParameter);
    if (!result.IsExist) {
        Engine::Debug::LogError(std::string(Common::OrvanLiveOps::ToString(result.Reason)));
        return false;
    }
    m_ListMoneyRefDto = std::move(result.Object);
    return true;
}

void MetaLiveopsTestController::Init() {
    (void)Read();
    // The subscription does not depend on the read above, so a list that is absent at the start
    // can still arrive with a later signal. The flag keeps a repeated Init() from subscribing
    // twice.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        // The callback holds a bare this, so it must be removed before the controller is
        // destroyed.
        m_EventManager->Subscribe<Common::OrvanLiveOps::UpdateLiveopsSignal>(this,
                                                                             [this] { OnLiveopsUpdate(); });
    }
}

void MetaLiveopsTestController::OnLiveopsUpdate() {
    if (Read()) {
        Engine::Debug::Log("liveops updated!");
    }
}

void MetaLiveopsTestController::OnDestroy() {
    // The subscription is removed by the same this that registered it. Clearing the flag makes a
    // second call harmless and lets a later Init() subscribe again.
    if (m_EventManager && m_Subscribed) {
        m_EventManager->UnSubscribe<Common::OrvanLiveOps::UpdateLiveopsSignal>(this);
        m_Subscribed = false;
    }
}

} // namespace Meta::LiveOpsTest
