// The three offers of the shipped meta scene on a frozen wall clock: their saved status and end date, the
// windows they queue and the order these open in, their countdowns, buys, visits after the countdowns, and
// the controllers on their own without saved data or before their activation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "App/Meta/Offers/NewSomeOfferController.h"
#include "App/Meta/Offers/NoAdsOfferController.h"
#include "App/Meta/Offers/NoAdsPlusOfferController.h"
#include "App/Meta/Offers/OfferSystemController.h"
#include "App/Meta/Offers/WindowPresentationController.h"
#include "Common/Data/DateHelper/DateConverter.h"
#include "Common/Data/IDataManager.h"
#include "HeadlessApp.h"
#include "Utils/Timer/TimeMaster.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

using namespace Meta::Offers;

// Waiting for a visit relies on this log line, so it must match the text logged at the
// presentation stage word for word.
constexpr const char* kPresented = "postInit stage: Meta window presentation stage";
// Prefix of each window path below; a test appends the window's name, and for a part of it
// "/Panel/...".
constexpr const char* kPopups = "PopupCanvas/SafeArea/";

// Every test gets a new fixture and with it its own app. The helpers that look up controllers
// dereference the result of FindObjectOfType unchecked, so they may be called only once a visit
// has loaded the scene.
class OfferControllersTest : public ::testing::Test {
protected:
    // The date is set before any scene loads, so end dates computed during a visit can be compared
    // exactly. A failed assertion here skips the test body.
    void SetUp() override { ASSERT_EQ(app.Command("set-date 1.6.2027 12:00:00"), ""); }

    // The start scene, then the meta scene up to its presentation stage.
    void FirstVisit() {
        Engine::SceneManager::LoadSceneAsync("StartScene");
        WaitPresented();
    }
    // The meta scene again, up to its presentation stage.
    void Visit() {
        Engine::SceneManager::LoadSceneAsync("MetaScene");
        WaitPresented();
    }
    // Call it straight after a scene load. It waits for one more occurrence of the log line than
    // there was on entry, because earlier visits have already logged it and a plain search would
    // succeed at once.
    void WaitPresented() {
        const size_t before = app.log().Count(kPresented);
        // The limit of 6000 frames turns a scene that never gets there into a failure instead of
        // an endless loop.
        for (int i = 0; i < 6000 && app.log().Count(kPresented) == before; ++i) {
            app.Frames(1);
        }
        ASSERT_GT(app.log().Count(kPresented), before);
        // A further second of frames lets the windows open before a test looks at them.
        app.Seconds(1);
    }
    // An empty answer means the command succeeded; any other answer fails the test and is printed
    // with the command. It returns void because ASSERT macros need that.
    void Run(const std::string& line) { ASSERT_EQ(app.Command(line), "") << line; }
    // A missing object counts as not shown, and so does one that is active itself under an
    // inactive parent.
    [[nodiscard]] bool Shown(const std::string& window) const {
        const Engine::Object* o = app.Find(kPopups + window);
        return o && o->activeInHierarchy();
    }
    [[nodiscard]] std::string TextOf(const std::string& path) const {
        const Engine::Object* o = app.Find(kPopups + path);
        return o ? o->GetComponent<Engine::UI::Text>()->text() : "<none>";
    }
    // Goes through the game's own TimeMaster and not the system clock, in the same unit as the
    // saved end dates.
    static int64_t UnixNow() {
        Common::DateHelper::DateConverter converter;
        return converter.DateTimeToUnixTimeStamp(Utils::Timer::TimeMaster::UtcNow());
    }
    // Looked up anew at each call, since another visit loads the scene again. Don't keep the
    // reference across a Visit.
    static NoAdsOfferData& NoAds() {
        return *Engine::FindObjectOfType<NoAdsOfferController>()->m_NoAdsOfferData;
    }
    static NoAdsPlusOfferData& NoAdsPlus() {
        return *Engine::FindObjectOfType<NoAdsPlusOfferController>()->m_NoAdsOfferData;
    }
    static NewSomeOfferData& NewSome() {
        return *Engine::FindObjectOfType<NewSomeOfferController>()->m_NewSomeOfferData;
    }
    static std::vector<std::string> Queued() {
        return Engine::FindObjectOfType<WindowPresentationController>()->QueuedKeys();
    }
    static std::vector<std::string> Triggers() {
        return Engine::FindObjectOfType<OfferSystemController>()->m_OffersData->Triggers();
    }
    // The order is no-ads, no-ads-plus, template offer. The numbers don't mean the same in each: 1
    // is a running offer in all three, but bought is 2 for no-ads and the template offer and 4 for
    // no-ads-plus, while over is 3 for the first two and 2 for no-ads-plus.
    [[nodiscard]] std::vector<int32_t> Statuses() const {
        return {NoAds().m_Status, NoAdsPlus().m_Status, NewSome().m_Status};
    }

    Testing::HeadlessApp app;
};

TEST_F(OfferControllersTest, AFirstVisitShowsTheTemplateOfferOverBothNoAdsOffersWithTheirCountdowns) {
    FirstVisit();
    // The offer system holds the scene's offer controllers in the container's order; within a priority
    // their windows stack in that order.
    std::vector<std::string> keys;
    for (const auto& controller : Engine::FindObjectOfType<OfferSystemController>()->m_OfferControllers) {
        keys.push_back(controller.Get() ? controller.Get()->Key() : "<gone>");
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"noads", "newsomeoffer", "noads_plus"}));
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{1, 1, 1}));
    // Still exact after the extra second of frames, because frames don't move the frozen wall
    // clock.
    EXPECT_EQ(NoAds().m_EndDate, UnixNow() + 500);
    EXPECT_EQ(NoAdsPlus().m_EndDate, UnixNow() + 30);
    // Zero means no end date: the template offer has no countdown and outlasts the ten-minute
    // jumps in the other tests.
    EXPECT_EQ(NewSome().m_EndDate, 0);
    // The template window comes first although its controller is second in the list, so priority
    // decides before the container's order. The two no-ads windows keep their order.
    EXPECT_EQ(Queued(),
              (std::vector<std::string>{"NewSomeOfferWindow", "NoAdsWindow", "NoAdsPlusOfferWindow"}));
    EXPECT_TRUE(Shown("NewSomeOfferWindow"));
    EXPECT_FALSE(Shown("NoAdsWindow"));
    EXPECT_FALSE(Shown("NoAdsPlusOfferWindow"));
    EXPECT_EQ(TextOf("NewSomeOfferWindow/Panel/Information"),
              "Cost: 5\nDiscount: 20\nTittle: offers/newsome/title");
    EXPECT_EQ(TextOf("NoAdsWindow/Panel/Timer"), "") << "a hidden window's timer is not written";

    Run(std::string("click ") + kPopups + "NewSomeOfferWindow/Panel/Close");
    app.Seconds(1);
    EXPECT_FALSE(Shown("NewSomeOfferWindow"));
    ASSERT_TRUE(Shown("NoAdsWindow")) << "closing the top window reveals the next";
    EXPECT_EQ(NewSome().m_Status, 1) << "closing keeps the offer";
    const std::string shown = TextOf("NoAdsWindow/Panel/Timer");
    // 500 seconds are 8m 20s, so the few seconds spent so far leave the minutes at 8.
    EXPECT_NE(shown.find("8m"), std::string::npos) << shown;
    app.Seconds(2);
    // The minutes alone would still read 8 after two seconds, so a changed text shows that a finer
    // part is written too.
    EXPECT_NE(TextOf("NoAdsWindow/Panel/Timer"), shown) << "rewritten as the countdown runs";

    // The next visit, still within the countdowns, queues the three again.
    Visit();
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(Queued().size(), 3u);
    EXPECT_TRUE(Shown("NewSomeOfferWindow"));
}

TEST_F(OfferControllersTest, CountdownsThatRanOutEndTheNoAdsOffersForGood) {
    FirstVisit();
    // Back in the game after ten minutes away: both countdowns complete at once and close their windows.
    Run("focus-lost");
    // 600 seconds pass both the 500 and the 30 second countdown. The jump lies between losing and
    // regaining focus, so the controllers meet it on their return.
    Run("advance-clock 600");
    Run("focus-gained");
    app.Seconds(1);
    EXPECT_TRUE(app.log().Contains("[NoAdsOfferController] timer complete"));
    // Both no-ads offers are over, each with its own number; the template offer runs on.
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_TRUE(Shown("NewSomeOfferWindow"));

    const std::string noAdsOver = "[NoAdsOfferController] wasted or denied";
    const std::string plusOver = "[NoAdsPlusOfferController] timer just end";
    Visit();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"NewSomeOfferWindow"}));
    EXPECT_EQ(app.log().Count(noAdsOver), 1u);
    Visit();
    EXPECT_EQ(app.log().Count(noAdsOver), 2u) << "logged at every visit";
    EXPECT_EQ(app.log().Count(plusOver), 0u) << "a denied offer is not evaluated again";
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{3, 2, 1}));
}

TEST_F(OfferControllersTest, AVisitAfterTheCountdownsEndsThemWithoutAWindow) {
    FirstVisit();
    // No focus change here, so it is the next visit that finds the end dates passed, while
    // activating the offers.
    Run("advance-clock 600");
    Visit();
    EXPECT_TRUE(app.log().Contains("timer just end", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("[NoAdsPlusOfferController] timer just end", Engine::LogType::Error));
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{3, 2, 1}));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"NewSomeOfferWindow"}));
    Visit();
    // Still one after another visit: the saved status 2 now settles it before the end date is
    // looked at.
    EXPECT_EQ(app.log().Count("[NoAdsPlusOfferController] timer just end"), 1u);
}

// The buys follow the queue, since only the top window is shown and can be clicked. Each step
// lists the full state after its buy, so triggers add up and earlier statuses must stay. The last
// step has no next window.
TEST_F(OfferControllersTest, EachBuyAddsItsTriggerAndItsStatusStaysThroughCountdownsAndFocusReturns) {
    FirstVisit();
    struct Step {
        const char* window;
        std::vector<std::string> triggers;
        std::vector<int32_t> statuses;
        const char* next;
    };
    for (const Step& step :
         {Step{"NewSomeOfferWindow", {"newsomeoffer_bought"}, {1, 1, 2}, "NoAdsWindow"},
          Step{"NoAdsWindow", {"newsomeoffer_bought", "noads_bought"}, {2, 1, 2}, "NoAdsPlusOfferWindow"},
          Step{"NoAdsPlusOfferWindow",
               {"newsomeoffer_bought", "noads_bought", "noads_plus_bought"},
               {2, 4, 2},
               nullptr}}) {
        SCOPED_TRACE(step.window);
        ASSERT_TRUE(Shown(step.window));
        Run(std::string("click ") + kPopups + step.window + "/Panel/Buy");
        app.Seconds(1);
        EXPECT_FALSE(Shown(step.window));
        EXPECT_EQ(Triggers(), step.triggers);
        EXPECT_EQ(Statuses(), step.statuses);
        if (step.next) {
            EXPECT_TRUE(Shown(step.next));
        }
    }
    // The no-ads-plus countdown's end and a return after ten minutes change nothing.
    app.Seconds(31);
    Run("focus-lost");
    Run("advance-clock 600");
    Run("focus-gained");
    app.Seconds(1);
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{2, 4, 2}));
    // The buy ended the countdown as well, otherwise its completion would be logged on the return.
    EXPECT_FALSE(app.log().Contains("[NoAdsOfferController] timer complete"));
    Visit();
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{2, 4, 2}));
}

TEST_F(OfferControllersTest, ARuleFalseAtTheFirstStartEndsEveryOfferWithoutAWindow) {
    // The content must be in place before the first visit reads it. No buy adds a trigger called
    // "never", so each rule is false from the start.
    app.AddContent("Balance/offersExample.json",
                   R"({"offers":[{"id":"newsomeoffer","triggers":{"key":"never"}},
                                 {"id":"noads","triggers":{"key":"never"}},
                                 {"id":"noads_plus","triggers":{"key":"never"}}]})");
    FirstVisit();
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{3, 2, 3}));
    EXPECT_TRUE(Queued().empty());
    for (const char* window : {"NewSomeOfferWindow", "NoAdsWindow", "NoAdsPlusOfferWindow"}) {
        EXPECT_FALSE(Shown(window)) << window;
    }
}

TEST_F(OfferControllersTest, ARuleThatFailsOnAnotherBuyEndsTheNoAdsOffersAndTheirCountdowns) {
    // Both no-ads offers last only until the template offer is bought.
    const std::string rule = R"({"key":"not","operands":[{"key":"newsomeoffer_bought"}]})";
    app.AddContent("Balance/offersExample.json",
                   R"({"offers":[{"id":"newsomeoffer","cost":5},{"id":"noads","triggers":)" + rule +
                       R"(},{"id":"noads_plus","triggers":)" + rule + "}]}");
    FirstVisit();
    ASSERT_EQ(Statuses(), (std::vector<int32_t>{1, 1, 1}));
    Run(std::string("click ") + kPopups + "NewSomeOfferWindow/Panel/Buy");
    app.Seconds(1);
    // The one click changed all three: the two 2s differ, no-ads-plus being over and the template
    // offer bought.
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{3, 2, 2}));
    for (const char* window : {"NewSomeOfferWindow", "NoAdsWindow", "NoAdsPlusOfferWindow"}) {
        EXPECT_FALSE(Shown(window)) << window;
    }
    // Neither countdown runs on: their ends and a return after ten minutes change nothing.
    app.Seconds(31);
    Run("focus-lost");
    Run("advance-clock 600");
    Run("focus-gained");
    app.Seconds(1);
    EXPECT_FALSE(app.log().Contains("[NoAdsOfferController] timer complete"));
    EXPECT_EQ(Statuses(), (std::vector<int32_t>{3, 2, 2}));
}

// A data manager without any offer record.
class NoRecords final : public Common::Data::IDataManager {
public:
    // Answers every key with a null record and false, so a controller finds nothing saved.
    Common::Utils::Result<Common::Data::IData*> GetData(const std::string&) override {
        return {nullptr, false};
    }
    void SaveByExit() override {}
};

TEST_F(OfferControllersTest, WithoutSavedDataOrBeforeActivationAControllerShowsNothingAndRefusesABuy) {
    // One row per controller type. AddComponent needs the type at compile time and OnBuyClick is
    // called on the derived class, hence the lambdas; the cast in buy is valid only while both
    // lambdas of a row name the same type.
    struct Case {
        const char* name;
        std::function<OfferControllerBase*(Engine::Object&)> make;
        std::function<void(OfferControllerBase&)> buy;
        const char* dataError;
    };
    const std::vector<Case> cases = {
        {"NoAdsOfferController", [](Engine::Object& o) { return o.AddComponent<NoAdsOfferController>(); },
         [](OfferControllerBase& c) { static_cast<NoAdsOfferController&>(c).OnBuyClick(); },
         "[NoAdsOfferController] Error with data"},
        {"NoAdsPlusOfferController",
         [](Engine::Object& o) { return o.AddComponent<NoAdsPlusOfferController>(); },
         [](OfferControllerBase& c) { static_cast<NoAdsPlusOfferController&>(c).OnBuyClick(); },
         "[NoAdsPlusOfferController] Error with data"},
        {"NewSomeOfferController", [](Engine::Object& o) { return o.AddComponent<NewSomeOfferController>(); },
         [](OfferControllerBase& c) { static_cast<NewSomeOfferController&>(c).OnBuyClick(); },
         "[NewSomeOfferController] Error with data"},
    };
    // Declared outside the loop because the controllers hold a plain pointer to it; it must
    // outlive each of them.
    NoRecords records;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Object* object = Engine::Object::Create(c.name);
        OfferControllerBase* controller = c.make(*object);
        controller->m_DataManager = &records;
        app.log().Clear();
        // The buy comes before Initing and Activate on purpose: it must be refused with an error
        // and not touch data that isn't there.
        c.buy(*controller);
        EXPECT_TRUE(
            app.log().Contains(std::string("[") + c.name + "] activate it firstly", Engine::LogType::Error));
        // Initing succeeds even without a record; the missing data shows up as a logged error.
        EXPECT_TRUE(controller->Initing().IsSuccess);
        controller->Activate(false, Common::OrvanLiveOps::Offers::OfferDto{}, nullptr);
        EXPECT_TRUE(app.log().Contains(c.dataError, Engine::LogType::Error));
        // Without data no status applies, yet the controller counts as activated, so the two must
        // be kept apart.
        EXPECT_FALSE(controller->IsActive() || controller->IsDenied() || controller->IsBought() ||
                     controller->IsWasted());
        EXPECT_TRUE(controller->IsActivated());
        Engine::DestroyImmediate(object);
    }
}

} // namespace
