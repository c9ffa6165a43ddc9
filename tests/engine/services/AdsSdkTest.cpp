// The ads stand-in: loads and their failures, how a shown ad ends (its placeholder window, its Close
// button), the start-up report, the banner strip, and what the journal shows of keys and unit ids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/core/Object.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/services/AdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::Services::AdFormat;
using Engine::Services::AdInfo;
using Engine::Services::AdsSdk;

constexpr const char* kUnit = "64784361bf694356";

// The stand-in with a scene to put its windows in, and every callback written down in order.
struct AdsSdkFixture : ::testing::Test {
    Testing::HeadlessApp app;
    // One text per callback, in order of arrival. Rewarded callbacks are written bare and
    // interstitial ones with an "i." prefix, so one list shows the order across both formats.
    std::vector<std::string> heard;

    AdsSdkFixture() { app.LoadScene("Test", R"({"name": "Test", "objects": []})"); }
    static AdsSdk& Sdk() { return AdsSdk::Instance(); }
    void Settings(const std::string& json) { app.AddContent("Services/AdsSdk.json", json); }
    // Registers callbacks that write to the heard list. Each lambda holds this fixture's address,
    // so none may be called once the test has ended. Only the details the tests compare are kept:
    // the failure message, the placement and the revenue.
    void Listen() {
        Engine::Services::RewardedCallbacks r;
        r.loaded = [this](const std::string&, const AdInfo&) { heard.push_back("loaded"); };
        r.loadFailed = [this](const std::string&, const std::string& m) {
            heard.push_back("loadFailed:" + m);
        };
        r.displayFailed = [this](const std::string&, const std::string&, const AdInfo&) {
            heard.push_back("displayFailed");
        };
        r.displayed = [this](const std::string&, const AdInfo&) { heard.push_back("displayed"); };
        r.hidden = [this](const std::string&, const AdInfo& i) { heard.push_back("hidden:" + i.Placement); };
        r.rewardReceived = [this](const std::string&, const AdInfo&) { heard.push_back("reward"); };
        r.revenuePaid = [this](const std::string&, const AdInfo& i) {
            // Thousandths cut to a whole number: 0.25 becomes "revenue:250". The cut is exact for
            // 0.25, but a revenue with no exact binary form could come out one lower.
            heard.push_back("revenue:" + std::to_string(static_cast<int>(i.Revenue * 1000)));
        };
        Sdk().SetRewardedCallbacks(std::move(r));
        // The tests here load rewarded ads only. These callbacks are there so that a report sent
        // to the wrong format shows up as an extra "i." entry.
        Engine::Services::InterstitialCallbacks i;
        i.loaded = [this](const std::string&, const AdInfo&) { heard.push_back("i.loaded"); };
        i.loadFailed = [this](const std::string&, const std::string& c) {
            heard.push_back("i.loadFailed:" + c);
        };
        i.hidden = [this](const std::string&, const AdInfo&) { heard.push_back("i.hidden"); };
        Sdk().SetInterstitialCallbacks(std::move(i));
    }
    // A window that was never made and one that exists but is inactive both count as not shown.
    [[nodiscard]] bool PlaceholderShown() const {
        const auto* o = Engine::FindObjectByPath(AdsSdk::kPlaceholderPath);
        return o && o->activeInHierarchy();
    }
};

TEST_F(AdsSdkFixture, LoadsFollowFillFailuresAndTheirTime) {
    struct Case {
        const char* settings;
        int frames;
        std::vector<std::string> want;
    };
    // Frames advance a sixtieth of a second, so half a second is 30 frames: after 29 nothing has
    // been heard, after 30 the ad is there.
    const std::vector<Case> cases = {
        {"{}", 1, {"loaded"}},
        {R"({"rewarded.fill": false})", 1, {"loadFailed:No fill"}},
        {R"({"rewarded.load_failures": 2})", 1, {"loadFailed:Network error"}},
        {R"({"rewarded.load_seconds": 0.5})", 29, {}},
        {R"({"rewarded.load_seconds": 0.5})", 30, {"loaded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " after " + std::to_string(c.frames));
        // Without this, the ad loaded by the first case would still be ready in the "No fill"
        // case, and load failures already used up would count against a later one.
        Sdk().Reset();
        heard.clear();
        Settings(c.settings);
        Listen();
        Sdk().LoadAd(AdFormat::Rewarded, kUnit);
        EXPECT_TRUE(heard.empty()) << "never inside the call";
        app.Frames(c.frames);
        EXPECT_EQ(heard, c.want);
        // True only for the cases that expect exactly "loaded"; a failed or still running load
        // must leave the unit not ready.
        EXPECT_EQ(Sdk().IsReady(AdFormat::Rewarded, kUnit), c.want == std::vector<std::string>{"loaded"});
        EXPECT_FALSE(Sdk().IsReady(AdFormat::Rewarded, "0942e9839ddbec9f")) << "readiness is per unit";
    }
    // The failures are counted for the run: the third load finds its ad.
    Sdk().Reset();
    heard.clear();
    Settings(R"({"rewarded.load_failures": 2})");
    Listen();
    // A frame after each load lets its result arrive before the next load starts, which gives the
    // three results their order.
    for (int i = 0; i < 3; ++i) {
        Sdk().LoadAd(AdFormat::Rewarded, kUnit);
        app.Frames(1);
    }
    EXPECT_EQ(heard,
              (std::vector<std::string>{"loadFailed:Network error", "loadFailed:Network error", "loaded"}));
}

// Plays a one-second ad for each outcome and checks three moments: the frame after the show,
// shortly before the end and shortly after it. With "never_return" the window still goes away, but
// no callback follows, so a game waiting for "hidden" would wait on.
TEST_F(AdsSdkFixture, AShownAdEndsAsItsOutcomeSays) {
    struct Case {
        const char* outcome;
        std::vector<std::string> afterTheAd;
    };
    const std::vector<Case> cases = {
        {"reward", {"reward", "hidden:OresX2"}},
        {"close_early", {"hidden:OresX2"}},
        {"reward_twice", {"reward", "reward", "hidden:OresX2"}},
        {"never_return", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        Sdk().Reset();
        heard.clear();
        Settings(
            std::string(R"({"rewarded.length_seconds": 1, "rewarded.revenue": 0.25, "rewarded.outcome": ")") +
            c.outcome + "\"}");
        Listen();
        Sdk().LoadAd(AdFormat::Rewarded, kUnit);
        app.Frames(1);
        // Drops the "loaded" entry, so that the next comparison holds only what showing the ad
        // causes.
        heard.clear();
        Sdk().ShowAd(AdFormat::Rewarded, kUnit, "OresX2");
        EXPECT_TRUE(PlaceholderShown());
        EXPECT_FALSE(Sdk().IsReady(AdFormat::Rewarded, kUnit)) << "a shown ad is spent";
        app.Frames(1);
        // The window is up as soon as ShowAd returns, but the callbacks wait for the next frame.
        EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "revenue:250"}));
        heard.clear();
        // One frame and 0.9 s make about 0.92 s, still within the ad's length of 1 s; the later
        // 0.2 s bring it to about 1.12 s, past the end.
        app.Seconds(0.9);
        EXPECT_TRUE(heard.empty()) << "the ad lasts its length";
        EXPECT_TRUE(PlaceholderShown());
        app.Seconds(0.2);
        EXPECT_FALSE(PlaceholderShown());
        EXPECT_EQ(heard, c.afterTheAd);
    }
}

// A display that fails and a show without a loaded ad must look the same to the caller: one
// "displayFailed", no window at any point. The second of the two frames would reveal a repeated
// callback.
TEST_F(AdsSdkFixture, ADisplayFailureOrNoAdShowsNothing) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "a failing display" : "no ad loaded");
        Sdk().Reset();
        heard.clear();
        Settings(R"({"rewarded.outcome": "display_failed"})");
        Listen();
        if (loaded) {
            Sdk().LoadAd(AdFormat::Rewarded, kUnit);
            app.Frames(1);
            heard.clear();
        }
        Sdk().ShowAd(AdFormat::Rewarded, kUnit, "OresX2");
        EXPECT_FALSE(PlaceholderShown());
        app.Frames(2);
        EXPECT_EQ(heard, (std::vector<std::string>{"displayFailed"}));
    }
}

TEST_F(AdsSdkFixture, ThePlaceholdersCloseButtonEndsTheAdWithoutAReward) {
    // A minute is far longer than the frames run before the press, so the ad can't have ended by
    // itself.
    Settings(R"({"rewarded.length_seconds": 60})");
    Listen();
    Sdk().LoadAd(AdFormat::Rewarded, kUnit);
    app.Frames(1);
    Sdk().ShowAd(AdFormat::Rewarded, kUnit, "deathbed");
    app.Frames(1);
    heard.clear();
    auto* close = Engine::FindObjectByPath(std::string(AdsSdk::kPlaceholderPath) + "/Close");
    ASSERT_NE(close, nullptr);
    // The press takes the window down at once, while "hidden" follows in the next frame, with its
    // placement and no "reward" before it.
    close->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_FALSE(PlaceholderShown());
    app.Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"hidden:deathbed"}));
    // Runs past the moment at which the 60 s ad would have ended, to show that closing it also
    // cancelled that end.
    app.Seconds(61);
    EXPECT_EQ(heard.size(), 1u) << "the ad's end does not come again";
}

TEST_F(AdsSdkFixture, TheStartReportFollowsTheInitSettings) {
    struct Case {
        const char* settings;
        int frames;
        bool reported;
    };
    // A delay of 1 s is 60 frames. The cases take 59 and 61, one on each side, so rounding at the
    // exact boundary doesn't matter. For "never", 600 frames are 10 s of waiting.
    for (const Case c :
         {Case{"{}", 1, true}, Case{R"({"init.delay_seconds": 1})", 59, false},
          Case{R"({"init.delay_seconds": 1})", 61, true}, Case{R"({"init.mode": "never"})", 600, false}}) {
        SCOPED_TRACE(std::string(c.settings) + " after " + std::to_string(c.frames));
        Sdk().Reset();
        Settings(c.settings);
        int reports = 0;
        Sdk().AddInitializedCallback([&] { ++reports; });
        Sdk().SetSdkKey(
            "0KdfkGPbo0NB6aQaO2RbRdFabKZ46i53DlEQVuWCqOEIUWHWimOZukUrY7DbhXsDX3EdPMXvE1DJO2SrIGiRj8");
        Sdk().InitializeSdk();
        // Even with no delay set, the report must not come from inside InitializeSdk.
        EXPECT_EQ(reports, 0);
        app.Frames(c.frames);
        EXPECT_EQ(reports, c.reported ? 1 : 0);
        EXPECT_EQ(Sdk().IsInitialized(), c.reported);
    }
}

// Makes one call of each kind and reads the journal back. Keys and unit ids appear there as "set"
// or "empty", while the placement is written as it is. The log is then searched for the real
// texts, message by message.
TEST_F(AdsSdkFixture, TheJournalShowsKeysAndUnitIdsOnlyAsSetOrEmpty) {
    const std::string key =
        "0KdfkGPbo0NB6aQaO2RbRdFabKZ46i53DlEQVuWCqOEIUWHWimOZukUrY7DbhXsDX3EdPMXvE1DJO2SrIGiRj8";
    Sdk().SetSdkKey(key);
    Sdk().SetSdkKey("");
    Sdk().LoadAd(AdFormat::Rewarded, kUnit);
    app.Frames(1);
    Sdk().ShowAd(AdFormat::Rewarded, kUnit, "OresX2");
    const auto journal = Testing::ReadServicesJournal(app.dataDir());
    const auto keys = Testing::JournalCalls(journal, "AdsSdk", "SetSdkKey");
    // Stops the test here if a line is missing, since the next lines index into the list.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]["key"], "set");
    EXPECT_EQ(keys[1]["key"], "empty");
    EXPECT_EQ(Testing::JournalCalls(journal, "AdsSdk", "LoadAd").at(0)["unit"], "set");
    EXPECT_EQ(Testing::JournalCalls(journal, "AdsSdk", "ShowAd").at(0)["placement"], "OresX2");
    for (const auto& m : app.log().Messages()) {
        EXPECT_EQ(m.message.find(key), std::string::npos) << m.message;
        EXPECT_EQ(m.message.find(kUnit), std::string::npos) << m.message;
    }
}

TEST_F(AdsSdkFixture, TheBannerIsABlackStripOfTheAdaptiveHeight) {
    Engine::Screen::SetSize(1920, 1080);
    Engine::Screen::SetDpi(320);
    struct Case {
        const char* settings;
        float heightDp;
    };
    // 1920 px at 320 dpi are 960 dp: wider than 720 dp gives 90, within 15% of 540 dp of height.
    for (const Case c : {Case{"{}", 81.0f}, Case{R"({"banner.height_dp": 50})", 50.0f}}) {
        SCOPED_TRACE(c.settings);
        Settings(c.settings);
        EXPECT_FLOAT_EQ(Sdk().AdaptiveBannerHeightDp(), c.heightDp);
        Sdk().CreateBanner("30f7dcc8bffee425", "BottomCenter");
        Sdk().ShowBanner("30f7dcc8bffee425");
        auto* strip = Engine::FindObjectByPath(AdsSdk::kBannerPath);
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->activeInHierarchy());
        // A dp is one pixel at 160 dpi, so 320 dpi doubles it: 81 dp make a strip of 162 px and 50
        // dp one of 100 px.
        EXPECT_FLOAT_EQ(strip->GetComponent<Engine::UI::RectTransform>()->sizeDelta().y, c.heightDp * 2);
        Sdk().HideBanner("30f7dcc8bffee425");
        // Uses the pointer found before the hide, so hiding must deactivate the strip and not
        // destroy it.
        EXPECT_FALSE(strip->activeInHierarchy());
    }
    Sdk().ShowBanner("another unit");
    EXPECT_FALSE(Sdk().IsBannerShown()) << "only the created banner shows";
    // With an unknown density of 0 there is no dp to compute, and the height must be 0, not the
    // result of a division by zero.
    Engine::Screen::SetDpi(0);
    EXPECT_FLOAT_EQ(Sdk().AdaptiveBannerHeightDp(), 0);
}

} // namespace
