/*
 * Journals the start, then queues the completion without delay; at that later frame start it is
 * journalled first and then handed to the callback, if there is one.
 */
#include "engine/services/SocialSdk.h"

namespace Engine::Services {

SocialSdk::SocialSdk() : StandIn("SocialSdk", "AnalyticsSdk.json") {}

SocialSdk& SocialSdk::Instance() {
    static SocialSdk sdk;
    return sdk;
}

void SocialSdk::Initialize(std::function<void()> onInitialized) {
    Record("Initialize");
    ServiceCallbacks::AfterSeconds(0, [this, callback = std::move(onInitialized)] {
        Record("OnInitialized");
        if (callback) {
            callback();
        }
    });
}

} // namespace Engine::Services
