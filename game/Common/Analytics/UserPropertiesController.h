#pragma once
// The user properties sent with the analytics events: exactly "player_id" (this device's user id, as the
// user-id controller gives it), "ad_views_counter" and "in_app_counter" (from the player's profile),
// refreshed at every read. A bean of the global context.
#include <vector>

#include "Common/SupportMail/UserIdController.h"
#include "engine/core/Ref.h"
#include "engine/services/ServiceValue.h"

namespace Common::PlayerCommon {
class PlayerCommonController;
}

namespace Common::Analytics {

class UserPropertiesController {
public:
    UserPropertiesController();

    // Refreshes the three values and returns the map, the same object every time.
    const Engine::Services::ServiceParameters& GetUserProperties();

    // The start scene's profile, found when first needed (FindOnce.h).
    Engine::Ref<Common::PlayerCommon::PlayerCommonController> m_PlayerCommonController;
    // The context's user-id controller (injected; none in a context that lacks it, which then reads the
    // id by the same rule through its own).
    std::vector<Common::SupportMail::IUserIdController*> m_UserIdControllers;

private:
    [[nodiscard]] std::string UserId();

    Common::SupportMail::UserIdController m_OwnUserIdController;
    Engine::Services::ServiceParameters m_Properties;
};

} // namespace Common::Analytics
