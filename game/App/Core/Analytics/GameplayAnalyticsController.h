#pragma once
// The core scene's analytics: game signals become product-analytics events ("start_digging", "sell_ore",
// "upgrade", "new_resource", "ad_watch", ...), queued and sent at most 100 a frame; a completed purchase
// sends its revenue events at once, ahead of any that wait. A scene component driven by the core scene's
// lifecycle; events still queued when the scene ends go with it.
#include <string>

#include "Common/Analytics/AnalyticsQueue.h"
#include "Core/Tech/Lifecycle/Interfaces/ISubscribable.h"
#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Common::Analytics {
class AnalyticsController;
class UserPropertiesController;
} // namespace Common::Analytics
namespace Common::Purchaser {
struct InappInfo;
class Purchaser;
} // namespace Common::Purchaser
namespace Common::Advertisement {
class AdsController;
struct RevenueEvent;
} // namespace Common::Advertisement
namespace Core::Ore {
class OreConfigController;
}
namespace Core::Ads {
class GameAdsController;
}

namespace Core::Analytics {

class GameplayAnalyticsController final : public Engine::Component,
                                          public Core::Tech::Lifecycle::Interfaces::ISubscribable,
                                          public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    static constexpr const char* kPurchaseReason = "GameplayAnalytics";

    void OnSubscribe() override;
    void OnUnsubscribe() override;
    void OnUpdate() override;

    // Queues the event `name` with its parameters in order.
    void Send(const std::string& name, const Engine::Services::ServiceParameters& parameters);
    void SendEmpty(const std::string& name) { Send(name, {}); }
    [[nodiscard]] size_t QueuedCount() const { return m_Queue.Count(); }

    // A completed purchase: its revenue events go at once.
    void OnPurchaseProcessed(const std::string& productId, const Common::Purchaser::InappInfo& info);
    // A shown ad's revenue ("Rewarded" or "Interstitial"): queued for the ad-revenue report.
    void OnAdRevenue(const std::string& adFormat, const std::string& placement, const std::string& adUnitId,
                     const std::string& networkName, double revenue, const std::string& countryCode);

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    Common::Analytics::UserPropertiesController* m_UserPropertiesController = nullptr;
    Core::Ore::OreConfigController* m_OreConfigController = nullptr;
    // Found when first needed (FindOnce.h): a scene may lack either.
    Engine::Ref<Common::Analytics::AnalyticsController> m_AnalyticsController;
    Engine::Ref<Core::Ads::GameAdsController> m_GameAdsController;
    Engine::Ref<Common::Purchaser::Purchaser> m_Purchaser;
    Engine::Ref<Common::Advertisement::AdsController> m_AdsController;

private:
    void SubscribeServices();
    void SubscribeBus();
    void OnRevenue(const Common::Advertisement::RevenueEvent& event);
    void OnBuyComplete(const std::string& key);
    void OnNewOreDiscovered(int32_t id);

    Common::Analytics::AnalyticsQueue m_Queue;
    Engine::ScopedConnection m_OnPurchaseProcessed;
    Engine::ScopedConnection m_RewardedRevenue;
    Engine::ScopedConnection m_InterstitialRevenue;
    Engine::ScopedConnection m_OnAdWatch;
    bool m_Subscribed = false;
};

} // namespace Core::Analytics
