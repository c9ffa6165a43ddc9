// The rate-us prompts with the shipped templates, the window manager and the asset loader of a container:
// the rating flow's windows, stars and branches, its record, and the review prompt's triggers and review.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/RateUs/Controller/RateUsController.h"
#include "App/Core/RateUs/Controller/RateUsViews.h"
#include "App/Core/RateUs/RateUsController.h"
#include "App/Core/RateUs/RateUsData.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/SupportMail/SupportController.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/Treasure/TreasureData.h"
#include "Core/Upgrades/Signals/UpgradeSignals.h"
#include "HeadlessApp.h"
#include "PopupCanvasScene.h"
#include "ServicesJournal.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"

namespace {

namespace R = Core::RateUs;
using R::Controller::RateUsRateView;
using FlowController = R::Controller::RateUsController;

// A data manager that holds one record under "RateUsData".
class RateUsRecords final : public Common::Data::IDataManager {
public:
    // The pointer is borrowed, not owned, so the record must outlive this object. Tests pass
    // either the fixture's `data` or a local record declared just before it.
    explicit RateUsRecords(Common::Data::IData* data) : m_Data(data) {}
    Common::Utils::Result<Common::Data::IData*> GetData(const std::string& name) override {
        // The second value is the success flag. A null record or any other name yields a failed
        // result, so the name a caller asks with is checked as well as the record.
        return {m_Data, m_Data && name == "RateUsData"};
    }
    void SaveByExit() override {}

private:
    Common::Data::IData* m_Data;
};

// A record of another type stored under the flow's name.
class Stranger final : public Common::Data::IData {
public:
    // Returning the same name makes the lookup by name succeed, so only the record's type can make
    // the flow refuse it.
    [[nodiscard]] std::string Name() const override { return "RateUsData"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
};

// GoogleTest builds a new fixture for each test, so the record, the counters and the canvas start
// afresh every time. Within one test they are shared by all the flows it builds.
class RateUsTest : public ::testing::Test {
protected:
    RateUsTest() {
        Testing::LoadPopupCanvasScene(app);
        context = Testing::StartWindowContext(app);
        manager = context->GetBean<App::Core::Windows::Runtime::IWindowsManager>();
        bus.Init();
        // Recording puts the URL opener's calls in the services journal, which Opened() reads
        // back. The command returns an empty string on success.
        EXPECT_EQ(app.Command("service-set UrlOpener.json mode record"), "");
        // The address of `listener` serves as the subscriber's identity for both subscriptions;
        // its value is never used.
        const TemplateEvents::Listener me(&listener);
        bus.Subscribe<R::RateUsRatedSignal, int32_t>(me, [this](const int32_t& i) { rated.push_back(i); });
        bus.Subscribe<Common::SupportMail::SupportRequestSignal>(me, [this] { ++supportRequests; });
    }
    ~RateUsTest() override {
        // These objects go first, while the context, the window manager and the bus their
        // components point to still exist. The current context is then reset before the last step
        // releases the fixture's own reference to it.
        for (auto* object : made) {
            Engine::DestroyImmediate(object);
        }
        Tessel::ApplicationContext::ResetCurrent();
        context.reset();
    }

    // A flow controller over `records`, set up as the core scene's start does it.
    FlowController* Flow(Common::Data::IDataManager* records) {
        // The object goes into `made` at once, so the destructor destroys it unless the test does.
        // A test that destroys it early must clear `made`, or the same pointer would be destroyed
        // twice.
        Engine::Object* object = Engine::Object::Create("RateUsFlowController");
        made.push_back(object);
        auto* flow = object->AddComponent<FlowController>();
        // The dependencies are assigned by hand and must all be in place before PreInit. The flow
        // gets the fixture's `data` directly as well as through `records`, and the two differ when
        // a test supplies a record of another type.
        flow->m_DataManager = records;
        flow->m_RateUsData = &data;
        flow->m_AssetLoader = context->GetBean<ResourceManager::AssetLoader>();
        flow->m_PopupCanvas = Engine::Ref<App::Core::Canvases::External::PopupCanvas>(
            app.Find("PopupCanvas")->GetComponent<App::Core::Canvases::External::PopupCanvas>());
        flow->m_WindowsManager = manager;
        flow->m_EventManager = &bus;
        // Both start steps must report success even where the flow then stays off. Tests tell
        // those cases apart with IsInit(), not with the step results.
        EXPECT_TRUE(flow->PreInit().IsSuccess);
        // The four templates are loaded through the loader the flow itself uses, so they are
        // already there when Initing runs. The returned assets are not needed here.
        for (const char* key :
             {"RateUsRequestWindow", "RateUsRateWindow", "RateUsDoneWindow", "RateUsRedirectWindow"}) {
            (void)flow->m_AssetLoader->LoadSync<Engine::Assets::TemplateAsset>(
                ResourceManager::Runtime::StringKeyEvaluator(key));
        }
        EXPECT_TRUE(flow->Initing().IsSuccess);
        // A second of app time lets the opening finish before a test looks at the windows.
        app.Seconds(1);
        return flow;
    }
    [[nodiscard]] bool Open(const std::string& window) const {
        const Engine::Object* o = app.Find("PopupCanvas/SafeArea/" + window);
        // A window that was never built counts as closed, and so does one under an inactive
        // parent. Tests that must know a window was not made ask HasWindow or count children
        // instead.
        return o && o->activeInHierarchy();
    }
    void Click(const std::string& path) {
        auto* button = app.Find("PopupCanvas/SafeArea/" + path)->GetComponent<Engine::UI::Button>();
        // The handler is invoked directly below, so whether a player could press the button has to
        // be checked first. A failed ASSERT leaves only this helper: the click is skipped and the
        // calling test goes on.
        ASSERT_TRUE(button->interactable()) << path;
        button->onClick().Invoke();
        app.Seconds(1);
    }
    [[nodiscard]] std::vector<std::string> Opened() const {
        std::vector<std::string> urls;
        // The journal is read anew on each call and holds everything since the test began, so the
        // result covers all flows built so far, in journal order.
        for (const auto& line :
             Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "UrlOpener", "Open")) {
            urls.push_back(line.value("url", ""));
        }
        return urls;
    }

    // Declared before `app` and `context`, the bus is destroyed after them, since members go in
    // reverse order.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    std::shared_ptr<Tessel::ApplicationContext> context;
    App::Core::Windows::Runtime::IWindowsManager* manager = nullptr;
    // One record for every flow in a test: a flow that opens its request sets m_IsRated here, and
    // the next flow sees it.
    R::RateUsData data;
    std::vector<Engine::Object*> made;
    int listener = 0;
    std::vector<int32_t> rated;
    int supportRequests = 0;
};

// The same record serves two starts. The first finds m_IsRated false, opens the request and sets
// it; the second finds it true and stays uninitialised.
TEST_F(RateUsTest, ANewPlayersFirstStartOpensTheRequestMarkedRatedAndALaterStartBuildsNothing) {
    RateUsRecords records(&data);
    FlowController* flow = Flow(&records);
    EXPECT_TRUE(flow->IsInit());
    EXPECT_TRUE(data.m_IsRated) << "rated as it opens";
    EXPECT_TRUE(Open("RateUsRequestWindow"));
    for (const char* other : {"RateUsRateWindow", "RateUsRedirectWindow", "RateUsDoneWindow"}) {
        EXPECT_FALSE(Open(other)) << other;
    }
    // The first flow is removed and its four windows unregistered, because its leftover
    // registration would otherwise make the HasWindow check below fail.
    Engine::DestroyImmediate(&flow->gameObject());
    made.clear();
    for (const char* key :
         {"RateUsRequestWindow", "RateUsRateWindow", "RateUsDoneWindow", "RateUsRedirectWindow"}) {
        (void)manager->Unregister(key);
    }
    // The count is taken just before the second start and compared with itself afterwards, so
    // whatever already sits under SafeArea does not matter.
    const size_t windows = app.Find("PopupCanvas/SafeArea")->transform().childCount();
    FlowController* again = Flow(&records);
    EXPECT_FALSE(again->IsInit());
    EXPECT_FALSE(manager->HasWindow("RateUsRequestWindow"));
    EXPECT_EQ(app.Find("PopupCanvas/SafeArea")->transform().childCount(), windows) << "no window made";
}

TEST_F(RateUsTest, ARecordOfAnotherTypeTurnsTheFlowOff) {
    Stranger stranger;
    RateUsRecords records(&stranger);
    FlowController* flow = Flow(&records);
    EXPECT_FALSE(flow->IsInit());
    EXPECT_TRUE(app.log().Contains("[RateUsController] \"RateUsData\" is a record of another type",
                                   Engine::LogType::Error));
    EXPECT_FALSE(manager->HasWindow("RateUsRequestWindow"));
    // The fixture's own record was handed to the flow too, yet it must stay untouched when the
    // stored one is refused.
    EXPECT_FALSE(data.m_IsRated);
}

// Stars are indexed from zero, so the fourth is index 3 and the lowest that allows agreeing.
TEST_F(RateUsTest, StarsBelowTheFourthKeepAgreeOffAndATapRepeatedIsOneRating) {
    RateUsRecords records(&data);
    FlowController* flow = Flow(&records);
    Click("RateUsRequestWindow/Panel/Agree");
    ASSERT_TRUE(Open("RateUsRateWindow"));
    RateUsRateView* view = flow->RateView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->m_RatingButtons.size(), 5u);
    // The idle animation runs only until a star is chosen; after the first tap the loop expects
    // the pulse in its place.
    EXPECT_TRUE(view->IdleAnimationRuns());
    auto* agree = view->m_AgreeButton.Get();
    EXPECT_FALSE(agree->interactable());
    struct Case {
        int32_t star;
        bool canAgree;
    };
    // Taps on 2, 2, 3, 0, 4 cover a repeat, the threshold, a step back below it and the top star.
    // Going from 3 to 0 must switch Agree off again and bring back the sad character.
    for (const Case& c : {Case{2, false}, Case{2, false}, Case{3, true}, Case{0, false}, Case{4, true}}) {
        SCOPED_TRACE(c.star);
        view->m_RatingButtons[static_cast<size_t>(c.star)]->GetButton()->onClick().Invoke();
        app.Frames(2);
        EXPECT_EQ(agree->interactable(), c.canAgree);
        EXPECT_EQ(view->m_CharacterImage->sprite(),
                  c.canAgree ? view->m_HappyCharacterSprite : view->m_SadCharacterSprite);
        EXPECT_FALSE(view->IdleAnimationRuns());
        EXPECT_TRUE(view->PulseRuns());
        // Stars below the tapped one are full and those above it empty: for star 2, indexes 0 and
        // 1 have alpha 1, and 3 and 4 have alpha 0. The tapped star's own fill is not checked.
        for (size_t i = 0; i < 5; ++i) {
            const float alpha = view->m_RatingButtons[i]->GetFill()->color().a;
            if (static_cast<int32_t>(i) < c.star) {
                EXPECT_FLOAT_EQ(alpha, 1) << i;
            } else if (static_cast<int32_t>(i) > c.star) {
                EXPECT_FLOAT_EQ(alpha, 0) << i;
            }
        }
    }
    // Five taps give four signals, since the second tap on 2 repeats the current rating. Lowering
    // the rating to 0 still counts as a new one.
    EXPECT_EQ(rated, (std::vector<int32_t>{2, 3, 0, 4}));
    // Without these two checks the sprite comparisons in the loop would also pass with both
    // sprites missing or identical.
    EXPECT_NE(view->m_HappyCharacterSprite, nullptr);
    EXPECT_NE(view->m_HappyCharacterSprite, view->m_SadCharacterSprite);
}

TEST_F(RateUsTest, AgreeingToRateOpensTheStorePageAndTheThankYou) {
    RateUsRecords records(&data);
    FlowController* flow = Flow(&records);
    Click("RateUsRequestWindow/Panel/Agree");
    // No frame runs between this tap and the interactable check inside the next Click, so the
    // star's handler has to enable Agree at once.
    flow->RateView()->m_RatingButtons[3]->GetButton()->onClick().Invoke();
    Click("RateUsRateWindow/Panel/Agree");
    EXPECT_FALSE(Open("RateUsRateWindow"));
    EXPECT_TRUE(Open("RateUsDoneWindow"));
    // Comparing the whole list also proves that the page was opened exactly once.
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://store.example.org/apps/org.example.digsite"});
    // The view can still be reached after its window closes, and its pulse must have stopped by
    // then.
    EXPECT_FALSE(flow->RateView()->PulseRuns());
    Click("RateUsDoneWindow/Panel/Ok");
    EXPECT_FALSE(Open("RateUsDoneWindow"));
    EXPECT_EQ(supportRequests, 0);
}

TEST_F(RateUsTest, RefusalsLeadToTheRedirectWhoseAgreeAsksForTheSupportMail) {
    struct Case {
        const char* name;
        std::vector<std::string> clicks;
        int support;
    };
    const std::vector<Case> cases = {
        {"refuse, then write", {"RateUsRequestWindow/Panel/Reject", "RateUsRedirectWindow/Panel/Agree"}, 1},
        {"refuse twice", {"RateUsRequestWindow/Panel/Reject", "RateUsRedirectWindow/Panel/Reject"}, 0},
        {"rate low, refuse, write",
         {"RateUsRequestWindow/Panel/Agree", "RateUsRateWindow/Panel/Reject",
          "RateUsRedirectWindow/Panel/Agree"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's flow marked the record as rated when it opened. Left that way, the
        // next flow would open no request and there would be nothing to click.
        data.m_IsRated = false;
        supportRequests = 0;
        RateUsRecords records(&data);
        FlowController* flow = Flow(&records);
        for (const auto& click : c.clicks) {
            Click(click);
        }
        EXPECT_EQ(supportRequests, c.support);
        for (const char* window :
             {"RateUsRequestWindow", "RateUsRateWindow", "RateUsRedirectWindow", "RateUsDoneWindow"}) {
            EXPECT_FALSE(Open(window)) << window;
        }
        // The journal is not cleared between cases, so this covers the earlier ones as well: no
        // refusal may lead to the store page.
        EXPECT_TRUE(Opened().empty());
        Engine::DestroyImmediate(&flow->gameObject());
        made.clear();
    }
}

// The review prompt with its window registered under its key, as the declarative proxy leaves it.
class ReviewPromptTest : public RateUsTest {
protected:
    // The base constructor has already run, so the context, the manager and the canvas are ready.
    // The window is instantiated and registered before the controller's Init, and the controller's
    // fields are set before it too.
    ReviewPromptTest() {
        auto* loader = context->GetBean<ResourceManager::AssetLoader>();
        const ResourceManager::Runtime::StringKeyEvaluator key(R::RateUsController::RateUsWindowName);
        (void)loader->LoadSync<Engine::Assets::TemplateAsset>(key);
        window =
            loader->InstantiateSync<R::RateUsWindow>(key, &app.Find("PopupCanvas/SafeArea")->transform());
        (void)manager->Declare(R::RateUsController::RateUsWindowName)
            ->Submit(App::Core::Windows::Runtime::GraphicsHandle(window));
        Engine::Object* object = Engine::Object::Create("RateUsController");
        made.push_back(object);
        prompt = object->AddComponent<R::RateUsController>();
        prompt->m_WindowsManager = manager;
        prompt->m_EventManager = &bus;
        prompt->m_RateUsWindow = Engine::Ref<R::RateUsWindow>(window);
        prompt->Init();
        app.Frames(1);
    }
    [[nodiscard]] bool Shown() const { return window->gameObject().activeInHierarchy(); }
    [[nodiscard]] std::vector<std::string> ReviewCalls() const {
        std::vector<std::string> calls;
        // No method name is given, so every ReviewSdk entry is returned, completions included,
        // from the start of the test.
        for (const auto& line :
             Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "ReviewSdk")) {
            calls.push_back(line.value("call", ""));
        }
        return calls;
    }

    R::RateUsWindow* window = nullptr;
    R::RateUsController* prompt = nullptr;
};

TEST_F(ReviewPromptTest, OpensAtTheUpgradeTutorialsEndAndAtEveryTreasureFourteen) {
    Core::Treasure::Data::TreasureElementConfig treasure;
    // 13 must not open the prompt, and the repeated 14 shows that it opens each time rather than
    // once.
    for (const int32_t id : {13, 14, 14}) {
        SCOPED_TRACE(id);
        treasure.id = id;
        bus.TriggerEvent<Core::BigTreasure::Signals::OnCollectBigTreasure>(treasure);
        app.Seconds(1);
        EXPECT_EQ(Shown(), id == 14);
        if (Shown()) {
            // Refusing closes the window, so the next trigger starts from a closed one and a later
            // Shown() cannot be left over from this round.
            window->NoButton->onClick().Invoke();
            app.Seconds(1);
            EXPECT_FALSE(Shown());
        }
    }
    bus.TriggerEvent<Core::Upgrades::OnUpgradeTutorialEnd>();
    app.Seconds(1);
    EXPECT_TRUE(Shown());
    // Neither showing the prompt nor refusing it may reach the review service; only Yes does.
    EXPECT_TRUE(ReviewCalls().empty());
}

// A failed request must end the review before the launch, so that case has two calls. A failed
// launch still completes and has all four.
TEST_F(ReviewPromptTest, YesRunsTheReviewAndAFailedStepIsLoggedByItsErrorsName) {
    struct Case {
        const char* request;
        const char* launch;
        std::vector<std::string> calls;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"ok", "ok", {"RequestReviewFlow", "OnRequestComplete", "LaunchReviewFlow", "OnLaunchComplete"}, ""},
        {"NetworkError",
         "ok",
         {"RequestReviewFlow", "OnRequestComplete"},
         "[RateUsController] the review request failed: NetworkError"},
        {"ok",
         "StoreNotFound",
         {"RequestReviewFlow", "OnRequestComplete", "LaunchReviewFlow", "OnLaunchComplete"},
         "[RateUsController] the review launch failed: StoreNotFound"},
    };
    size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.request) + "/" + c.launch);
        // Both outcomes are set in every case, so a failure chosen for one does not carry over
        // into the next.
        ASSERT_EQ(app.Command(std::string("service-set ReviewSdk.json request ") + c.request), "");
        ASSERT_EQ(app.Command(std::string("service-set ReviewSdk.json launch ") + c.launch), "");
        // Clearing the log keeps an earlier error from satisfying this case's check, or from
        // spoiling the case that expects none.
        app.log().Clear();
        bus.TriggerEvent<Core::Upgrades::OnUpgradeTutorialEnd>();
        app.Seconds(1);
        ASSERT_TRUE(Shown());
        window->YesButton->onClick().Invoke();
        app.Seconds(1);
        // The window closes whether the review succeeds or fails, so the next case can open it
        // again.
        EXPECT_FALSE(Shown());
        const auto calls = ReviewCalls();
        // The journal keeps growing, so only the entries after `before` belong to this case. The
        // cases add 4, 2 and 4 calls, which makes the slices start at 0, 4 and 6.
        EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(before), calls.end()), c.calls);
        before = calls.size();
        // An empty error text marks the successful case, where the controller must log no error at
        // all.
        if (*c.error) {
            EXPECT_TRUE(app.log().Contains(c.error, Engine::LogType::Error));
        } else {
            EXPECT_FALSE(app.log().Contains("[RateUsController]", Engine::LogType::Error));
        }
    }
}

} // namespace
