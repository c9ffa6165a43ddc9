/*
 * Registers the endpoint interface and its implementation for reflection, and fills in the two
 * addresses that come from settings.
 */
#include "Common/WebRequests/ServerApiConstants.h"

#include "engine/net/NetworkSettings.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::WebRequests::IServerApiConstants, "Common.WebRequests.IServerApiConstants")
    .Module("Common");
DIGSITE_TYPE(Common::WebRequests::ServerApiConstants, "Common.WebRequests.ServerApiConstants")
    .Module("Common")
    .Implements<Common::WebRequests::IServerApiConstants>();

namespace Common::WebRequests {

ServerApiConstants::ServerApiConstants() {
    // Both values are copied once, here; an existing object keeps them if the settings change
    // later.
    const Engine::Net::NetworkSettings& settings = Engine::Net::NetworkSettings::Current();
    m_Url = settings.gameServerUrl;
    m_DeleteSave = "/data/" + settings.deleteSaveSegment;
}

} // namespace Common::WebRequests
