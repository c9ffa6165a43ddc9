// Automation commands that read the live-ops state of the running game.
#include "Common/OrvanLiveOps/OrvanCalendarController.h"
#include "Common/OrvanLiveOps/OrvanLiveOpsController.h"
#include "engine/core/Automation.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"

namespace Common::OrvanLiveOps {

namespace {

// Returns the first match, or null when no object of the type is found; callers must test for
// null.
template <typename T> T* FindController() {
    for (T* found : Engine::FindObjectsOfType<T>()) {
        return found;
    }
    return nullptr;
}

// liveops-param KEY: "liveops param KEY: REASON VALUE" with the value as JSON.
Engine::CommandResult LiveopsParam(const std::vector<std::string>& args, Engine::ScriptRunner&) {
    if (args.size() != 1) {
        return Engine::CommandResult::UsageOf("liveops-param");
    }
    auto* controller = FindController<OrvanLiveOpsController>();
    // The container is tested as well, since a controller can be found while its container is not
    // set.
    if (!controller || !controller->m_OrvanLiveOpsContainer) {
        return Engine::CommandResult::Fail("liveops-param: no live-ops controller");
    }
    const auto result = controller->m_OrvanLiveOpsContainer->Get<Json>(args[0]);
    // An indent of -1 keeps the JSON on one line, and the replace handler substitutes invalid
    // UTF-8 where the default would throw. A parameter that does not exist prints as "null", the
    // same text as a stored JSON null.
    const std::string value =
        result.IsExist ? result.Object.dump(-1, ' ', false, Json::error_handler_t::replace) : "null";
    Engine::Debug::Log("liveops param " + Engine::Files::Printable(args[0]) + ": " +
                       std::string(ToString(result.Reason)) + " " + Engine::Files::Printable(value));
    return Engine::CommandResult::Ok();
}

// calendar-events KEY: "calendar events KEY: N".
Engine::CommandResult CalendarEvents(const std::vector<std::string>& args, Engine::ScriptRunner&) {
    if (args.size() != 1) {
        return Engine::CommandResult::UsageOf("calendar-events");
    }
    const auto* controller = FindController<OrvanCalendarController>();
    if (!controller) {
        return Engine::CommandResult::Fail("calendar-events: no calendar controller");
    }
    const auto events = controller->GetEventByKey(args[0]);
    // A key without a result counts as 0, so the line reads the same for an unknown key and for an
    // empty list.
    Engine::Debug::Log("calendar events " + Engine::Files::Printable(args[0]) + ": " +
                       std::to_string(events.IsExist() ? events.Object().size() : 0));
    return Engine::CommandResult::Ok();
}

// The constant exists for its initializer, which registers both commands during static
// initialization.
const bool g_Registered = [] {
    Engine::Automation::Register("liveops-param", "liveops-param KEY", LiveopsParam);
    Engine::Automation::Register("calendar-events", "calendar-events KEY", CalendarEvents);
    return true;
}();

} // namespace

} // namespace Common::OrvanLiveOps
