/*
 * Reads the current network settings anew on every call and returns a copy, so a string kept by
 * the caller doesn't follow later changes.
 */
#include "libs/liveops/Runtime/OrvanConstants.h"

#include "engine/net/NetworkSettings.h"

namespace Common::OrvanLiveOps {

std::string OrvanConstants::LiveopsApi() {
    return Engine::Net::NetworkSettings::Current().liveopsApi;
}
std::string OrvanConstants::CalendarApi() {
    return Engine::Net::NetworkSettings::Current().calendarApi;
}
std::string OrvanConstants::AppName() {
    return Engine::Net::NetworkSettings::Current().liveopsAppName;
}

} // namespace Common::OrvanLiveOps
