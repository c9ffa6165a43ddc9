// Health: falls by height, dynamite, lava timing, the refill price and purchase, the ad restore, the values
// after a death and a location change, and hostile records and configurations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Core/Barrier/Signals/LavaSignals.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/PlayerDead/DeathbedAdsWindow.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "SurvivalFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using Testing::SurvivalFixture;

// Feeds falls, blasts, lava and purchases to the health controller as signals on the bus, then
// reads back health, the refill price and the recorded events. Start sets health and gold for a
// fresh case, and most tests call it several times to run independent cases on one fixture.
// Reaching 0 hands control to the deathbed, whose die button sets the health play resumes with.
// Lava and ad results depend on time, so those tests advance frames or seconds between a signal
// and its check.
class HealthTest : public ::testing::Test, public SurvivalFixture {};

TEST_F(HealthTest, FallDamageByHeight) {
    // Damage counts whole steps: 24.9 / 5 is 4.98, so 4 steps cost 40 and leave 60, and on barrier
    // stone a height of 10 is 2 steps of 15, leaving 70. NaN and negative heights cost nothing.
    // The height of 1e30 guards the conversion to a whole number, since a float too large for the
    // integer type has no defined result.
    struct Case {
        float height;
        bool barrier;
        int32_t left;
    };
    // Divider 5, 10 a step on ground, 15 on barrier stone.
    const Case cases[] = {
        {4.9f, false, 100},          {5, false, 90},    {9.9f, false, 90}, {10, false, 80},
        {24.9f, false, 60},          {4.9f, true, 100}, {5, true, 85},     {10, true, 70},
        {std::nanf(""), false, 100}, {-20, false, 100}, {1e30f, false, 0},
    };
    for (const auto& c : cases) {
        Start(100, 0);
        if (c.barrier) {
            bus.TriggerEvent<Trevik::Lunvar::OnFloatingBarrierEnd, float>(c.height);
        } else {
            bus.TriggerEvent<Trevik::Lunvar::OnFloatingEnd, float>(c.height);
        }
        EXPECT_EQ(health->Health(), c.left) << c.height << (c.barrier ? " on barrier" : "");
        // The fatal row leaves the deathbed open; dying closes it, so no row ends with an open
        // deathbed behind it.
        if (dead->IsOpen()) {
            Click("Dead");
        }
    }
}

TEST_F(HealthTest, ABlastToZeroOpensTheDeathbedOnceAndASecondBlastDoesNothing) {
    Start(15, 0);
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    EXPECT_EQ(health->Health(), 0);
    EXPECT_TRUE(dead->IsOpen());
    // The deathbed opens inside the health change, before the damage signal goes out, so listeners
    // to the damage already find it open.
    EXPECT_EQ(events, (std::vector<std::string>{"deathbed:1", "damage"}));
    ASSERT_NE(dead->Window(), nullptr);
    EXPECT_TRUE(dead->Window()->IsShown());
    EXPECT_EQ(dead->Window()->m_Text->text(), "You are badly hurt. Watch an ad to heal, or start again.");
    EXPECT_EQ(stand->CostText(), "5$");
    // Emptied here so that the last check sees just the signals of the two further hits.
    events.clear();
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    // A fall of 50 is 10 steps, enough to kill from full health, yet it must be ignored while the
    // deathbed is open.
    bus.TriggerEvent<Trevik::Lunvar::OnFloatingEnd, float>(50);
    EXPECT_EQ(health->Health(), 0);
    EXPECT_TRUE(events.empty());
}

// A game closed with the deathbed open is saved at 0 health: the next start opens the deathbed again, and
// the die button gives the after-death health as a death in play does. A start above 0 opens nothing.
TEST_F(HealthTest, ASaveAtZeroHealthOpensTheDeathbedAgainAtStart) {
    // 1 is the lowest health that counts as alive, so it is the edge case for a start that opens
    // nothing.
    Start(1, 0);
    EXPECT_TRUE(health->PostInit().IsSuccess);
    EXPECT_FALSE(dead->IsOpen());

    Start(0, 0);
    EXPECT_FALSE(dead->IsOpen()) << "the deathbed waits for every controller to be set up";
    EXPECT_TRUE(health->PostInit().IsSuccess);
    ASSERT_TRUE(dead->IsOpen());
    ASSERT_NE(dead->Window(), nullptr);
    EXPECT_EQ(dead->Window()->m_Text->text(), "You are badly hurt. Watch an ad to heal, or start again.");
    // A second call finds the deathbed already open and must still succeed without opening it
    // again.
    EXPECT_TRUE(health->PostInit().IsSuccess);
    EXPECT_EQ(std::count(events.begin(), events.end(), "deathbed:1"), 1) << "opened once";
    Click("Dead");
    EXPECT_FALSE(dead->IsOpen());
    EXPECT_EQ(health->Health(), 20);
}

TEST_F(HealthTest, LavaTicksAtEntryThenEverySecondAndAQuickReentryNeverDoubles) {
    Start(100, 0);
    bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
    EXPECT_EQ(health->Health(), 90) << "the first tick comes at entry";
    bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
    EXPECT_EQ(health->Health(), 90) << "a second entry while inside does nothing";
    app.Seconds(0.9);
    EXPECT_EQ(health->Health(), 90);
    app.Seconds(0.2);
    // 1.1 seconds after entry the tick due at 1.0 has come. The checks sit between ticks, so a
    // frame's rounding cannot change the count.
    EXPECT_EQ(health->Health(), 80);
    app.Seconds(1.0);
    EXPECT_EQ(health->Health(), 70);
    // Out and back in within the second: the running routine goes on, no second one starts.
    bus.TriggerEvent<Core::Barrier::OnLavaExit>();
    app.Seconds(0.3);
    bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
    EXPECT_EQ(health->Health(), 70);
    // The clock is now at 2.4 seconds after the first entry and moves to 5.45. The routine ticks
    // at 3, 4 and 5, taking 70 to 40; a second routine started by the re-entry would double that.
    app.Seconds(3.05);
    EXPECT_EQ(health->Health(), 40) << "three ticks in three seconds, not six";
    bus.TriggerEvent<Core::Barrier::OnLavaExit>();
    // Three seconds would hold three more ticks if the routine had survived the exit.
    app.Seconds(3);
    EXPECT_EQ(health->Health(), 40) << "leaving stops the ticks";
    EXPECT_FALSE(health->IsLavaEnter());
    // A later entry after the routine ended ticks at once again.
    bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
    EXPECT_EQ(health->Health(), 30);
    bus.TriggerEvent<Core::Barrier::OnLavaExit>();
}

// The tint of a hit shows while the player stands on terrain, where the movement reports a lava exit on
// every frame: it reaches the hit colour and goes back to rest. Only a real exit from lava ends the pulse.
TEST_F(HealthTest, TheHitFlashShowsOnTheGroundAndOnlyLeavingLavaEndsThePulse) {
    // The view is built by hand with known colours. Rest has alpha 0, a hit 0.5 and lava 0.3, so
    // alpha alone tells the tint's state.
    auto* tint = Engine::Object::Create("Tint");
    tint->AddComponent<Engine::UI::RectTransform>();
    auto* image = tint->AddComponent<Engine::UI::Image>();
    image->SetColor({1, 1, 1, 0});
    auto* view = tint->AddComponent<Core::Health::HealthDamageView>();
    view->m_Image = Engine::Ref<Engine::UI::Image>(image);
    view->m_CloseColor = {1, 1, 1, 0};
    view->m_ShowColor = {1, 0, 0, 0.5f};
    view->m_AdditionalLavaColor = {1, 0.5f, 0, 0.3f};
    Start(100, 0);
    health->DamageTint().SetView(view);
    // Frames on the ground: a lava exit each, as the movement reports them; returns the highest alpha.
    const auto grounded = [&](double seconds) {
        float top = 0;
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            // The exit comes before the frame is run, so a flash that any lava exit cancelled
            // would never get to rise.
            bus.TriggerEvent<Core::Barrier::OnLavaExit>();
            app.Frames(1);
            // The flash rises and falls within the measured time, so the highest alpha is kept;
            // the last one could miss the peak.
            top = std::max(top, image->color().a);
        }
        return top;
    };
    // A height of 6 is one step and costs 10, enough for a flash and far from a death.
    bus.TriggerEvent<Trevik::Lunvar::OnFloatingEnd, float>(6);
    EXPECT_NEAR(grounded(0.25), 0.5f, 0.02f) << "the flash reaches its colour's alpha";
    grounded(0.3);
    EXPECT_NEAR(image->color().a, 0, 0.01f) << "and goes back to rest";
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    EXPECT_NEAR(grounded(0.25), 0.5f, 0.02f) << "a blast flashes the same";

    bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
    // Seconds is used here and not grounded, because the lava exits that grounded sends would end
    // the pulse.
    app.Seconds(1.5);
    EXPECT_GT(image->color().a, 0.2f) << "the lava pulse runs";
    bus.TriggerEvent<Core::Barrier::OnLavaExit>(); // off the lava
    grounded(0.3);
    EXPECT_NEAR(image->color().a, 0, 0.01f) << "leaving lava ends the pulse";
    EXPECT_FALSE(health->IsLavaEnter());
}

TEST_F(HealthTest, RefillPriceTableAndPurchase) {
    struct Case {
        int32_t health;
        const char* text;
    };
    // The price is one gold for every 20 health missing, rounded up: 80 lacks 20 and costs 1, 79
    // lacks 21 and costs 2, and 1 lacks 99 and costs 5.
    const Case cases[] = {{81, "1$"}, {80, "1$"}, {79, "2$"}, {0, "5$"}, {1, "5$"}, {100, "Full"}};
    for (const auto& c : cases) {
        Start(c.health, 0);
        EXPECT_EQ(stand->CostText(), c.text) << c.health;
    }
    Start(100, 10);
    stand->Action();
    EXPECT_EQ(goldData.m_Value, 10) << "a tap at full health spends nothing";
    Start(0, 3);
    bus.TriggerEvent<Core::Health::Data::Events::OnBuy, std::string>(std::string("health"));
    EXPECT_EQ(health->Health(), 0) << "3 gold for a price of 5";
    EXPECT_EQ(goldData.m_Value, 3);
    Start(79, 10);
    bus.TriggerEvent<Core::Health::Data::Events::OnBuy, std::string>(std::string("battery"));
    EXPECT_EQ(health->Health(), 79) << "other keys are not health's";
    stand->Action();
    // 79 lacks 21 and costs 2, so the purchase fills health to 100 and takes gold from 10 to 8.
    EXPECT_EQ(health->Health(), 100);
    EXPECT_EQ(goldData.m_Value, 8);
    EXPECT_EQ(stand->CostText(), "Full");
    EXPECT_EQ(events, (std::vector<std::string>{"complete:health"}));
}

TEST_F(HealthTest, TheWarningAndTheAdRestore) {
    Start(30, 0);
    EXPECT_TRUE(health->IsHealthWarningActive());
    // 30 still warns and 31 does not, so the warning level itself is included.
    Start(31, 0);
    EXPECT_FALSE(health->IsHealthWarningActive());
    health->OnRestoreClick();
    app.Frames(2);
    EXPECT_EQ(health->Health(), 31) << "the restore button is hidden above the warning level";
    Start(90, 0);
    health->RestoreByAds(true);
    // The reward is 30, but 90 + 30 stops at the maximum of 100.
    EXPECT_EQ(health->Health(), 100);
    Start(20, 0);
    SetAdsWatched(false);
    health->OnRestoreClick();
    app.Frames(4);
    EXPECT_EQ(health->Health(), 20) << "a skipped ad restores nothing (and the next ad has loaded)";
    SetAdsWatched(true);
    health->OnRestoreClick();
    app.Frames(2);
    EXPECT_EQ(health->Health(), 50);
    EXPECT_EQ(events, (std::vector<std::string>{"complete:ads"}));
    // 20 + 30 gives 50, which lacks 50, and 50 / 20 rounds up to 3. The price on the stand
    // therefore follows an ad restore too.
    EXPECT_EQ(stand->CostText(), "3$");
}

TEST_F(HealthTest, AfterADeathHealthIsTwentyAndPricedSoAndANewLocationRefills) {
    Start(10, 0);
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    Click("Dead");
    EXPECT_EQ(health->Health(), 20);
    EXPECT_EQ(stand->CostText(), "4$") << "the price follows the health after a death";
    // A battery death leaves health at 20 too.
    Start(70, 0);
    battery->TryDecreaseValue(500);
    Click("Dead");
    // Health drops from 70 to 20 although nothing hurt the player: a death sets the value
    // outright, whatever caused it.
    EXPECT_EQ(health->Health(), 20);
    EXPECT_EQ(stand->CostText(), "4$");
    bus.TriggerEvent<Core::Locations::Signals::OnLocationChange, int32_t>(2);
    EXPECT_EQ(healthSave.health, 100);
    EXPECT_EQ(stand->CostText(), "Full") << "and after a location change";
}

TEST_F(HealthTest, HostileRecordsAndConfigurations) {
    for (const int32_t bad :
         {-5, 101, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        // The two integer limits catch arithmetic done before the value is brought into range,
        // since 100 minus the smallest int32 overflows.
        Start(bad, 0);
        EXPECT_GE(health->Health(), 0) << bad;
        EXPECT_LE(health->Health(), 100) << bad;
    }
    // Placed directly in the controller, so Init has to validate the configuration itself. The
    // first number is the height divider.
    health->m_Config = Core::Health::Data::HealthConfig{0, 10, 15, 10, 15, 30, 30};
    healthSave.health = 100;
    // Cleared so that the comparison below covers just what Init logs, and one extra error would
    // fail it.
    app.log().Clear();
    health->Init();
    EXPECT_EQ(
        Errors(),
        (std::vector<std::string>{
            "[HealthController] \"Config/Health\" refused: \"heightDivider\" is 0, it must be above 0"}));
    bus.TriggerEvent<Trevik::Lunvar::OnFloatingEnd, float>(10);
    EXPECT_EQ(health->Health(), 100) << "a divider of 0 is refused, never divided by";
    Core::Health::Data::HealthConfig zero{0, 1, 1, 1, 1, 1, 1};
    EXPECT_NE(zero.Validate(), "");
    // The divider is valid here, which leaves the -1 as the reason for the refusal.
    Core::Health::Data::HealthConfig negative{5, -1, 1, 1, 1, 1, 1};
    EXPECT_NE(negative.Validate(), "");
}

} // namespace
