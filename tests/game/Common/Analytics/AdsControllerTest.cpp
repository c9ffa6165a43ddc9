// The ad service on the ads stand-in: its start-up and balance, loads and retries, both shows with the
// volume, revenue and the one payout per ad, offline requests; the interstitial pacing; the banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Advertisement/Banner/BannerController.h"
#include "Common/Advertisement/IAdsProfile.h"
#include "Common/Advertisement/IAdsWindowController.h"
#include "Common/Advertisement/Interstitial/InterstitialController.h"
#include "Common/EventManager/EventManager.h"
#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/audio/AudioSource.h"
#include "engine/net/Reachability.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace Tests::Ads {

// The profile's part the ads write, kept in memory.
class Profile final : public Engine::Component, public Common::Advertisement::IAdsProfile {
public:
    // Raised through IncreaseAddViews. It keeps counting for as long as the scene lives, so a test
    // with several shows compares it with the value before each one.
    int views = 0;
    int interstitials = 0;
    // Plain fields behind the interface, so a test can set a switch straight before the
    // controllers start and read afterwards what they wrote back.
    bool banner = false, interstitialOff = false, byPurchases = false, checked = false;
    void IncreaseAddViews() override { ++views; }
    bool IsBannerDisabled() const override { return banner; }
    void SetIsBannerDisabled(bool v) override { banner = v; }
    bool IsAdsInterstitialDisabled() const override { return interstitialOff; }
    void SetIsAdsInterstitialDisabled(bool v) override { interstitialOff = v; }
    bool IsAdsInterstitialDisabledByOldPurchases() const override { return byPurchases; }
    void SetIsAdsInterstitialDisabledByOldPurchases(bool v) override { byPurchases = v; }
    bool InCheckInterstitialSkipByOldPurchases() const override { return checked; }
    void SetInCheckInterstitialSkipByOldPurchases(bool v) override { checked = v; }
    void IncreaseInterstitialViewed() override { ++interstitials; }
    int32_t InterstitialViewed() const override { return interstitials; }
};

// The scene's ad windows, counting what opens; the dummy window closes when the test says.
class Windows final : public Engine::Component, public Common::Advertisement::IAdsWindowController {
public:
    int errors = 0;
    // Close callbacks are kept here and not run, in the order the windows opened. The ad's request
    // stays open until the test calls its entry.
    std::vector<std::function<void()>> dummies;
    void ShowDummyWindow(const std::string&, std::function<void()> closed) override {
        dummies.push_back(closed);
    }
    void ShowErrorWindow() override { ++errors; }
};

} // namespace Tests::Ads

// The scene text in AdsFixture creates both components by these type names, so a rename has to be
// made there as well.
DIGSITE_TYPE(Tests::Ads::Profile, "Tests.Ads.Profile").Module("Tests");
DIGSITE_TYPE(Tests::Ads::Windows, "Tests.Ads.Windows").Module("Tests");

namespace {

using Common::Advertisement::AdsController;
using Common::Advertisement::AdsInputParams;
using Common::Advertisement::AdsOutputParams;
using Common::Advertisement::InterstitialController;
using Engine::Services::AdFormat;

// Loads a scene with the ad service, the pacing, the banner and the two stubs, but leaves the
// service unstarted. A test can therefore change settings, connect listeners or switch on debug
// mode before it calls Start.
struct AdsFixture : ::testing::Test {
    Testing::HeadlessApp app;
    Testing::AdBalanceSource source;
    TemplateEvents::EventManager bus;
    // This pointer and the three below are borrowed from the scene's objects. The constructor
    // fills them after LoadScene, and nothing here deletes them.
    AdsController* ads = nullptr;
    InterstitialController* pacing = nullptr;
    Tests::Ads::Profile* profile = nullptr;
    Tests::Ads::Windows* windows = nullptr;
    // One entry per callback that ran, in the order they ran. An empty list means that no callback
    // came at all, neither a success nor a refusal.
    std::vector<std::string> results;

    AdsFixture() {
        bus.Init();
        app.LoadScene("Start",
                      std::string(R"({"name": "Start", "objects": [)") + Testing::kAdServiceObject + R"(,
            {"name": "Pacing", "components": [{"type": "Common.Advertisement.InterstitialController"}]},
            {"name": "Banner", "components": [{"type": "Common.Advertisement.BannerController"}]},
            {"name": "Profile", "components": [{"type": "Tests.Ads.Profile"}, {"type": "Tests.Ads.Windows"}]}]})");
        ads = app.Find("AdService")->GetComponent<AdsController>();
        pacing = app.Find("Pacing")->GetComponent<InterstitialController>();
        profile = app.Find("Profile")->GetComponent<Tests::Ads::Profile>();
        windows = app.Find("Profile")->GetComponent<Tests::Ads::Windows>();
        // Default SDK settings. Tests that need another outcome, fill or network add the same file
        // again with their own values, which replace these.
        app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings());
    }
    // Reachability and the listener's volume are static state outside the app. Without this reset,
    // a test that ends offline or while an ad is up would hand silence or a dead network to the
    // next one.
    ~AdsFixture() override {
        Engine::Net::Reachability::Clear();
        Engine::AudioListener::SetVolume(1);
    }
    // Starts the service with this balance and runs until its rewarded ad is ready (when `wait`).
    void Start(const std::string& balance = R"({"ads_interstitial_enabled": true, "banner_enabled": true})",
               bool wait = true) {
        // The references are set by hand before the service and the pacing start. Ads and pacing
        // point at each other, so both directions are needed. Calling Start again in a loop just
        // sets the same links once more.
        ads->m_Profile = {profile};
        ads->m_InterstitialController = pacing;
        ads->SetWindowController(windows);
        pacing->m_AdsController = ads;
        pacing->m_Profile = {profile};
        pacing->m_EventManager = &bus;
        (void)Testing::StartAdService(app, nullptr, source, balance, false);
        (void)pacing->Initing();
        // Gives up quietly after 60 frames, so a test that depends on a ready ad has to check
        // IsRewardReady itself. Pass `wait` as false when the ad cannot become ready, or when the
        // loading itself is being watched.
        for (int i = 0; wait && i < 60 && !ads->IsRewardReady(); ++i) {
            app.Frames(1);
        }
        // Start-up lines are dropped, so later log checks see just what happens after Start. In a
        // loop over cases this also removes the lines of the case before.
        app.log().Clear();
    }
    // A success for "OresX2" is recorded as "ok:OresX2" and a failure as "no:OresX2". The callback
    // holds the fixture's pointer, so it must not outlive the fixture.
    Common::Advertisement::AdsCallback Record() {
        return
            [this](const AdsOutputParams& r) { results.push_back((r.IsSuccess ? "ok:" : "no:") + r.Place); };
    }
    // Counts over the whole journal of this app, start-up included, so callers take a number
    // beforehand and compare. With an empty `format` each line of that call counts; otherwise a
    // line without a format field is left out.
    [[nodiscard]] size_t Calls(const std::string& call, const std::string& format = "") const {
        size_t n = 0;
        for (const auto& line :
             Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "AdsSdk", call)) {
            n += format.empty() || line.value("format", "") == format ? 1 : 0;
        }
        return n;
    }
};

// Each case runs in an app of its own, because the start-up being counted happens once per
// service. The fixture's own service is not started here.
TEST_F(AdsFixture, StartUpLoadsOneAdOfEachEnabledFormat) {
    struct Case {
        const char* balance;
        size_t interstitialLoads;
        // Text expected in an error line; the empty string skips that check.
        const char* error;
    };
    for (const Case c :
         {Case{R"({"ads_interstitial_enabled": true})", 1, ""},
          Case{R"({"ads_interstitial_enabled": false})", 0, ""}, Case{"", 0, "ads balance not loaded"}}) {
        SCOPED_TRACE(c.balance);
        Testing::HeadlessApp fresh;
        fresh.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings());
        fresh.LoadScene("Start",
                        std::string(R"({"name": "Start", "objects": [)") + Testing::kAdServiceObject + "]}");
        Testing::AdBalanceSource balance;
        auto* service = fresh.Find("AdService")->GetComponent<AdsController>();
        // An empty balance text stands for no balance at all: the service is started through Init
        // alone, with no source to read from.
        if (*c.balance) {
            service = Testing::StartAdService(fresh, nullptr, balance, c.balance, false);
        } else {
            service->Init();
        }
        EXPECT_TRUE(service->IsSdkInitialized());
        // Two stages are told apart: the first flag is true as soon as the start call returns, the
        // second only after frames have run and the SDK has answered.
        EXPECT_FALSE(service->IsSdkFullyInitialized()) << "until the SDK reports";
        fresh.Frames(3);
        EXPECT_TRUE(service->IsSdkFullyInitialized());
        const auto journal = Testing::ReadServicesJournal(fresh.dataDir());
        size_t rewarded = 0, interstitial = 0;
        // Any format other than "rewarded" falls into the interstitial count, so a load of an
        // unexpected kind would break the second expectation.
        for (const auto& line : Testing::JournalCalls(journal, "AdsSdk", "LoadAd")) {
            (line["format"] == "rewarded" ? rewarded : interstitial) += 1;
        }
        // Holds for all three cases: the rewarded ad is loaded even with interstitials switched
        // off or the balance absent.
        EXPECT_EQ(rewarded, 1u);
        EXPECT_EQ(interstitial, c.interstitialLoads);
        EXPECT_EQ(fresh.log().Count("ADS >>> Rewarded видео начало загружаться!"), 1u);
        EXPECT_EQ(service->IsInterAdReady(), c.interstitialLoads > 0);
        if (*c.error) {
            EXPECT_TRUE(fresh.log().Contains(c.error, Engine::LogType::Error));
        }
    }
}

TEST_F(AdsFixture, InDebugModeTheDummyWindowStandsInForEveryAd) {
    // Set before Start, since it decides whether the SDK is started at all. No frame is run below,
    // yet the service already reports itself ready, and an interstitial counts as ready although
    // the balance "{}" does not enable it.
    ads->m_IsDebug = true;
    Start("{}", false);
    EXPECT_TRUE(ads->IsSdkFullyInitialized());
    EXPECT_TRUE(ads->IsRewardReady());
    EXPECT_TRUE(ads->IsInterAdReady());
    EXPECT_EQ(Calls("InitializeSdk"), 0u);
    int revenues = 0;
    Engine::ScopedConnection revenue =
        ads->RewardedRevenue().Connect([&](const Common::Advertisement::RevenueEvent& e) {
            // The weights check two things in one number: an event with an empty ad unit id adds
            // 1, one with a filled id adds 100. A total of 1 therefore means exactly one event,
            // and an empty one.
            revenues += e.AdInfo.AdUnitId.empty() ? 1 : 100;
        });
    ads->ShowRewardedVideo(Record(), AdsInputParams{"deathbed"});
    ASSERT_EQ(windows->dummies.size(), 1u);
    // Opening the window pays nothing yet; the callback, and with it the payout, waits for the
    // window to close.
    EXPECT_TRUE(results.empty());
    windows->dummies[0]();
    EXPECT_EQ(results, (std::vector<std::string>{"ok:deathbed"}));
    EXPECT_EQ(revenues, 1) << "a revenue with an empty ad record";
    EXPECT_EQ(profile->views, 1);
}

TEST_F(AdsFixture, ARewardedAdPaysOnceMutesWhileUpAndCountsTheView) {
    struct Case {
        const char* outcome;
        std::vector<std::string> results;
        int errorWindows;
    };
    // An empty result list means the callback is not called: closing early or failing to display
    // does not report "no:OresX2". The case that never returns stands last, so no other case has
    // to show an ad after it.
    const std::vector<Case> cases = {{"reward", {"ok:OresX2"}, 0},
                                     {"reward_twice", {"ok:OresX2"}, 0},
                                     {"close_early", {}, 0},
                                     {"display_failed", {}, 1},
                                     {"never_return", {}, 0}};
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        results.clear();
        windows->errors = 0;
        const int views = profile->views;
        // Changed between shows on the same running service, so each case also depends on the
        // service having loaded a new ad after the previous one.
        app.AddContent("Services/AdsSdk.json",
                       Testing::AdsSdkSettings(std::string(R"("rewarded.outcome": ")") + c.outcome + "\""));
        for (int i = 0; i < 10 && !ads->IsRewardReady(); ++i) {
            app.Frames(1);
        }
        ASSERT_TRUE(ads->IsRewardReady());
        // A value other than full volume, so that the check after the ad proves the earlier level
        // was put back and not simply set to 1.
        Engine::AudioListener::SetVolume(0.7f);
        ads->ShowRewardedVideo(Record(), AdsInputParams{"OresX2"});
        EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.0f) << "muted from the show";
        app.Frames(5);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(windows->errors, c.errorWindows);
        // One view per show request, whatever its outcome: the failed display and the ad that
        // never returns count too, and the doubled reward still counts once.
        EXPECT_EQ(profile->views, views + 1);
        if (std::string(c.outcome) != "never_return") {
            EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.7f);
        }
        // The first reward notice uses up the waiting request. The second finds none, so it is
        // logged and the result list keeps its single entry.
        if (std::string(c.outcome) == "reward_twice") {
            EXPECT_TRUE(app.log().Contains("a reward notice with no request waiting: nothing granted"));
        }
    }
}

TEST_F(AdsFixture, DroppedRewardedRequestsNeverCallBack) {
    // With no fill the ad does not become ready, so Start is told not to wait for it.
    app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings(R"("rewarded.fill": false)"));
    Start(R"({"ads_interstitial_enabled": true})", false);
    app.Frames(3);
    // Offline: the error window, no show, no view.
    (void)Engine::Net::Reachability::Set(Engine::Net::Reachability::kNotReachable);
    ads->ShowRewardedVideo(Record(), AdsInputParams{"OresX2"});
    EXPECT_EQ(windows->errors, 1);
    EXPECT_EQ(profile->views, 0);
    Engine::Net::Reachability::Clear();
    // No ad ready: a load, no show, and still a view.
    const size_t loads = Calls("LoadAd", "rewarded");
    ads->ShowRewardedVideo(Record(), AdsInputParams{"OresX2"});
    app.Frames(3);
    // One more than before, not one in total, because start-up has already asked for a rewarded
    // ad.
    EXPECT_EQ(Calls("LoadAd", "rewarded"), loads + 1);
    EXPECT_EQ(Calls("ShowAd"), 0u);
    // This single view comes from the second request; the offline one above added none.
    EXPECT_EQ(profile->views, 1);
    EXPECT_TRUE(results.empty());
}

TEST_F(AdsFixture, AFailedLoadIsTriedAgainThreeSecondsLater) {
    app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings(R"("rewarded.load_failures": 1)"));
    Start(R"({"ads_interstitial_enabled": false})", false);
    app.Frames(2);
    EXPECT_TRUE(app.log().Contains("ADS >>> Rewarded видео не смогло скачаться: Network error"));
    EXPECT_EQ(Calls("LoadAd", "rewarded"), 1u);
    // The two waits bracket the three-second delay: at 2.9 seconds there is still one load, at 3.1
    // seconds the second has gone out. With one failure configured, that second load succeeds.
    app.Seconds(2.9);
    EXPECT_EQ(Calls("LoadAd", "rewarded"), 1u);
    app.Seconds(0.2);
    EXPECT_EQ(Calls("LoadAd", "rewarded"), 2u);
    app.Frames(2);
    EXPECT_TRUE(ads->IsRewardReady());
}

TEST_F(AdsFixture, RevenueAndReadinessReachTheListeners) {
    // All three listeners write to one list, so the order between different signals can be
    // checked. They are connected before Start in order to hear the first "ready".
    std::vector<std::string> heard;
    Engine::ScopedConnection ready =
        ads->OnRewardedAdAvailableChange().Connect([&](bool r) { heard.push_back(r ? "ready" : "gone"); });
    Engine::ScopedConnection rewarded =
        ads->RewardedRevenue().Connect([&](const Common::Advertisement::RevenueEvent& e) {
            heard.push_back(e.AdFormat + ":" + e.AdInfo.NetworkName);
        });
    Engine::ScopedConnection inter = ads->InterstitialRevenue().Connect(
        [&](const Common::Advertisement::RevenueEvent& e) { heard.push_back(e.AdFormat); });
    app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings(R"("rewarded.network": "Net")"));
    Start();
    ads->ShowRewardedVideo(Record(), AdsInputParams{"OresX2"});
    // Asked for while the rewarded ad is still up. It brings no revenue and no callback, which is
    // why "no:sellOresInter" is missing from the results at the end.
    ads->ShowInterstitial(Record(), AdsInputParams{"sellOresInter"});
    app.Frames(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"ready", "Rewarded:Net", "ready"}))
        << "one ad covers the screen at a time: the interstitial fails to show";
    app.Frames(2);
    // The same request succeeds now that the rewarded ad is gone, and its revenue arrives last.
    ads->ShowInterstitial(Record(), AdsInputParams{"sellOresInter"});
    app.Frames(4);
    EXPECT_EQ(heard.back(), "Interstitial");
    EXPECT_EQ(results, (std::vector<std::string>{"ok:OresX2", "ok:sellOresInter"}));
}

TEST_F(AdsFixture, ThePacingGatesInOrderAndCountsTheShow) {
    struct Case {
        const char* balance;
        double seconds;
        const char* line;
    };
    // Each case passes the gates of the cases before it and stops at the next one: the switch, the
    // task number, the timer, then the show. Waiting 61 seconds gets past the 60-second cooldown,
    // so the timer cannot be what refuses the second case; 30 seconds leaves it running in the
    // third.
    const std::vector<Case> cases = {
        {R"({"ads_interstitial_enabled": false})", 61, "Interstitial >>> Interstitial disabled"},
        {R"({"ads_interstitial_enabled": true, "ads_interstitial_first_launch_from_task": 2})", 61,
         "Interstitial >>> Task < m_AdsInterstitialFirstLaunchFromTask, so too early to show Interstitial"},
        {R"({"ads_interstitial_enabled": true, "ads_interstitial_cooldown": 0})", 30,
         "Interstitial >>> Timer still running, so Too early to show Interstitial"},
        {R"({"ads_interstitial_enabled": true})", 61, "Interstitial >>> ShowInterstitial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        profile->interstitials = 0;
        // Starting again also begins the cooldown afresh. The third case relies on this, as it
        // follows one that ran for 61 seconds and still has to find the timer running.
        Start(c.balance);
        EXPECT_FLOAT_EQ(pacing->Cooldown(), 60) << "0 or missing reads as 60";
        app.Seconds(c.seconds);
        pacing->ShowInterstitial(Record(), AdsInputParams{"Test Panel"});
        EXPECT_TRUE(app.log().Contains(c.line));
        // The profile's count rises only for the case that reaches the show; a refused request
        // leaves it at 0.
        EXPECT_EQ(profile->interstitials, std::string(c.line) == "Interstitial >>> ShowInterstitial" ? 1 : 0);
    }
    // IsBetweenAds turns true once the wait is over, so false after the last case means that a new
    // wait has begun.
    EXPECT_FALSE(pacing->IsBetweenAds()) << "a paced show starts the cooldown again";
}

TEST_F(AdsFixture, TheCooldownStandsStillWithoutFocus) {
    Start();
    app.Seconds(10);
    const float left = pacing->TimeLeft();
    EXPECT_EQ(app.Command("focus-lost"), "");
    // Twice the whole cooldown of 60 seconds, so a timer that kept running without focus would
    // surely have finished.
    app.Seconds(120);
    EXPECT_NEAR(pacing->TimeLeft(), left, 0.05f);
    EXPECT_FALSE(pacing->IsBetweenAds());
    EXPECT_EQ(app.Command("focus-gained"), "");
    // At most 50 seconds were left after the first 10, so 51 more with focus are enough to finish
    // the wait.
    app.Seconds(51);
    EXPECT_TRUE(pacing->IsBetweenAds());
    EXPECT_TRUE(app.log().Contains("Interstitial >>> OnTimeToShowTimerComplete"));
}

TEST_F(AdsFixture, TheBannerFollowsItsBalanceSwitchAndTheProfile) {
    struct Case {
        const char* balance;
        bool profileOff;
        bool shown;
    };
    for (const Case c : {Case{R"({"banner_enabled": true})", false, true},
                         Case{R"({"banner_enabled": false})", false, false},
                         Case{R"({"banner_enabled": true})", true, false}}) {
        SCOPED_TRACE(std::string(c.balance) + (c.profileOff ? " switched off" : ""));
        // The SDK is a single shared instance, and a banner shown by one case would still be up in
        // the next without this.
        Engine::Services::AdsSdk::Instance().Reset();
        // Set in each case, because DisableBanner in the first one leaves the switch on. The
        // second case thus has a profile that allows the banner, and the balance alone keeps it
        // off.
        profile->banner = c.profileOff;
        Start(c.balance);
        // Taken after Start and before the banner controller starts, so only a banner created by
        // that controller raises the count.
        const size_t created = Calls("CreateBanner");
        auto* banner = app.Find("Banner")->GetComponent<Common::Advertisement::BannerController>();
        banner->m_AdsController = ads;
        banner->m_Profile = {profile};
        banner->m_EventManager = &bus;
        (void)banner->Initing();
        app.Frames(2);
        EXPECT_EQ(banner->BannerIsEnabled(), c.shown);
        EXPECT_EQ(Engine::Services::AdsSdk::Instance().IsBannerShown(), c.shown);
        EXPECT_EQ(Calls("CreateBanner") > created, c.shown);
        if (c.shown) {
            int signals = 0;
            bus.Subscribe<Common::Advertisement::BannerDisabledSignal>(this, [&] { ++signals; });
            banner->DisableBanner();
            // The handler refers to the local `signals`, so it has to be removed before this block
            // ends.
            bus.UnSubscribe<Common::Advertisement::BannerDisabledSignal>(this);
            EXPECT_EQ(signals, 1);
            EXPECT_TRUE(profile->banner) << "a lasting switch";
            EXPECT_FALSE(Engine::Services::AdsSdk::Instance().IsBannerShown());
            EXPECT_TRUE(app.log().Contains("Banner >>> disabled now"));
            banner->EnableBanner();
            EXPECT_FALSE(Engine::Services::AdsSdk::Instance().IsBannerShown())
                << "kept off after DisableBanner";
        }
    }
}

} // namespace
