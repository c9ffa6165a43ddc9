#include "Common/Analytics/UserPropertiesController.h"

#include "Common/Analytics/FindOnce.h"
#include "Common/PlayerCommon/PlayerCommonController.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Prefs.h"
#include "engine/reflect/Type.h"

using Common::Analytics::UserPropertiesController;

DIGSITE_TYPE(Common::Analytics::UserPropertiesController, "Common.Analytics.UserPropertiesController")
    .Marker(Tessel::Controller());

namespace Common::Analytics {

namespace {
// This device's user id: the stored "user_id", or the installation's own id while none is stored.
std::string UserId() {
    return Engine::Prefs::HasKey("user_id") ? Engine::Prefs::GetString("user_id")
                                            : Engine::DeviceInfo::UniqueId();
}
} // namespace

UserPropertiesController::UserPropertiesController()
    : m_Properties{
          {"player_id", std::string()}, {"ad_views_counter", int32_t{0}}, {"in_app_counter", int32_t{0}}} {}

const Engine::Services::ServiceParameters& UserPropertiesController::GetUserProperties() {
    const auto* profile = FindOnce(m_PlayerCommonController);
    m_Properties[0].second = UserId();
    m_Properties[1].second = profile ? profile->ADViewsCounter() : int32_t{0};
    m_Properties[2].second = profile ? profile->GetInappCounter() : int32_t{0};
    return m_Properties;
}

} // namespace Common::Analytics
