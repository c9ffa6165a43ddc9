#pragma once
// The user properties sent with the analytics events: exactly "player_id" (this device's user id),
// "ad_views_counter" and "in_app_counter" (from the player's profile), refreshed at every read. A bean of
// the global context.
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

private:
    Engine::Services::ServiceParameters m_Properties;
};

} // namespace Common::Analytics
