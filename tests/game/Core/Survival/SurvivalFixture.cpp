/*
 * Builds a playable survival scene for tests and records what happens in it. The constructor loads
 * the scene from inline JSON, runs one frame, then hands each controller the addresses of the
 * fixture's bus, saves and data, so scene and test work on the same records. Start must follow
 * before health or battery is used, since it fills their saves and initialises them. Tests then
 * act through the bus, the controllers or the deathbed buttons, and read the results from the
 * event list and the log. The translation manager is shared static state, loaded on construction
 * and reset on destruction.
 */
#include "SurvivalFixture.h"

#include <gtest/gtest.h>

#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Health/Signals/HealthSignals.h"
#include "Core/PlayerDead/DeathbedAdsWindow.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/core/Paths.h"
#include "engine/ui/Button.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace Testing {

// Begins with a reset so that tables left by an earlier test don't mix with these. Callers reset
// the manager again when they are done.
void LoadShippedTranslations() {
    // The shipped tables, as the start scene loads them, on an English device.
    using TarnPlugins::Localization::TranslationManager;
    TranslationManager::Reset();
    TranslationManager::SetSystemLanguage(TarnPlugins::Localization::SystemLanguage::English);
    const auto languages = Engine::Paths::ReadContent("Localization/config.json");
    const auto table = Engine::Paths::ReadContent("Localization/general.csv");
    // Both files are needed. If either can't be read, the manager stays without tables and nothing
    // is reported here, so the trouble shows up later as failed lookups.
    if (languages && table) {
        TranslationManager::Initialize(nullptr, TranslationManager::GetOrCreateTranslationConfig(*languages));
        // The name given here is the one lookups must pass, as in Translate(key, "general", text).
        TranslationManager::AddFile(*table, "general");
    }
}

SurvivalFixture::SurvivalFixture() {
    bus.Init();
    LoadShippedTranslations();
    // Rewarded ads pay out by default. The setting is in place before the scene loads and before
    // the ad service is started below.
    SetAdsWatched(true);
    // The fixture keeps ownership; the UI controller is given only the raw pointer.
    loader = std::make_unique<ResourceManager::AssetLoader>(
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>());
    // The ad service object is spliced in between two literals, which carry the commas around it.
    // The object names must match the Find calls below, whose results are used without a null
    // check.
    app.LoadScene("Core", std::string(R"({"objects":[
      {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
      {"name":"Ads","components":[{"type":"Core.Ads.GameAdsController"}]},
      )" + std::string(Testing::kAdServiceObject) +
                                      R"(,
      {"name":"UI","components":[{"type":"Core.Tech.UI.UIController"}]},
      {"name":"Dead","components":[{"type":"Core.PlayerDead.PlayerDeadController"}]},
      {"name":"Stand","components":[{"type":"Core.Health.Data.Events.BuyInteractiveObject","fields":{"m_Key":"health"}}]},
      {"name":"Health","components":[{"type":"Core.Health.HealthController"}]},
      {"name":"Battery","components":[{"type":"Core.Battery.BatteryController"}]}]})"));
    // This frame runs before any reference below is set, so the controllers pass through it
    // unwired.
    app.Frames(1);
    gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
    gold->m_EventManager = &bus;
    gold->m_GoldCurrencyData = &goldData;
    auto* ui = app.Find("UI")->GetComponent<Core::Tech::UI::UIController>();
    ui->SetAssetLoader(loader.get());
    auto* ads = app.Find("Ads")->GetComponent<Core::Ads::GameAdsController>();
    Testing::StartAdService(app, ads, adBalance);
    dead = app.Find("Dead")->GetComponent<Core::PlayerDead::PlayerDeadController>();
    dead->m_EventManager = &bus;
    dead->m_UIController = ui;
    dead->m_GameAdsController = ads;
    stand = app.Find("Stand")->GetComponent<Core::Health::Data::Events::BuyInteractiveObject>();
    health = app.Find("Health")->GetComponent<Core::Health::HealthController>();
    // Fixed numbers instead of the shipped config, so expectations in tests don't move when the
    // game is rebalanced.
    health->m_Config = Core::Health::Data::HealthConfig{5, 10, 15, 10, 15, 30, 30};
    health->m_EventManager = &bus;
    health->m_Save = &healthSave;
    health->m_GameAdsController = ads;
    health->m_GoldCurrencyController = gold;
    health->m_PlayerDeadController = dead;
    battery = app.Find("Battery")->GetComponent<Core::Battery::BatteryController>();
    Core::Battery::Data::BatteryMainConfig config;
    // One level with one option record of 100, which makes the charge of 100 set in Start a full
    // battery.
    config.upgrade.levels.resize(1);
    config.options = {{100}};
    // The upgrade controller is a plain member, not a scene component. It gets the same config and
    // the same save record as the battery, so the two can't disagree about level or charge.
    batteryUpgrade.m_Config = config;
    batteryUpgrade.m_Save = &batterySave;
    battery->m_Config = config;
    battery->m_EventManager = &bus;
    battery->m_Upgrade = &batteryUpgrade;
    battery->m_GoldCurrencyController = gold;
    battery->m_GameAdsController = ads;
    battery->m_PlayerDeadController = dead;
    battery->m_Save = &batterySave;
    // The member's address serves as the subscriber identity for all the subscriptions below.
    const TemplateEvents::Listener me(&m_Listener);
    bus.Subscribe<Core::PlayerDead::OnDeathbed, bool>(
        me, [this](const bool& open) { events.push_back(open ? "deathbed:1" : "deathbed:0"); });
    bus.Subscribe<Core::PlayerDead::OnPlayerDead>(me, [this] { events.push_back("dead"); });
    bus.Subscribe<Core::Health::OnDamage>(me, [this] { events.push_back("damage"); });
    bus.Subscribe<Core::Health::Data::Events::OnBuyComplete, std::string>(
        me, [this](const std::string& key) { events.push_back("complete:" + key); });
    // Runs after the wiring and the subscriptions, so events raised from here on are recorded.
    // Health and battery are left for Start, because their saves have no starting values yet.
    dead->Init();
}

SurvivalFixture::~SurvivalFixture() {
    TarnPlugins::Localization::TranslationManager::Reset();
}

// The values go in before the Init calls, which start from them. Events and log are cleared last,
// so a test sees only what happens after the start and not what initialisation caused.
void SurvivalFixture::Start(int32_t value, int64_t coins) {
    healthSave.health = value;
    goldData.m_Value = coins;
    batterySave.current_value = 100;
    health->Init();
    battery->Init();
    events.clear();
    app.log().Clear();
}

// Builds the whole settings text anew on each call; the outcome entry is the part that depends on
// the argument.
void SurvivalFixture::SetAdsWatched(bool watched) {
    // Ads end at the next frame, paid out or closed early.
    app.AddContent("Services/AdsSdk.json",
                   Testing::AdsSdkSettings(watched ? R"("rewarded.outcome": "reward")"
                                                   : R"("rewarded.outcome": "close_early")"));
}

// Every name other than "Dead" selects the rewarded-ads button. The handler is invoked directly,
// without pointer input. A failed assertion leaves this function only, so the calling test goes on
// with the failure recorded.
void SurvivalFixture::Click(const std::string& button) {
    auto* window = dead->Window();
    ASSERT_NE(window, nullptr);
    auto* b = button == "Dead" ? window->m_DeadButton.Get() : window->m_RewardAdsButton.Get();
    ASSERT_NE(b, nullptr);
    b->onClick().Invoke();
}

// Returns copies in log order, errors only. As Start clears the log, the list covers the time
// since the last Start.
std::vector<std::string> SurvivalFixture::Errors() const {
    std::vector<std::string> out;
    for (const auto& m : app.log().Messages()) {
        if (m.type == Engine::LogType::Error) {
            out.push_back(m.message);
        }
    }
    return out;
}

} // namespace Testing
