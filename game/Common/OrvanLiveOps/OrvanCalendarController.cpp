/*
 * Sends the calendar request while the start scene initialises and turns the asynchronous reply
 * into a lookup by event key. Initing runs Init, which builds the service and sends; the
 * completion fills m_CalendarEvents, and GetEventByKey reads only that map. A caller that comes
 * before the reply gets a Fail, the same answer as for an unknown key.
 */
#include "Common/OrvanLiveOps/OrvanCalendarController.h"

#include "App/Core/SceneManagers/StartScene/Phases/LiveOpsLoadPhase.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/OrvanConstants.h"
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"

DIGSITE_TYPE(Common::OrvanLiveOps::OrvanCalendarController, "Common.OrvanLiveOps.OrvanCalendarController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::LiveOpsLoadPhase>(40))
    .Marker(Korvex::IgnoreOtherStages{});

namespace Common::OrvanLiveOps {

Korvex::OperationStatus OrvanCalendarController::Initing() {
    Init();
    // Success means that the request was started, not answered; nothing here waits for the reply.
    return Korvex::OperationStatus::Success();
}

void OrvanCalendarController::Init() {
    Engine::DontDestroyOnLoad(&gameObject());
    auto web = std::make_shared<OrvanWebManager>(std::make_shared<LiveOpsJsonSerializer>());
    m_OrvanCalendarMainService = std::make_unique<OrvanCalendarMainService>(
        std::make_unique<DefaultCalendarBuilder>(OrvanConstants::CalendarApi()), false, std::move(web));
    // The service and its transport die with this controller, and a reply that comes later calls nothing.
    m_OrvanCalendarMainService->SendRequest(
        [this](bool success, CalendarResponse reply) { OnCalendarComplete(success, std::move(reply)); }, 0,
        OrvanConstants::Timeout);
}

Common::Utils::Result<std::vector<EventsDataResponseDto>>
OrvanCalendarController::GetEventByKey(const std::string& key) const {
    // A key enters the map only together with its first event, so a Success holds at least one
    // event.
    const auto it = m_CalendarEvents.find(key);
    if (it == m_CalendarEvents.end()) {
        return Common::Utils::Result<std::vector<EventsDataResponseDto>>::Fail();
    }
    return Common::Utils::Result<std::vector<EventsDataResponseDto>>::Success(it->second);
}

void OrvanCalendarController::OnCalendarComplete(bool success, CalendarResponse reply) {
    // A successful request whose body gave no object or no data is treated like a failed one, and
    // nothing is filed.
    if (!success || !reply.Object() || !reply.Object()->Data()) {
        return;
    }
    for (const EventsDataResponseDto& event : *reply.Object()->Data()) {
        if (!event.HasEventKey()) {
            Engine::Debug::LogError("calendar event " + std::to_string(event.EventId()) +
                                    " has no event_key, skipped");
            continue;
        }
        // The list is made at a key's first event: keys a, b, a give a the first and third events
        // and b the second. Events are appended, so filing the same reply twice would double them.
        m_CalendarEvents[event.EventKey()].push_back(event);
    }
}

void OrvanCalendarController::OnDestroy() {
    // The completion holds a bare pointer to this controller, so the service must not outlive it.
    m_OrvanCalendarMainService.reset();
}

} // namespace Common::OrvanLiveOps
