#pragma once
// The live-ops client's constants. The three addresses are deployment settings, read from the network
// settings ("liveops_api", "calendar_api", "liveops_app_name"); each is empty unless configured.
#include <string>

namespace Common::OrvanLiveOps {

struct OrvanConstants {
    // Seconds of game time between two parameter refreshes.
    static constexpr float UpdateTimer = 300;
    // Retries of the first parameters request.
    static constexpr int MaxTries = 3;
    // Seconds: the timeout of a first, refresh or calendar request.
    static constexpr int Timeout = 3;
    // The local cache is used only when the same app version wrote it.
    static constexpr bool UseLocalCacheOnDifferentVersions = false;

    [[nodiscard]] static std::string LiveopsApi();
    [[nodiscard]] static std::string CalendarApi();
    [[nodiscard]] static std::string AppName();
};

} // namespace Common::OrvanLiveOps
