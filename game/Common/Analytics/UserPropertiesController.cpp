/*
 * Supplies the user properties by overwriting three fixed slots of one stored list at each read
 * and returning a reference to it, so a caller that needs the values to stay must copy them.
 */
#include "Common/Analytics/UserPropertiesController.h"

#include "Common/Analytics/FindOnce.h"
#include "Common/PlayerCommon/PlayerCommonController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/reflect/Type.h"

using Common::Analytics::UserPropertiesController;

DIGSITE_TYPE(Common::Analytics::UserPropertiesController, "Common.Analytics.UserPropertiesController")
    .Marker(Tessel::Controller())
    .Field("m_UserIdControllers", &UserPropertiesController::m_UserIdControllers, Tessel::Inject{});

namespace Common::Analytics {

// The order matters: GetUserProperties writes the values by index 0, 1 and 2, not by key.
UserPropertiesController::UserPropertiesController()
    : m_Properties{
          {"player_id", std::string()}, {"ad_views_counter", int32_t{0}}, {"in_app_counter", int32_t{0}}} {}

std::string UserPropertiesController::UserId() {
    auto* controller = m_UserIdControllers.empty() ? nullptr : m_UserIdControllers.front();
    return controller ? controller->GetUserId() : m_OwnUserIdController.GetUserId();
}

const Engine::Services::ServiceParameters& UserPropertiesController::GetUserProperties() {
    const auto* profile = FindOnce(m_PlayerCommonController);
    m_Properties[0].second = UserId();
    // Without a profile in the scene both counters are sent as 0.
    m_Properties[1].second = profile ? profile->ADViewsCounter() : int32_t{0};
    m_Properties[2].second = profile ? profile->GetInappCounter() : int32_t{0};
    return m_Properties;
}

} // namespace Common::Analytics
