/*
 * Turns game signals and service callbacks into analytics calls. OnSubscribe connects to the
 * purchaser and the ad controllers and registers on the event bus; the handlers mostly end in
 * Send, which puts an event in m_Queue, and OnUpdate flushes that queue through the
 * user-properties controller. Ad revenue takes the same queue as a deferred call, while a purchase
 * skips it and goes to the analytics controller directly. OnUnsubscribe undoes both kinds of
 * subscription, and m_Subscribed keeps the pair balanced.
 */
#include "App/Core/Analytics/GameplayAnalyticsController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/Analytics/AnalyticsController.h"
#include "Common/Analytics/FindOnce.h"
#include "Common/Analytics/IAnalyticsEventsCommon.h"
#include "Common/Analytics/UserPropertiesController.h"
#include "Common/Config/InappInfo.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/Purchaser/Purchaser.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/OreConfig.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/StartDigArrowController/StartDigArrowController.h"
#include "Core/Treasure/Signals/TreasureSignals.h"
#include "Core/Treasure/TreasureData.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/services/AdsSdk.h"

using Core::Analytics::GameplayAnalyticsController;

// Only these three pointers are injected. The four Ref members are not registered here, because
// they are looked up by FindOnce at the point of use.
DIGSITE_TYPE(Core::Analytics::GameplayAnalyticsController, "Core.Analytics.GameplayAnalyticsController")
    .Implements<Core::Tech::Lifecycle::Interfaces::ISubscribable>()
    .Implements<Core::Tech::Lifecycle::Interfaces::IUpdatable>()
    .Marker(Tessel::MonoController())
    .Field("m_EventManager", &GameplayAnalyticsController::m_EventManager, Tessel::Inject{})
    .Field("m_UserPropertiesController", &GameplayAnalyticsController::m_UserPropertiesController,
           Tessel::Inject{})
    .Field("m_OreConfigController", &GameplayAnalyticsController::m_OreConfigController, Tessel::Inject{});

namespace Core::Analytics {

namespace {
using Treasure = Core::Treasure::Data::TreasureElementConfig;
using Upgrade = Core::Upgrades::Data::Events::UpgradeEvent;
} // namespace

// A repeated call does nothing until OnUnsubscribe resets the flag; without that guard the bus
// handlers would be registered again. A service that FindOnce does not find here is left
// unconnected, and its events are not reported.
void GameplayAnalyticsController::OnSubscribe() {
    if (m_Subscribed) {
        return;
    }
    m_Subscribed = true;
    SubscribeServices();
    if (auto* ads = Common::Analytics::FindOnce(m_GameAdsController)) {
        m_OnAdWatch = ads->OnAdWatch().Connect([this](const std::string& type, const std::string& placement) {
            Send("ad_watch", {{"type", type}, {"placement", placement}});
        });
    }
    SubscribeBus();
}

// The connections are kept in members so that OnUnsubscribe can cut them; the lambdas capture this
// and must not be called after the component is gone.
void GameplayAnalyticsController::SubscribeServices() {
    if (auto* purchaser = Common::Analytics::FindOnce(m_Purchaser)) {
        m_OnPurchaseProcessed = purchaser->OnPurchaseProcessed().Connect(
            [this](const Engine::Services::StoreProduct& product, const Common::Purchaser::InappInfo& info) {
                OnPurchaseProcessed(product.id, info);
            });
    }
    // Both formats share one handler, since the event itself carries its AdFormat.
    if (auto* ads = Common::Analytics::FindOnce(m_AdsController)) {
        m_RewardedRevenue = ads->RewardedRevenue().Connect(
            [this](const Common::Advertisement::RevenueEvent& event) { OnRevenue(event); });
        m_InterstitialRevenue = ads->InterstitialRevenue().Connect(
            [this](const Common::Advertisement::RevenueEvent& event) { OnRevenue(event); });
    }
}

// The country code is read when the revenue arrives, not when the queue gets to it, so the report
// keeps the value of that moment.
void GameplayAnalyticsController::OnRevenue(const Common::Advertisement::RevenueEvent& event) {
    const auto& ad = event.AdInfo;
    OnAdRevenue(event.AdFormat, ad.Placement, ad.AdUnitId, ad.NetworkName, ad.Revenue,
                Engine::Services::AdsSdk::Instance().CountryCode());
}

// Passing this as the subscriber is what lets OnUnsubscribe remove the handlers, so a signal added
// here needs a matching UnSubscribe there. A second template argument names the payload type the
// handler receives; signals without one become events with no parameters.
void GameplayAnalyticsController::SubscribeBus() {
    auto* bus = m_EventManager;
    if (!bus) {
        return;
    }
    bus->Subscribe<Core::Ore::Data::Events::OnSellOres>(this, [this] { SendEmpty("sell_ore"); });
    bus->Subscribe<Core::PlayerDead::OnPlayerDead>(this, [this] { SendEmpty("death"); });
    bus->Subscribe<Core::Health::Data::Events::OnBuyComplete, std::string>(
        this, [this](const std::string& key) { OnBuyComplete(key); });
    bus->Subscribe<Core::Items::BombUseEvent>(this, [this] { SendEmpty("use_dynamite"); });
    bus->Subscribe<Core::Upgrades::Data::Events::OnUpgrade, Upgrade>(this, [this](const Upgrade& upgrade) {
        Send("upgrade", {{"instrument", upgrade.Instrument}, {"level", upgrade.Level}});
    });
    bus->Subscribe<Core::StartDigArrowController::OnFirstDig>(this, [this] { SendEmpty("start_digging"); });
    bus->Subscribe<Core::Ore::Data::Events::OnNewOreDiscovered, int32_t>(
        this, [this](const int32_t& id) { OnNewOreDiscovered(id); });
    bus->Subscribe<Core::Treasure::Signals::OnCollectTreasure>(this, [this] { SendEmpty("new_treasure"); });
    bus->Subscribe<Core::Locations::Signals::OnLocationChange, int32_t>(this, [this](const int32_t& id) {
        Send("new_location", {{"number", id}});
    });
    // The name sent is the localization key, not the translated title, so it does not vary with
    // the player's language. The found signal below sends the same parameter under a different
    // event name.
    bus->Subscribe<Core::BigTreasure::Signals::OnCollectBigTreasure, Treasure>(
        this, [this](const Treasure& config) {
            Send("big_object", {{"name", config.lkey_title.Key()}});
        });
    bus->Subscribe<Core::BigTreasure::Signals::OnFoundBigTreasureAnalytic, Treasure>(
        this, [this](const Treasure& config) {
            Send("big_object_found", {{"name", config.lkey_title.Key()}});
        });
}

// The service connections are cut before the bus is looked at, so they go even when the bus is
// already gone. Events still in m_Queue are left there.
void GameplayAnalyticsController::OnUnsubscribe() {
    if (!m_Subscribed) {
        return;
    }
    m_Subscribed = false;
    m_OnPurchaseProcessed.Disconnect();
    m_RewardedRevenue.Disconnect();
    m_InterstitialRevenue.Disconnect();
    m_OnAdWatch.Disconnect();
    auto* bus = m_EventManager;
    // m_EventManager is a raw pointer and cannot tell by itself whether the bus still exists, so
    // IsLive has to be asked before the first call through it.
    if (!App::Core::EventBus::IsLive(bus)) {
        return;
    }
    bus->UnSubscribe<Core::Ore::Data::Events::OnSellOres>(this);
    bus->UnSubscribe<Core::PlayerDead::OnPlayerDead>(this);
    bus->UnSubscribe<Core::Health::Data::Events::OnBuyComplete>(this);
    bus->UnSubscribe<Core::Items::BombUseEvent>(this);
    bus->UnSubscribe<Core::Upgrades::Data::Events::OnUpgrade>(this);
    bus->UnSubscribe<Core::StartDigArrowController::OnFirstDig>(this);
    bus->UnSubscribe<Core::Ore::Data::Events::OnNewOreDiscovered>(this);
    bus->UnSubscribe<Core::Treasure::Signals::OnCollectTreasure>(this);
    bus->UnSubscribe<Core::Locations::Signals::OnLocationChange>(this);
    bus->UnSubscribe<Core::BigTreasure::Signals::OnCollectBigTreasure>(this);
    bus->UnSubscribe<Core::BigTreasure::Signals::OnFoundBigTreasureAnalytic>(this);
}

// The one place where the queue is drained: without updates, events and ad revenue reports only
// pile up.
void GameplayAnalyticsController::OnUpdate() {
    m_Queue.Flush(m_UserPropertiesController);
}

void GameplayAnalyticsController::Send(const std::string& name,
                                       const Engine::Services::ServiceParameters& parameters) {
    m_Queue.PushEvent(name, parameters);
}

// Maps the key of the bought item to an event name; a key not listed here sends nothing.
void GameplayAnalyticsController::OnBuyComplete(const std::string& key) {
    if (key == "battery") {
        SendEmpty("refill_battery");
    } else if (key == "health") {
        SendEmpty("refill_health");
    } else if (key == "bomb") {
        SendEmpty("buy_dynamite");
    }
    // "ads": a refill paid by an ad, which "ad_watch" reports.
}

// An event needs the ore's config for its localization key, so a missing config controller or an
// unknown id sends nothing.
void GameplayAnalyticsController::OnNewOreDiscovered(int32_t id) {
    const Core::Ore::Data::OreConfig* ore = m_OreConfigController ? m_OreConfigController->Find(id) : nullptr;
    if (ore) {
        Send("new_resource", {{"type", ore->view.localization_key.Key()}});
    }
}

// Calls the analytics service directly instead of going through Send, so it does not wait for
// OnUpdate. With no analytics controller, or one without a Common() interface, the purchase is not
// reported from here.
void GameplayAnalyticsController::OnPurchaseProcessed(const std::string& productId,
                                                      const Common::Purchaser::InappInfo& info) {
    auto* analytics = Common::Analytics::FindOnce(m_AnalyticsController);
    if (auto* common = analytics ? analytics->Common() : nullptr) {
        common->SendEventInapp(productId, info, kPurchaseReason, false);
    }
}

void GameplayAnalyticsController::OnAdRevenue(const std::string& adFormat, const std::string& placement,
                                              const std::string& adUnitId, const std::string& networkName,
                                              double revenue, const std::string& countryCode) {
    // The queued call runs later, so it holds copies of the strings and a Ref instead of a bare
    // this, which could dangle by then. The log line is written even if the controller or the
    // analytics service turns out to be missing.
    m_Queue.Push([self = Engine::Ref<GameplayAnalyticsController>(this), adFormat, placement, adUnitId,
                  networkName, revenue, countryCode] {
        Engine::Debug::Log("Analytics >>> ad revenue " + adFormat + " " + placement + " " + adUnitId + " " +
                           countryCode + " " + networkName + " " + Engine::Services::ToText(revenue) +
                           " USD");
        auto* controller = self.Get();
        auto* analytics =
            controller ? Common::Analytics::FindOnce(controller->m_AnalyticsController) : nullptr;
        // The country code goes before the network name here, the reverse of this method's own
        // parameters; both are strings, so the compiler would not notice a swap. The last argument
        // is true for "Interstitial" and false for "Rewarded".
        if (auto* common = analytics ? analytics->Common() : nullptr) {
            common->SendReportRevenue(adFormat, placement, adUnitId, countryCode, networkName, revenue, "USD",
                                      adFormat == "Interstitial");
        }
    });
}

} // namespace Core::Analytics
