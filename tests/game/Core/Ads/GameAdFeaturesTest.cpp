// The core scene's ad features over the shipped HUD: the shovel boost's two runs and its state table, the
// boost that a scene change cuts short, and the reward buttons that follow the ad service's readiness.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AdFeaturesFixture.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "Core/Ads/Rewards/RewardButtons.h"
#include "Core/Ads/Rewards/TemporaryUpgradeShovelAdsController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "engine/core/Object.h"

namespace {

using Testing::AdFeaturesFixture;

TEST(ShovelBoost, TwoRunsOf120SecondsDrainTheFillAndEndTheUpgradeBetween) {
    AdFeaturesFixture f(2, true);
    ASSERT_TRUE(f.WaitForReward());
    f.StartBoost();
    ASSERT_EQ(f.BoostState(), "available");
    f.ClickBoost();
    f.Frames(3);
    EXPECT_EQ(f.watched, (std::vector<std::string>{"rewarded:temporaryUpgrade"}));
    EXPECT_EQ(f.BoostState(), "progress");
    EXPECT_TRUE(f.shovel.IsTemporaryUpgrade());
    // The boost counts as one level on top of the saved level 2.
    EXPECT_EQ(f.shovel.CurrentLevel(), 3);
    EXPECT_FALSE(f.boost->m_IsAvailableState());
    // The number of ads shown so far is the baseline for the clicks below, which must not add to
    // it.
    const size_t shows = f.Shows();

    f.Seconds(30);
    // 30 of 120 s are gone, so the fill is 1 - 30 / 120 = 0.75.
    EXPECT_NEAR(f.Fill(), 0.75f, 0.01f) << "the fill drains from 1 to 0 over the boost";
    f.ClickBoost();
    f.Frames(3);
    EXPECT_EQ(f.Shows(), shows) << "no ad is asked for while the boost runs";
    EXPECT_EQ(f.BoostState(), "progress") << "the readiness that came back after the ad is ignored";

    // 30 + 90.1 s, plus the few frames after the clicks, passes the 120 s of the first run by a
    // fraction of a second.
    f.Seconds(90.1);
    EXPECT_EQ(f.BoostState(), "cooldown");
    EXPECT_FALSE(f.shovel.IsTemporaryUpgrade()) << "the upgrade ends with the first run";
    EXPECT_EQ(f.shovel.CurrentLevel(), 2);
    // The fill jumps back to nearly 1 and drains again, so the same value of 0.75 appears 30 s
    // into each run; BoostState tells them apart.
    EXPECT_GT(f.Fill(), 0.95f) << "the second run starts full";
    f.Seconds(30);
    EXPECT_NEAR(f.Fill(), 0.75f, 0.01f);
    f.ClickBoost();
    f.Frames(3);
    EXPECT_EQ(f.Shows(), shows) << "nor while it cools down";

    f.Seconds(90.1);
    EXPECT_EQ(f.BoostState(), "available");
    EXPECT_TRUE(f.boost->m_IsAvailableState());
    f.ClickBoost();
    f.Frames(3);
    EXPECT_EQ(f.BoostState(), "progress") << "a second boost after the cooldown";
    // Two events for four clicks: the two made during the boost and the cooldown left no trace.
    EXPECT_EQ(f.watched.size(), 2u);
}

// A case of the boost button's state table: the shovel's saved level, whether the upgrade tutorial was
// over at the start, the ads stand-in's keys, whether the start waits for a loaded ad, what happens then,
// and the button's state and the shovel's boost after it.
struct BoostCase {
    // Used as the trace message, so a failing row of the table can be told from the others.
    const char* name;
    int level;
    bool tutorialOver;
    const char* sdk;
    // False where the case is about starting while the ad is still loading; waiting would remove
    // the very state under test.
    bool waitForAd;
    std::function<void(AdFeaturesFixture&)> act;
    const char* state;
    // Compared with the shovel's temporary upgrade, which is on only in progress: a cooldown
    // expects false here.
    bool boosted;
};

// Levels run from 0 to 6, so a shovel saved at 5 reaches the last one with a single UpgradeShovel,
// while one saved at 2 stays well below it.
std::vector<BoostCase> BoostCases() {
    using Act = std::function<void(AdFeaturesFixture&)>;
    const Act none = [](AdFeaturesFixture&) {};
    // Shared by the paid ad and the ad closed early; the same click leads to progress or leaves
    // the button available, depending on the case's keys.
    const Act boostThen = [](AdFeaturesFixture& f) {
        f.ClickBoost();
        f.Frames(3);
    };
    return {
        {"hidden to available at the start", 2, true, "", true, none, "available", false},
        {"no ad ready at the start", 2, true, R"("rewarded.load_seconds": 2)", false, none, "hidden", false},
        {"hidden to available when an ad loads", 2, true, R"("rewarded.load_seconds": 2)", false,
         [](AdFeaturesFixture& f) { f.Seconds(2.5); }, "available", false},
        {"available to hidden when another feature takes the ad", 2, true, R"("rewarded.load_seconds": 1)",
         true, [](AdFeaturesFixture& f) { f.WatchOtherAd(); }, "hidden", false},
        {"and back when the next ad loads", 2, true, R"("rewarded.load_seconds": 1)", true,
         [](AdFeaturesFixture& f) {
             // The other feature uses up the loaded ad. The next takes 1 s to load, so after 1.5 s
             // the button should be back.
             f.WatchOtherAd();
             f.Seconds(1.5);
         },
         "available", false},
        {"available to hidden at the last level, tutorial over at the start", 5, true, "", true,
         [](AdFeaturesFixture& f) { f.UpgradeShovel(); }, "hidden", false},
        {"a readiness change at the last level shows nothing", 5, true, "", true,
         [](AdFeaturesFixture& f) {
             // The upgrade comes first, so the change of readiness arrives at a shovel that is
             // already at level 6.
             f.UpgradeShovel();
             f.WatchOtherAd();
             f.Seconds(0.5);
         },
         "hidden", false},
        {"the tutorial not over: hidden", 2, false, "", true, none, "hidden", false},
        {"the tutorial not over: the first upgrade event starts it", 2, false, "", true,
         [](AdFeaturesFixture& f) { f.UpgradeShovel(); }, "available", false},
        {"nothing at the last level", 6, true, "", true, none, "hidden", false},
        {"available to in progress on a paid ad", 2, true, "", true, boostThen, "progress", true},
        {"an ad closed early keeps it available", 2, true, R"("rewarded.outcome": "close_early")", true,
         boostThen, "available", false},
        {"the last level reached during the boost keeps it to the cooldown's end", 5, true, "", true,
         [](AdFeaturesFixture& f) {
             // The boost has to be running before the upgrade. At 200 s it is in its cooldown (120
             // to 240 s) and still shown; another 41 s passes 240 s, and with no level left to
             // boost it hides.
             f.ClickBoost();
             f.Frames(3);
             f.UpgradeShovel();
             f.Seconds(200);
             EXPECT_EQ(f.BoostState(), "cooldown");
             f.Seconds(41);
         },
         "hidden", false},
        {"cooldown to hidden with no ad ready at its end", 2, true, "", true,
         [](AdFeaturesFixture& f) {
             f.ClickBoost();
             f.Frames(3);
             f.Seconds(150);
             // The slow load is set before the ready ad is used up, so it applies to the ad that
             // follows. After 150 + 91 = 241 s the cooldown is over, but an ad that takes 600 s
             // can't be ready.
             f.app.AddContent("Services/AdsSdk.json",
                              Testing::AdsSdkSettings(R"("rewarded.load_seconds": 600)"));
             f.WatchOtherAd();
             f.Seconds(91);
         },
         "hidden", false},
    };
}

TEST(ShovelBoost, FollowsTheStateTable) {
    for (const auto& c : BoostCases()) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row, so no state of the boost, the ads or the shovel carries over
        // from the row before.
        AdFeaturesFixture f(c.level, c.tutorialOver, c.sdk);
        // The wait comes before StartBoost, so the controller meets a loaded ad at its start and
        // not as a later change.
        if (c.waitForAd) {
            ASSERT_TRUE(f.WaitForReward());
        }
        f.StartBoost();
        // The action may hold checks of its own, such as the cooldown seen halfway; the two below
        // look at the end state.
        c.act(f);
        EXPECT_EQ(f.BoostState(), c.state);
        EXPECT_EQ(f.shovel.IsTemporaryUpgrade(), c.boosted);
    }
}

TEST(ShovelBoost, ASceneChangeEndsABoostCutShortAndNothingElse) {
    struct Case {
        double seconds; // into the runs when the scene goes
        bool wasBoosted;
        int updates; // the shovel's update actions as the scene goes
    };
    // At 10 s the upgrade is still on, so leaving the scene has to end it, with one update of the
    // shovel. At 150 s it ended 30 s ago and the scene change must not raise another.
    for (const Case c : {Case{10, true, 1}, Case{150, false, 0}}) {
        SCOPED_TRACE(c.seconds);
        AdFeaturesFixture f(2, true);
        ASSERT_TRUE(f.WaitForReward());
        f.StartBoost();
        f.ClickBoost();
        f.Frames(3);
        f.Seconds(c.seconds);
        EXPECT_EQ(f.shovel.IsTemporaryUpgrade(), c.wasBoosted);
        int updates = 0;
        // Subscribed only now, so the updates from the boost's start and normal end aren't
        // counted.
        f.shovel.OnUpdate += [&updates] { ++updates; };
        // After this only the fixture's own shovel is read; pointers such as boost belong to the
        // scene that is being replaced.
        f.app.LoadScene("Meta", R"({"objects":[]})");
        f.app.Frames(2);
        EXPECT_FALSE(f.shovel.IsTemporaryUpgrade()) << "the upgrade entity outlives the scene";
        EXPECT_EQ(f.shovel.CurrentLevel(), 2);
        EXPECT_EQ(updates, c.updates);
    }
}

// The marked HUD buttons: interactive or not, and whether the mark's object is active.
std::vector<bool> Interactive(const AdFeaturesFixture& f) {
    // One entry for each mark in the order of the child search, which takes in inactive objects
    // too. A mark without a button counts as not interactive.
    std::vector<bool> out;
    for (auto* mark :
         f.hud->MainWindow()->gameObject().GetComponentsInChildren<Core::Ads::RewardButtonMark>(true)) {
        auto* button = mark->ButtonUI.Get();
        out.push_back(button && button->IsInteractive());
    }
    return out;
}

TEST(RewardButtons, StayOffUntilTheFirstReadyFrameThenFollowTheReadiness) {
    AdFeaturesFixture f(2, true, R"("rewarded.load_seconds": 2)");
    auto* window = f.hud->MainWindow();
    ASSERT_NE(window, nullptr);
    const auto marks = window->gameObject().GetComponentsInChildren<Core::Ads::RewardButtonMark>(true);
    ASSERT_GE(marks.size(), 2u) << "the shipped HUD marks its restore buttons";
    // One marked button sits in a view that is off at the start: it is switched all the same.
    marks.back()->gameObject().SetActive(false);
    f.StartButtons();
    EXPECT_EQ(f.buttons->MarkCount(), marks.size());
    const std::vector<bool> off(marks.size(), false), on(marks.size(), true);
    EXPECT_EQ(Interactive(f), off);
    // Just short of the 2 s the ad needs, so the buttons have had many updates but no ready ad.
    f.Seconds(1.9);
    EXPECT_FALSE(f.service->IsRewardReady());
    EXPECT_EQ(Interactive(f), off) << "not interactive while the ad loads";
    // The app's frames are run directly, as the fixture's Frames would also update the buttons.
    // The loop can so stop between the ad becoming ready and the buttons noticing it.
    for (int i = 0; i < 60 && !f.service->IsRewardReady(); ++i) {
        f.app.Frames(1);
    }
    ASSERT_TRUE(f.service->IsRewardReady());
    EXPECT_EQ(Interactive(f), off) << "switched by the frame's update, not before";
    f.buttons->OnUpdate();
    EXPECT_EQ(Interactive(f), on) << "the first frame that sees a ready ad";

    f.WatchOtherAd();
    EXPECT_FALSE(f.service->IsRewardReady());
    EXPECT_EQ(Interactive(f), off) << "the ad taken, the next loads";
    // Longer than the 2 s load of the next ad; the buttons follow the readiness back up as well as
    // down.
    f.Seconds(2.5);
    EXPECT_EQ(Interactive(f), on);
}

TEST(RewardButtons, SwitchOnlyWhenTheReadinessChanges) {
    AdFeaturesFixture f(2, true);
    ASSERT_TRUE(f.WaitForReward());
    f.StartButtons();
    // The ad is ready already, yet the start alone switches nothing. The first update sees false
    // turn to true and switches the buttons on.
    EXPECT_EQ(Interactive(f).front(), false) << "the last readiness starts false";
    f.Frames(1);
    ASSERT_EQ(Interactive(f).front(), true);
    // A feature that turns its own button off meanwhile keeps it off while the readiness stands.
    auto* mark =
        f.hud->MainWindow()->gameObject().GetComponentsInChildren<Core::Ads::RewardButtonMark>(true).front();
    mark->ButtonUI->SetInteractive(false);
    // The readiness stays true through these frames. If each update wrote the state again, the
    // button turned off by hand would come back on.
    f.Frames(5);
    EXPECT_FALSE(mark->ButtonUI->IsInteractive());
}

TEST(RewardButtons, WithoutAnAdServiceOrAHudStayOffAndDoNotFail) {
    AdFeaturesFixture f(2, true);
    ASSERT_TRUE(f.WaitForReward());
    // Cleared before the start, so although an ad is ready in the scene the buttons have no
    // service to ask and stay off.
    f.buttons->m_AdsController = {};
    f.StartButtons();
    f.Frames(3);
    EXPECT_EQ(Interactive(f).front(), false);
    f.buttons->m_MainWindowController = {};
    // A second start without the HUD must drop the marks found by the first, hence the count of 0.
    f.StartButtons();
    EXPECT_EQ(f.buttons->MarkCount(), 0u);
    // No check follows: these frames only have to run through with neither a service nor marks.
    f.Frames(2);
}

} // namespace
