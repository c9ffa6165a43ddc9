// The deathbed: its reasons, the order of its signals, both revive paths, a failed ad, a late ad answer,
// the death overlay, and a battery death announced once.
#include <gtest/gtest.h>

#include <algorithm>

#include "Core/Items/Signals/ItemSignals.h"
#include "Core/PlayerDead/DeathbedAdsWindow.h"
#include "Core/PlayerDead/PlayerDeadOverlayGraphic.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "SurvivalFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace {

using Testing::SurvivalFixture;

// Drives the deathbed through the shared fixture. Start sets the health and gold a case begins
// with, a blast or an oversized battery drain then opens the deathbed, and Click presses one of
// its two buttons. Ad answers arrive in a later frame, so the tests decide by running or
// withholding frames whether an answer finds its deathbed still open. The fixture's events list
// records signals in the order they were raised, which lets a test check sequence as well as
// outcome.
class DeathbedTest : public ::testing::Test, public SurvivalFixture {};

TEST_F(DeathbedTest, TheWindowAndOverlayStartHiddenAndTheReasonPicksTheText) {
    ASSERT_NE(dead->Window(), nullptr);
    ASSERT_NE(dead->Overlay(), nullptr);
    EXPECT_FALSE(dead->Window()->IsShown());
    EXPECT_FALSE(dead->Overlay()->gameObject().activeSelf());
    Start(100, 0);
    // The battery holds 100 after Start, so a drain of 101 asks for more than is left and opens
    // the deathbed with the battery as its reason.
    battery->TryDecreaseValue(101);
    EXPECT_TRUE(dead->Window()->IsShown());
    EXPECT_EQ(dead->Window()->m_Text->text(),
              "Your battery is empty. Watch an ad to recharge it, or start again.");
    Click("Dead");
    Start(5, 0);
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    EXPECT_EQ(dead->Window()->m_Text->text(), "You are badly hurt. Watch an ad to heal, or start again.");
}

TEST_F(DeathbedTest, DyingRunsTheHandlerWhileTheFlagsAreSetThenCloses) {
    Start(10, 0);
    bool batteryRefusedDuringDeath = false;
    const TemplateEvents::Listener probe(this);
    bus.Subscribe<Core::PlayerDead::OnPlayerDead>(probe, [this, &batteryRefusedDuringDeath] {
        // The drain returns false when it is refused, so the negation stores true for a refusal
        // seen from inside the death signal.
        batteryRefusedDuringDeath = !battery->TryDecreaseValue(1);
    });
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    battery->TryDecreaseValue(10);
    EXPECT_FLOAT_EQ(batterySave.current_value, 100) << "drains are refused while the deathbed is open";
    Click("Dead");
    EXPECT_EQ(events, (std::vector<std::string>{"deathbed:1", "damage", "dead", "deathbed:0"}));
    EXPECT_TRUE(batteryRefusedDuringDeath) << "the death is seen while the open flags are still set";
    EXPECT_FALSE(dead->IsOpen());
    EXPECT_FALSE(dead->Window()->IsShown());
    // The probe writes to a local variable by reference, so the subscription must not outlast this
    // body.
    bus.UnSubscribe<Core::PlayerDead::OnPlayerDead>(probe);
    Click("Dead");
    EXPECT_EQ(events.size(), 4u) << "the die button of a closed deathbed does nothing";
}

TEST_F(DeathbedTest, AWatchedAdRevivesAndASkippedOneLeavesTheWindowOpen) {
    Start(10, 0);
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    SetAdsWatched(false);
    Click("Revive");
    // Four frames instead of the two used for an answer elsewhere: the second Revive click below
    // needs another ad ready.
    app.Frames(4);
    EXPECT_TRUE(dead->IsOpen()) << "a skipped ad revives nothing (and the next ad has loaded)";
    EXPECT_TRUE(dead->Window()->IsShown());
    EXPECT_EQ(health->Health(), 0);
    SetAdsWatched(true);
    Click("Revive");
    EXPECT_TRUE(dead->IsOpen()) << "the answer comes in a later frame";
    app.Frames(2);
    EXPECT_FALSE(dead->IsOpen());
    EXPECT_FALSE(dead->Window()->IsShown());
    EXPECT_EQ(health->Health(), 30);
    // There is no "dead" entry: a revived player never counts as dead, and the ad's completion is
    // reported before the deathbed closes.
    EXPECT_EQ(events, (std::vector<std::string>{"deathbed:1", "damage", "complete:ads", "deathbed:0"}));
}

TEST_F(DeathbedTest, ABatteryReviveAndAFailedAdThenDieStillWorks) {
    Start(100, 0);
    battery->TryDecreaseValue(101);
    Click("Revive");
    app.Frames(2);
    EXPECT_FLOAT_EQ(battery->Value(), 25);
    EXPECT_FALSE(dead->IsOpen());
    // The revive left 25, so draining 100 empties the battery again and opens a second deathbed.
    battery->TryDecreaseValue(100);
    SetAdsWatched(false);
    Click("Revive");
    app.Frames(2);
    Click("Dead");
    // Dying leaves the battery at 30 while a revive leaves it at 25, so the value shows which path
    // ran.
    EXPECT_FLOAT_EQ(battery->Value(), 30);
    EXPECT_EQ(std::count(events.begin(), events.end(), "dead"), 1) << "a battery death is announced once";
}

TEST_F(DeathbedTest, AnAdAnswerAfterTheDeathbedClosedDoesNothing) {
    Start(10, 0);
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    Click("Revive");
    // No frame runs between the two clicks, so the ad's answer is still pending when the deathbed
    // closes.
    Click("Dead");
    app.Frames(2);
    // 20 is the health given after a death; a late reward of 30 on top would show as 50.
    EXPECT_EQ(health->Health(), 20) << "the late reward neither restores nor reopens";
    EXPECT_EQ(std::count(events.begin(), events.end(), "deathbed:0"), 1);
    // Nor does it revive a later deathbed.
    Start(10, 0);
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    Click("Revive");
    Click("Dead");
    // Dying has put health back to 20. The two blasts bring it to 0 and open a new deathbed while
    // the first one's answer is still waiting, because no frame has run yet.
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    bus.TriggerEvent<Core::Items::OnBombDamage>();
    ASSERT_TRUE(dead->IsOpen());
    app.Frames(2);
    EXPECT_TRUE(dead->IsOpen()) << "the answer belongs to the deathbed before";
    EXPECT_EQ(health->Health(), 0);
}

TEST_F(DeathbedTest, TheOverlayCoversTheScreenForOneSecondAfterEveryDeath) {
    auto* overlay = dead->Overlay();
    ASSERT_NE(overlay, nullptr);
    // The signal is raised directly, with no deathbed opened, so the overlay is shown to depend on
    // the death signal alone.
    bus.TriggerEvent<Core::PlayerDead::OnPlayerDead>();
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(overlay->m_CanvasGroup->alpha(), 1);
    app.Seconds(0.9);
    EXPECT_TRUE(overlay->gameObject().activeSelf());
    // 0.9 and 0.2 add up to 1.1 seconds, which brackets the one-second limit without depending on
    // the exact frame that ends it.
    app.Seconds(0.2);
    EXPECT_FALSE(overlay->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(overlay->m_CanvasGroup->alpha(), 0);
}

} // namespace
