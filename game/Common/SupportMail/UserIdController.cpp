/*
 * Supplies the user id and the player id, both backed by preferences under separate keys. The user
 * id depends on the platform, since Android neither reads nor writes the stored value, while the
 * player id also has an in-memory copy that takes precedence over the preferences.
 */
#include "Common/SupportMail/UserIdController.h"

#include "Common/WebRequests/SecretFields.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::SupportMail::IUserIdController, "Common.SupportMail.IUserIdController").Module("Common");
DIGSITE_TYPE(Common::SupportMail::IPlayerIdController, "Common.SupportMail.IPlayerIdController")
    .Module("Common");
DIGSITE_TYPE(Common::SupportMail::UserIdController, "Common.SupportMail.UserIdController")
    .Module("Common")
    .Implements<Common::SupportMail::IUserIdController>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Common::SupportMail::PlayerIdController, "Common.SupportMail.PlayerIdController")
    .Module("Common")
    .Implements<Common::SupportMail::IPlayerIdController>()
    .Marker(Tessel::Controller());

namespace Common::SupportMail {

// A non-empty m_Platform overrides the platform reported by the engine; the comparison is exact
// and case-sensitive.
bool UserIdController::IsAndroid() const {
    return (m_Platform.empty() ? Engine::Application::platform() : m_Platform) == "Android";
}

std::string UserIdController::GetUserId() {
    // Tests for the key, not for its content, so a stored empty string is returned as it is.
    if (IsAndroid() || !Engine::Prefs::HasKey(m_UserIdKey)) {
        return Engine::DeviceInfo::UniqueId();
    }
    return Engine::Prefs::GetString(m_UserIdKey);
}

void UserIdController::SetUserId(const std::string& value) {
    Engine::Debug::Log(
        "USER PROFILE LOG: Set user id: " + Common::WebRequests::SecretFields::MaskValue(value) + ";");
    if (IsAndroid()) {
        return;
    }
    Engine::Prefs::SetString(m_UserIdKey, value);
    (void)Engine::Prefs::Save();
}

std::string PlayerIdController::GetPlayerId() {
    // An empty m_PlayerId means nothing is held in memory. After SetPlayerId("") the read
    // therefore goes to the preferences, which were given the same empty text.
    if (!m_PlayerId.empty()) {
        return m_PlayerId;
    }
    return Engine::Prefs::GetString(m_PlayerIdKey, "");
}

void PlayerIdController::SetPlayerId(const std::string& value) {
    Engine::Prefs::SetString(m_PlayerIdKey, value);
    (void)Engine::Prefs::Save();
    // The outcome of the save is ignored, so this run uses the new id either way.
    m_PlayerId = value;
}

} // namespace Common::SupportMail
