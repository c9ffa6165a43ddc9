/*
 * Drives the battery through drains, purchases, ad refills, upgrades and changes of location in a
 * small scene without a window. The fixture wires the controllers by hand to one event bus, one
 * save and one gold store, so a change made through one of them reaches the others. Start puts a
 * charge, a gold amount and a level in place, and each test then acts by a direct call or a bus
 * event. Results are read from the charge, the gold, the stand's price text and the signals
 * recorded from the bus. A last group checks which configurations are accepted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Battery/BatteryController.h"
#include "Core/Battery/Signals/BatterySignals.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/PlayerDead/PlayerDeadController.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "HeadlessApp.h"

namespace {

using Core::Battery::BatteryController;
using Core::Health::Data::Events::BuyInteractiveObject;
using namespace Core::Battery::Signals;

class BatteryTest : public ::testing::Test {
protected:
    BatteryTest() {
        bus.Init();
        app.LoadScene("Core", R"({"objects":[
          {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
          {"name":"Dead","components":[{"type":"Core.PlayerDead.PlayerDeadController"}]},
          {"name":"Stand","components":[{"type":"Core.Health.Data.Events.BuyInteractiveObject",
             "fields":{"m_Key":"battery"}}]},
          {"name":"Battery","components":[{"type":"Core.Battery.BatteryController"}]}]})");
        gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
        gold->m_EventManager = &bus;
        gold->m_GoldCurrencyData = &goldData;
        dead = app.Find("Dead")->GetComponent<Core::PlayerDead::PlayerDeadController>();
        dead->m_EventManager = &bus;
        stand = app.Find("Stand")->GetComponent<BuyInteractiveObject>();
        battery = app.Find("Battery")->GetComponent<BatteryController>();
        Core::Battery::Data::BatteryMainConfig config;
        // Three levels with capacities 100, 200 and 300, counted from level 0. An ad gives a
        // quarter of the capacity: 25 at level 0 and 50 at level 1.
        config.upgrade.levels.resize(3);
        config.options = {{100}, {200}, {300}};
        config.restore_by_ads_percent = 0.25f;
        upgrade.m_Config = config;
        // The upgrade controller and the battery share this save, so a level raised by one is the
        // level the other reads.
        upgrade.m_Save = &save;
        battery->m_Config = config;
        battery->m_EventManager = &bus;
        battery->m_Upgrade = &upgrade;
        battery->m_GoldCurrencyController = gold;
        battery->m_PlayerDeadController = dead;
        battery->m_Save = &save;
        // The address of the member serves as the identity of the subscriber; its value is not
        // used.
        const TemplateEvents::Listener me(&listener);
        bus.Subscribe<OnBatteryLowValue, bool>(me, [this](const bool& v) { low.push_back(v); });
        bus.Subscribe<OnBatteryCriticalValue, bool>(me, [this](const bool& v) { critical.push_back(v); });
        bus.Subscribe<Core::Health::Data::Events::OnBuyComplete, std::string>(
            me, [this](const std::string& k) { completes.push_back(k); });
        bus.Subscribe<Core::PlayerDead::OnPlayerDead>(me, [this] { ++deaths; });
    }
    // The save and the gold have to be filled in before Init, which works from them. Signals
    // raised by Init itself are then dropped, so the lists hold just what the test causes. The
    // completed purchases and the deaths are not cleared and add up over a test.
    void Start(float value, int64_t coins, int level = 0) {
        save.current_level = level;
        save.current_value = value;
        goldData.m_Value = coins;
        battery->Init();
        low.clear();
        critical.clear();
    }

    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    Core::PlayerDead::PlayerDeadController* dead = nullptr;
    BuyInteractiveObject* stand = nullptr;
    BatteryController* battery = nullptr;
    Core::Battery::BatteryUpgradeController upgrade;
    Core::Battery::Data::BatterySave save;
    int listener = 0;
    std::vector<bool> low, critical;
    std::vector<std::string> completes;
    int deaths = 0;
};

TEST_F(BatteryTest, FirstLaunchFillsTheBattery) {
    save.WhenCreateNewData();
    Start(0, 0);
    // Start wrote a charge of 0, so a full 100 can come only from the first-launch fill.
    EXPECT_FLOAT_EQ(battery->Value(), 100);
    // The flag is used up, so a later Init keeps the saved charge and does not fill the battery
    // again.
    EXPECT_FALSE(save.is_first_launch);
}

TEST_F(BatteryTest, DrainsRaiseTheWarningOrTheCriticalSignal) {
    struct Case {
        float start, drain;
        bool ok;
        std::vector<bool> low, critical;
    };
    // The charge left after the drain decides the signal: above 30 there is none, from 30 down the
    // low one, from 10 down the critical one alone. A drain of 0 still reports, as 30 - 0 shows,
    // and a drain to exactly 0, as in 5 - 5, is accepted.
    const std::vector<Case> cases = {
        {50, 10, true, {}, {}},       {30, 0, true, {true}, {}},     {31, 1, true, {true}, {}},
        {10, 0, true, {}, {true}},    {12, 2, true, {}, {true}},     {5, 5, true, {}, {true}},
    };
    for (const auto& c : cases) {
        Start(c.start, 100);
        EXPECT_EQ(battery->TryDecreaseValue(c.drain), c.ok) << c.start << " - " << c.drain;
        EXPECT_EQ(low, c.low) << c.start << " - " << c.drain;
        EXPECT_EQ(critical, c.critical) << c.start << " - " << c.drain;
    }
}

TEST_F(BatteryTest, ADrainPastEmptyOpensTheDeathbedAndDeathLeavesThirtyPerCent) {
    Start(5, 100);
    EXPECT_TRUE(battery->TryDecreaseValue(5));
    EXPECT_FLOAT_EQ(battery->Value(), 0);
    // Nothing is left to take 0.5 from, so the drain is refused and the deathbed opens. The death
    // that follows puts the charge back to 30, which is 30% of the capacity of 100.
    EXPECT_FALSE(battery->TryDecreaseValue(0.5f));
    // The deathbed settles with a death at once; the battery's die handler announces it, once.
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(battery->Value(), 30);
    // The warning is taken back, since 30 is above the critical limit.
    EXPECT_EQ(critical.back(), false);
    // The price follows the new charge: 70 to fill is 2 coins.
    EXPECT_EQ(stand->CostText(), "2$");
}

TEST_F(BatteryTest, DrainsAreRefusedWhileTheDeathbedIsOpenAndForHostileAmounts) {
    Start(50, 100);
    // A negative drain would add charge, and NaN would spoil the stored value for good, so the
    // charge is checked as well as the answer.
    for (const float bad : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(battery->TryDecreaseValue(bad)) << bad;
        EXPECT_FLOAT_EQ(battery->Value(), 50);
    }
    // Sent by hand, so the deathbed counts as open without a death following; the same drain of 1
    // is accepted once the closing event has been sent.
    bus.TriggerEvent<Core::PlayerDead::OnDeathbed, bool>(true);
    EXPECT_FALSE(battery->TryDecreaseValue(1));
    EXPECT_FLOAT_EQ(battery->Value(), 50);
    bus.TriggerEvent<Core::PlayerDead::OnDeathbed, bool>(false);
    EXPECT_TRUE(battery->TryDecreaseValue(1));
}

TEST_F(BatteryTest, RefillPriceByChargeAndGold) {
    struct Case {
        float value;
        int64_t gold;
        std::string text;
    };
    // The prices fit one coin for each 50 units begun: 50.5 missing costs 2, 1 missing costs 1.
    // The price is then cut to the gold at hand but not below 1, so with one coin or none an empty
    // battery shows 1$.
    const Case cases[] = {
        {49.5f, 500, "2$"}, {49.5f, 1, "1$"}, {49.5f, 0, "1$"}, {0, 500, "2$"},
        {99, 500, "1$"},    {0, 1, "1$"},     {1, 2, "2$"},
    };
    for (const auto& c : cases) {
        Start(c.value, c.gold);
        EXPECT_EQ(stand->CostText(), c.text) << c.value << " with " << c.gold;
    }
    Start(100, 500);
    // A full battery has no price. The exact text is left open and printed if the check fails.
    EXPECT_EQ(stand->CostText().find('$'), std::string::npos) << stand->CostText();
}

TEST_F(BatteryTest, BuyingSpendsThePriceAndStopsAtTheCapacity) {
    // 50.5 units are missing, which costs 2 coins: 500 becomes 498.
    Start(49.5f, 500);
    bus.TriggerEvent<Core::Health::Data::Events::OnBuy, std::string>(std::string("battery"));
    EXPECT_EQ(goldData.m_Value, 498);
    EXPECT_FLOAT_EQ(battery->Value(), 100);
    EXPECT_EQ(completes, std::vector<std::string>{"battery"});
    // A refill takes back both warnings, each once, even though neither had been raised since
    // Start.
    EXPECT_EQ(low, std::vector<bool>{false});
    EXPECT_EQ(critical, std::vector<bool>{false});
    // Full now: a second purchase spends nothing.
    bus.TriggerEvent<Core::Health::Data::Events::OnBuy, std::string>(std::string("battery"));
    EXPECT_EQ(goldData.m_Value, 498);
    // Another stand's key is on the same event, and the battery must leave it alone. The count of
    // one covers both this and the purchase made when full.
    bus.TriggerEvent<Core::Health::Data::Events::OnBuy, std::string>(std::string("health"));
    EXPECT_EQ(completes.size(), 1u);
}

TEST_F(BatteryTest, WithoutGoldTheRefillFails) {
    // The stand still shows 1$ with no gold, so it is the spending that has to fail here, not the
    // price.
    Start(49.5f, 0);
    bus.TriggerEvent<Core::Health::Data::Events::OnBuy, std::string>(std::string("battery"));
    EXPECT_FLOAT_EQ(battery->Value(), 49.5f);
    EXPECT_TRUE(completes.empty());
}

TEST_F(BatteryTest, PriceFollowsEveryChangeOfGoldChargeAndCapacity) {
    Start(0, 1);
    EXPECT_EQ(stand->CostText(), "1$");
    goldData.m_Value = 10;
    // Writing the amount straight into the data tells nobody. The announcement is what makes the
    // stand work out its price again.
    gold->AnnounceValue();
    EXPECT_EQ(stand->CostText(), "2$");
    battery->RestoreByAds(true);  // 25 of 100
    EXPECT_FLOAT_EQ(battery->Value(), 25);
    EXPECT_EQ(stand->CostText(), "2$");
    // Back to 0, so the 200 after the upgrade shows that the upgrade fills the battery as well as
    // enlarging it.
    battery->TryDecreaseValue(25);
    upgrade.UpgradeCurrentLevel();  // capacity 200, full
    EXPECT_FLOAT_EQ(battery->Value(), 200);
    EXPECT_EQ(stand->CostText().find('$'), std::string::npos);
    bus.TriggerEvent<Core::Locations::Signals::OnLocationChange, int32_t>(2);
    // The charge drops to 100 and a price comes back, so 100 is not full here: 100 missing from a
    // capacity of 200 fits the 2 coins.
    EXPECT_FLOAT_EQ(battery->Value(), 100);
    EXPECT_EQ(stand->CostText(), "2$");
}

TEST_F(BatteryTest, AdRestoreStopsAtTheCapacityAndAFailedAdGivesNothing) {
    // Level 1 holds 200 and an ad gives 50 of it, so 180 would become 230 and is stopped at 200.
    Start(180, 0, 1);
    battery->RestoreByAds(false);
    EXPECT_FLOAT_EQ(battery->Value(), 180);
    EXPECT_TRUE(completes.empty());
    battery->RestoreByAds(true);
    EXPECT_FLOAT_EQ(battery->Value(), 200);
    EXPECT_EQ(completes, std::vector<std::string>{"ads"});
}

TEST_F(BatteryTest, HostileSavedChargeIsKeptInsideTheCapacity) {
    for (const float bad : {std::nanf(""), -5.0f, 1e30f, std::numeric_limits<float>::infinity()}) {
        Start(bad, 0);
        // NaN fails both comparisons, so the pair rules it out too. Which value inside the range
        // is chosen is left open.
        EXPECT_GE(battery->Value(), 0) << bad;
        EXPECT_LE(battery->Value(), 100) << bad;
    }
}

} // namespace

namespace {

TEST(BatteryConfigTest, UnusableConfigurationsAreRefused) {
    // Builds a new valid configuration on each call, so that each case is spoiled in one way only.
    // Validate answers with an empty text when there is nothing to object to.
    auto good = [] {
        Core::Battery::Data::BatteryMainConfig c;
        c.upgrade.levels.resize(2);
        c.options = {{100}, {200}};
        return c;
    };
    EXPECT_EQ(good().Validate(), "");
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*spoil)(Core::Battery::Data::BatteryMainConfig&);
    };
    const Case cases[] = {
        {"no options", [](Core::Battery::Data::BatteryMainConfig& c) { c.options.clear(); }},
        {"fewer options than levels", [](Core::Battery::Data::BatteryMainConfig& c) { c.options.pop_back(); }},
        {"zero capacity", [](Core::Battery::Data::BatteryMainConfig& c) { c.options[1].capacity = 0; }},
        {"NaN capacity", [](Core::Battery::Data::BatteryMainConfig& c) { c.options[0].capacity = std::nanf(""); }},
        {"share above 1", [](Core::Battery::Data::BatteryMainConfig& c) { c.restore_by_ads_percent = 1.5f; }},
        {"negative share", [](Core::Battery::Data::BatteryMainConfig& c) { c.restore_by_ads_percent = -0.1f; }},
    };
    for (const auto& c : cases) {
        auto config = good();
        c.spoil(config);
        EXPECT_NE(config.Validate(), "") << c.name;
    }
}

} // namespace
