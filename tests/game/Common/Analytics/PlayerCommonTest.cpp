// The player's monetisation profile: the first launch is sent only when everything it needs is there,
// and the interstitials are counted per calendar day of the game clock.
#include <gtest/gtest.h>

#include "Common/Analytics/AnalyticsController.h"
#include "Common/Analytics/IAnalyticsEventsCommon.h"
#include "Common/PlayerCommon/PlayerCommonController.h"
#include "Common/PlayerCommon/PlayerCommonData.h"
#include "FakeDataManager.h"
#include "HeadlessApp.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/core/Prefs.h"

namespace {

using Common::PlayerCommon::PlayerCommonController;
using Common::PlayerCommon::PlayerCommonData;

// Tests the player's profile controller against a saved record, the stored preferences and a game
// clock that the tests set. Initing looks up the record by name through the data manager and
// decides whether the first launch is sent; the counters then read and write that record. This
// type stands in for the analytics: it ignores the other events and keeps the first launch dates
// as text. A test must therefore set the controller's pointers and the record before it calls
// Initing.
struct RecordingEvents final : Common::Analytics::IAnalyticsEventsCommon {
    void SendEventInapp(const std::string&, const Common::Purchaser::InappInfo&, const std::string&,
                        bool) override {}
    void SendReportRevenue(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&, double, const std::string&, bool) override {}
    void SendAdsViewed() override {}
    void SendEventFirstLaunch(const Engine::DateTime& date) override { sent.push_back(date.ToString()); }
    std::vector<std::string> sent;
};

// The record is not registered with the data manager here. Tests that want one do it themselves,
// and the last test depends on there being none.
struct ProfileFixture : ::testing::Test {
    Testing::HeadlessApp app;
    Testing::FakeDataManager data;
    PlayerCommonData record;
    PlayerCommonController* profile =
        Engine::Object::Create("Profile")->AddComponent<PlayerCommonController>();

    // Takes day.month.year and a time. ASSERT leaves only this helper when the command fails, so
    // the calling test carries on, marked as failed.
    void Date(const std::string& text) { ASSERT_EQ(app.Command("set-date " + text), ""); }
};

TEST_F(ProfileFixture, TheFirstLaunchIsSentOnlyWithTheRecordItsDateAndTheAnalytics) {
    struct Case {
        const char* what;
        bool record;
        bool firstSession;
        bool analytics;
        bool alreadySent;
        const char* error; // "" when it is sent
    };
    // The first three rows each take away one needed thing and expect the error that names it. The
    // fourth has everything but was sent before, which is no error and still sends nothing.
    const Case cases[] = {
        {"no record", false, true, true, false, "m_PlayerCommonData == null"},
        {"no first session", true, false, true, false, "m_PlayerCommonData.FirstSession == null"},
        {"no analytics", true, true, false, false, "m_AnalyticsEventsCommon == null"},
        {"sent before on this device", true, true, true, true, ""},
        {"everything there", true, true, true, false, ""},
    };
    for (const auto& c : cases) {
        Testing::HeadlessApp run;
        // The flag for a sent first launch lives in the preferences. They are emptied so that one
        // row's flag cannot decide the next row.
        Engine::Prefs::DeleteAll();
        if (c.alreadySent) {
            Engine::Prefs::SetInt("FirstLaunchSend", 1);
        }
        Testing::FakeDataManager manager;
        PlayerCommonData saved;
        saved.m_FirstSession = Utils::Timer::RefDateTime(Engine::DateTime(2026, 3, 5, 14, 7, 9));
        if (!c.firstSession) {
            // A default-made RefDateTime stands for a first session that was never recorded.
            saved.m_FirstSession = Utils::Timer::RefDateTime();
        }
        if (c.record) {
            manager.records["PlayerCommonData"] = &saved;
        }
        auto* analyticsObject = Engine::Object::Create("Analytics");
        auto* analytics = analyticsObject->AddComponent<Common::Analytics::AnalyticsController>();
        auto events = std::make_unique<RecordingEvents>();
        // Taken before the move below, which hands the object to the analytics controller. It is
        // read later only in the rows where that move happened.
        RecordingEvents* recorded = events.get();
        if (c.analytics) {
            analytics->SetCommon(std::move(events));
        }
        auto* controller = Engine::Object::Create("Profile")->AddComponent<PlayerCommonController>();
        controller->m_DataManager = &manager;
        controller->m_AnalyticsController = analytics;
        (void)controller->Initing();
        const bool shouldSend = !*c.error && !c.alreadySent;
        if (c.analytics) {
            // The date has no leading zeros in day and month but two digits in the time, so 5
            // March 2026 becomes "5.3.2026 14:07:09".
            EXPECT_EQ(recorded->sent,
                      shouldSend ? std::vector<std::string>{"5.3.2026 14:07:09"} : std::vector<std::string>{})
                << c.what;
        }
        // The flag is set only by a real send. After a failed attempt it stays 0, so a later
        // launch can try again.
        EXPECT_EQ(Engine::Prefs::GetInt("FirstLaunchSend"), (shouldSend || c.alreadySent) ? 1 : 0) << c.what;
        if (*c.error) {
            EXPECT_TRUE(run.log().Contains(c.error, Engine::LogType::Error)) << c.what;
        }
        EXPECT_EQ(run.log().Contains("PlayerCommonController >>> FirstLaunchSend"), shouldSend) << c.what;
    }
}

TEST_F(ProfileFixture, InterstitialsAreCountedPerCalendarDayOfTheGameClock) {
    data.records["PlayerCommonData"] = &record;
    profile->m_DataManager = &data;
    // Marks the first launch as sent, because this test gives the profile no analytics to send it
    // with.
    Engine::Prefs::SetInt("FirstLaunchSend", 1);
    (void)profile->Initing();
    EXPECT_TRUE(profile->CheckNewDayStarted()) << "no interstitial yet: any day is a new one";
    Date("5.3.2026 09:00:00");
    profile->IncreaseInterstitialViewed();
    Date("5.3.2026 23:59:59");
    profile->IncreaseInterstitialViewed();
    EXPECT_EQ(profile->InterstitialViewedByDay(), 2);
    EXPECT_FALSE(profile->CheckNewDayStarted());
    Date("6.3.2026 00:00:01");
    EXPECT_TRUE(profile->CheckNewDayStarted()) << "a new calendar day, two seconds later";
    profile->IncreaseInterstitialViewed();
    // The day's count starts again at 1 while the total goes on to 3: two views on the 5th and one
    // on the 6th.
    EXPECT_EQ(profile->InterstitialViewedByDay(), 1);
    EXPECT_EQ(profile->InterstitialViewed(), 3);
    EXPECT_EQ(record.m_InterstitialViewed, 3) << "kept in the saved record";
    EXPECT_EQ(record.m_LastInterstitialViewed.StringValue(), "6.3.2026 00:00:01");
    Date("7.3.2026 12:00:00");
    // This read has a side effect: on a new day it sets the saved count to 0 before returning it,
    // as the next check shows.
    EXPECT_EQ(profile->InterstitialViewedByDay(), 0) << "read on the next day";
    EXPECT_EQ(record.m_InterstitialViewedByDay, 0) << "the read reset the saved count";
    // The game clock's offset counts: an hour back is the day before, which is no new day.
    Utils::Timer::TimeMaster::SubstractOffset(13 * 3600.0f);
    profile->IncreaseInterstitialViewed();
    EXPECT_EQ(record.m_LastInterstitialViewed.StringValue(), "6.3.2026 23:00:00");
    Utils::Timer::TimeMaster::ClearOffset();
    // Without the offset the clock is back at noon on the 7th, a day after the last view, so the
    // count reads 0 again.
    EXPECT_EQ(profile->InterstitialViewedByDay(), 0);
}

TEST_F(ProfileFixture, CountersAndSwitchesLiveInTheRecordAndACountAtItsLimitStays) {
    data.records["PlayerCommonData"] = &record;
    profile->m_DataManager = &data;
    Engine::Prefs::SetInt("FirstLaunchSend", 1);
    (void)profile->Initing();
    profile->IncreaseAddViews();
    profile->IncreaseInappCounter();
    profile->SetIsBannerDisabled(true);
    profile->SetIsAdsInterstitialDisabled(true);
    EXPECT_EQ(record.m_ADViewsCounter, 1);
    EXPECT_EQ(record.m_InAppCounter, 1);
    EXPECT_TRUE(record.m_IsBannerDisabled);
    EXPECT_TRUE(record.m_IsAdsInterstitialDisabled);
    // Only the two counters are user properties; the banner and interstitial switches are left
    // out.
    EXPECT_EQ(profile->GetUserProperties(),
              (std::map<std::string, int32_t>{{"ad_views_counter", 1}, {"in_app_counter", 1}}));
    // Set directly in the record to show that the profile keeps no copy of its own, and that a
    // full counter stays put instead of overflowing.
    record.m_ADViewsCounter = INT32_MAX;
    profile->IncreaseAddViews();
    EXPECT_EQ(profile->ADViewsCounter(), INT32_MAX);
}

// Neither a data manager nor a record is given. Initing logs the error, and the counters must
// still work on something the controller holds itself.
TEST_F(ProfileFixture, WithoutARecordTheProfileStillCountsForTheRun) {
    (void)profile->Initing();
    profile->IncreaseAddViews();
    profile->IncreaseInterstitialViewed();
    EXPECT_EQ(profile->ADViewsCounter(), 1);
    EXPECT_EQ(profile->InterstitialViewed(), 1);
    EXPECT_TRUE(app.log().Contains("m_PlayerCommonData == null", Engine::LogType::Error));
}

} // namespace
