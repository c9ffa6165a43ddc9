// The ad service's windows with the shipped templates, the window manager and the asset loader of a
// container: the error window and its close button, the dummy ad window and its close observer, a scene
// without a canvas or templates, the ad service's look-up of the scene's windows, and the ads' watcher of
// the window stack.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/Advertisement/Windows/AdsWindows.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Ads/AdsAfterLastWindowClosedController.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/ui/Button.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"
#include "libs/windows/Runtime/Common/WindowStateEventsProducer.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowStates.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace {

using Common::Advertisement::AdsWindowController;
namespace WR = App::Core::Windows::Runtime;

// The container and window manager are shared by a test's steps, while window controllers are made
// on demand by Windows(). The manager and loader are raw pointers to beans of the context, so they
// are good only until the destructor resets it. Members are destroyed in reverse order, so the
// app, declared first, goes last.
class AdWindows : public ::testing::Test {
protected:
    AdWindows() {
        // The ads settings are put into the content before the scene with the ad service object is
        // loaded.
        app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings());
        app.LoadScene("Core", std::string(R"({"objects":[
          {"name":"Banner","components":[{"type":"Common.Advertisement.BannerController"}]},
          {"name":"PopupCanvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"},
             {"type":"App.Core.Canvases.External.PopupCanvas"}],"children":[
             {"name":"SafeArea","components":[{"type":"Engine.UI.RectTransform"},
                {"type":"App.Core.UI.Utility.SafeArea.External.SafeAreaGraphic"}]}]},
          )") + Testing::kAdServiceObject +
                                  "]}");
        app.Frames(1);
        std::vector<Engine::Component*> components;
        for (const char* path : {"Banner", "PopupCanvas"}) {
            // Components are taken from these two root objects alone, not from their children or
            // from AdService. No ad window controller is among them, which the service's look-up
            // test relies on.
            for (const auto& c : app.Find(path)->components()) {
                components.push_back(c.get());
            }
        }
        context = Tessel::ApplicationContext::Create(
            std::set<std::string>{"App.Core.Investment.WindowService", "Core", "Core.Ads",
                                  "Common.Configurators", "TemplateEvents"});
        context->InitContext(components);
        manager = context->GetBean<WR::IWindowsManager>();
        loader = context->GetBean<ResourceManager::AssetLoader>();
    }
    ~AdWindows() override {
        // The controllers on these objects hold raw pointers to the manager and the loader, so
        // they go before the context that owns those beans.
        for (auto* object : made) {
            Engine::DestroyImmediate(object);
        }
        // The reachability is set through a static call, so an offline state left by one test
        // would carry over into the next.
        Engine::Net::Reachability::Clear();
        Tessel::ApplicationContext::ResetCurrent();
        context.reset();
    }

    // A window controller as a scene's init phase starts it: with the popup canvas when `canvas`, and the
    // templates named in `loaded` in memory.
    AdsWindowController* Windows(bool canvas = true, const std::vector<std::string>& loaded = {
                                                         "AdsErrorWindow", "DummyAdsWindow"}) {
        // The object goes into the made list at once, so the destructor removes it even if a later
        // expectation fails.
        Engine::Object* object = Engine::Object::Create("AdsWindows");
        made.push_back(object);
        auto* windows = object->AddComponent<AdsWindowController>();
        windows->m_WindowsManager = manager;
        windows->m_AssetLoader = loader;
        if (canvas) {
            windows->m_PopupCanvas = Engine::Ref<App::Core::Canvases::External::PopupCanvas>(
                app.Find("PopupCanvas")->GetComponent<App::Core::Canvases::External::PopupCanvas>());
        }
        // The templates have to be in the loader before Initing runs: one that isn't held is
        // logged as not loaded and its window isn't registered.
        for (const auto& key : loaded) {
            (void)loader->LoadSync<Engine::Assets::TemplateAsset>(
                ResourceManager::Runtime::StringKeyEvaluator(key));
        }
        EXPECT_TRUE(windows->Initing().IsSuccess);
        // Messages from loading and registering are dropped, so the log starts empty for the
        // test's own steps.
        app.log().Clear();
        return windows;
    }
    // False covers both a window object that doesn't exist and one that is inactive, itself or
    // through a parent. Tests that need to know whether a window is registered ask the manager's
    // HasWindow instead.
    [[nodiscard]] bool Open(const std::string& window) const {
        const Engine::Object* o = app.Find("PopupCanvas/SafeArea/" + window);
        return o && o->activeInHierarchy();
    }
    // An ASSERT here leaves only this helper, not the calling test, so the test runs on and its
    // later checks fail as well. Invoking onClick directly would work on a disabled button too,
    // hence the check of interactable first. The second of frames afterwards gives the window time
    // to finish closing.
    void Click(const std::string& path) {
        Engine::Object* o = app.Find("PopupCanvas/SafeArea/" + path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<Engine::UI::Button>();
        ASSERT_TRUE(button && button->interactable()) << path;
        button->onClick().Invoke();
        app.Seconds(1);
    }

    Testing::HeadlessApp app;
    std::shared_ptr<Tessel::ApplicationContext> context;
    WR::IWindowsManager* manager = nullptr;
    ResourceManager::AssetLoader* loader = nullptr;
    std::vector<Engine::Object*> made;
};

TEST_F(AdWindows, TheErrorWindowOpensAndItsCloseButtonHidesItEachTime) {
    auto* windows = Windows();
    // Registered but not shown: Initing makes both windows known to the manager without opening
    // either.
    ASSERT_FALSE(Open("AdsErrorWindow"));
    EXPECT_TRUE(manager->HasWindow("AdsErrorWindow"));
    EXPECT_TRUE(manager->HasWindow("DummyAdsWindow"));
    // The second round shows that the close button still works after the window has been hidden
    // and shown again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        windows->ShowErrorWindow();
        app.Seconds(1);
        EXPECT_TRUE(Open("AdsErrorWindow"));
        Click("AdsErrorWindow/Close");
        EXPECT_FALSE(Open("AdsErrorWindow"));
    }
    // Each close also took its window off the stack; a leftover entry would show here even with
    // the window hidden.
    EXPECT_EQ(manager->WindowsInStackCount(), 0);
}

TEST_F(AdWindows, TheDummyWindowCallsBackOnceItClosedAndEachOpeningHasItsOwnObserver) {
    auto* windows = Windows();
    std::vector<int> calls;
    // The callbacks push different numbers, so the vector shows which request was answered, how
    // often and in what order.
    windows->ShowDummyWindow("rewarded", [&calls] { calls.push_back(1); });
    app.Seconds(1);
    ASSERT_TRUE(Open("DummyAdsWindow"));
    EXPECT_TRUE(calls.empty()) << "not before it closes";
    Click("DummyAdsWindow/Close");
    EXPECT_FALSE(Open("DummyAdsWindow"));
    EXPECT_EQ(calls, (std::vector<int>{1}));

    windows->ShowDummyWindow("rewarded", [&calls] { calls.push_back(2); });
    app.Seconds(1);
    ASSERT_TRUE(Open("DummyAdsWindow"));
    // This close goes through the manager, not the button. The callback still comes, as it hangs
    // on the window's closed state and not on the click.
    EXPECT_TRUE(manager->Close("DummyAdsWindow"));
    app.Seconds(1);
    // Had the first observer stayed attached, the second close would have pushed another 1 and the
    // vector would not be 1, 2.
    EXPECT_EQ(calls, (std::vector<int>{1, 2})) << "a closed window's observer is gone";
}

TEST_F(AdWindows, ASecondRequestWhileTheDummyWindowIsUpReplacesTheFirstSoOneClosePaysOnce) {
    auto* windows = Windows();
    std::vector<int> calls;
    windows->ShowDummyWindow("rewarded", [&calls] { calls.push_back(1); });
    app.Seconds(1);
    // The window is still open from the first request, so this one has no new opening to wait for
    // and has to take over the callback.
    windows->ShowDummyWindow("rewarded", [&calls] { calls.push_back(2); });
    app.Seconds(1);
    ASSERT_TRUE(Open("DummyAdsWindow"));
    Click("DummyAdsWindow/Close");
    EXPECT_FALSE(Open("DummyAdsWindow"));
    // One close pays one request, the latest: the first callback is dropped, neither run now nor
    // kept for later.
    EXPECT_EQ(calls, (std::vector<int>{2}));
    // A request after the close works as usual, and the result 2, 3 shows that the dropped
    // callback 1 doesn't turn up late.
    windows->ShowDummyWindow("rewarded", [&calls] { calls.push_back(3); });
    app.Seconds(1);
    Click("DummyAdsWindow/Close");
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
}

TEST_F(AdWindows, TheCloseObserverHearsOnlyTheClosedStateAndThenLetsGo) {
    // The controller itself isn't used. The call puts the dummy window under the safe area, where
    // the next look-up expects it.
    auto* windows = Windows();
    (void)windows;
    auto graphics = app.Find("PopupCanvas/SafeArea/DummyAdsWindow")
                        ->GetComponent<Common::Advertisement::DummyAdsWindow>();
    ASSERT_NE(graphics, nullptr);
    EXPECT_NE(graphics->GetWindowGraphics(), nullptr);
    EXPECT_EQ(graphics->GetWindowGraphics(), graphics->GetWindowGraphics()) << "the same face each time";

    // A producer of the test's own lets it send states one at a time, without the manager or a
    // real window moving through them.
    WR::Common::WindowStateEventsProducer events;
    int calls = 0;
    // The test keeps its own shared pointer, so the observer can still be called directly once the
    // producer has let go of it.
    auto observer = std::make_shared<Common::Advertisement::CloseObserver>([&calls] { ++calls; }, events);
    events.Attach(WR::Common::Held<WR::Common::IWindowStatementObserver>(observer));
    for (const auto state :
         {WR::WindowStates::Opening, WR::WindowStates::Opened, WR::WindowStates::Closing}) {
        // None of the states before Closed may pay: a callback at Closing would come while the
        // window is still on screen.
        events.NotifyOnStateChanged("DummyAdsWindow", std::string(state));
    }
    EXPECT_EQ(calls, 0);
    events.NotifyOnStateChanged("DummyAdsWindow", std::string(WR::WindowStates::Closed));
    EXPECT_EQ(calls, 1);
    events.NotifyOnStateChanged("DummyAdsWindow", std::string(WR::WindowStates::Closed));
    EXPECT_EQ(calls, 1) << "detached at the close";
    // This call goes past the producer, so detaching can't be what stops it. It checks the
    // observer's own guard against a second run.
    observer->NotifyOnStateChanged("DummyAdsWindow", std::string(WR::WindowStates::Closed));
    EXPECT_EQ(calls, 1) << "and spent";
}

TEST_F(AdWindows, AMissingCanvasOrTemplateLeavesItsWindowsOutWithAnError) {
    // One way of starting with something missing: what is provided, a part of the error to be
    // logged, and which of the two windows should be registered in spite of it.
    struct Case {
        const char* name;
        bool canvas;
        std::vector<std::string> loaded;
        const char* error;
        bool errorWindow;
        bool dummyWindow;
    };
    // The expected flags show the order of registration. Without the error window's template the
    // dummy window is left out too, although its template is loaded. Without the dummy's template
    // the error window is already registered and stays.
    const std::vector<Case> cases = {
        {"no canvas", false, {"AdsErrorWindow", "DummyAdsWindow"}, "cant find canvas", false, false},
        {"no error window", true, {"DummyAdsWindow"}, "AdsErrorWindow not loaded ", false, false},
        {"no dummy window", true, {"AdsErrorWindow"}, "DummyAdsWindow not loaded ", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        (void)manager->Unregister("AdsErrorWindow");
        (void)manager->Unregister("DummyAdsWindow");
        Engine::Object* object = Engine::Object::Create("AdsWindows");
        made.push_back(object);
        auto* windows = object->AddComponent<AdsWindowController>();
        windows->m_WindowsManager = manager;
        // A fresh loader for each case: templates held from an earlier case would be answered from
        // its cache and hide the missing one. The raw pointer is taken into a unique_ptr on the
        // next line, which owns it until the end of the round.
        windows->m_AssetLoader = Testing::AdBalanceSource::Make().release();
        std::unique_ptr<ResourceManager::AssetLoader> own(windows->m_AssetLoader);
        if (c.canvas) {
            windows->m_PopupCanvas = Engine::Ref<App::Core::Canvases::External::PopupCanvas>(
                app.Find("PopupCanvas")->GetComponent<App::Core::Canvases::External::PopupCanvas>());
        }
        for (const auto& key : c.loaded) {
            (void)own->LoadSync<Engine::Assets::TemplateAsset>(
                ResourceManager::Runtime::StringKeyEvaluator(key));
        }
        // Errors of the previous case are cleared, so the one found below comes from this Initing.
        app.log().Clear();
        // Missing windows don't fail the init phase; the step reports success and the error is
        // only logged.
        EXPECT_TRUE(windows->Initing().IsSuccess);
        EXPECT_TRUE(app.log().Contains(c.error, Engine::LogType::Error));
        EXPECT_EQ(manager->HasWindow("AdsErrorWindow"), c.errorWindow);
        EXPECT_EQ(manager->HasWindow("DummyAdsWindow"), c.dummyWindow);
        int calls = 0;
        // Showing a window that was never registered must do nothing. In the last case the stack
        // holds 1, the error window, as the dummy request adds nothing and its callback isn't run.
        windows->ShowErrorWindow();
        windows->ShowDummyWindow("", [&calls] { ++calls; });
        app.Seconds(1);
        EXPECT_EQ(manager->WindowsInStackCount(), c.errorWindow ? 1 : 0);
        EXPECT_EQ(calls, 0);
        (void)manager->CloseAll();
        // The closing gets its frames before the next round unregisters the windows and starts
        // again.
        app.Seconds(1);
        // The loader is freed at the end of this round, but the controller lives until the
        // fixture's destructor, so its pointer is cleared first.
        windows->m_AssetLoader = nullptr;
    }
}

TEST_F(AdWindows, TheAdServiceFindsTheScenesWindowsInTheContainerOrOpensNone) {
    auto* windows = Windows();
    Testing::AdBalanceSource balance;
    // No facade is passed and the start doesn't wait for a rewarded ad, as the requests below are
    // made offline.
    auto* service = Testing::StartAdService(app, nullptr, balance, "", false);
    ASSERT_NE(service, nullptr);
    (void)Engine::Net::Reachability::Set(Engine::Net::Reachability::kNotReachable);
    int calls = 0;
    // The same request is made before and after the controller joins the container, so the
    // difference in outcome comes from the look-up alone.
    const auto request = [&] {
        service->ShowRewardedVideo([&calls](const Common::Advertisement::AdsOutputParams&) { ++calls; },
                                   Common::Advertisement::AdsInputParams{"OresX2"});
        app.Seconds(1);
    };
    EXPECT_EQ(service->WindowController(), nullptr) << "the container holds no ad windows yet";
    EXPECT_NO_THROW(request());
    EXPECT_FALSE(Open("AdsErrorWindow"));

    (void)context->AddComponentsToBeans({windows});
    request();
    // The earlier empty look-up wasn't final: a controller added later is found by the next
    // request.
    EXPECT_EQ(service->WindowController(), windows);
    EXPECT_TRUE(Open("AdsErrorWindow")) << "offline: the error window of the scene";
    // The counter covers both requests: with or without an error window, an offline request never
    // reaches the callback.
    EXPECT_EQ(calls, 0);
}

TEST_F(AdWindows, TheAdsWatchOfTheWindowStackIsABeanAttachedAtItsInit) {
    auto* watch = context->GetBean<Core::Ads::AdsAfterLastWindowClosedController>();
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->IsAttached());
    auto* windows = Windows();
    // Changes are counted from here, so whatever the watcher heard during the container's start
    // doesn't matter.
    const int before = watch->HeardChanges();
    windows->ShowErrorWindow();
    app.Seconds(1);
    Click("AdsErrorWindow/Close");
    EXPECT_GE(watch->HeardChanges(), before + 2) << "the push and the pop";
    EXPECT_EQ(manager->WindowsInStackCount(), 0) << "and changes nothing";
    // Initialising again must not attach a second time. One opening then adds exactly 1 to the
    // count; a double attachment would add 2.
    watch->TesselInit();
    const int again = watch->HeardChanges();
    windows->ShowErrorWindow();
    app.Seconds(1);
    EXPECT_EQ(watch->HeardChanges(), again + 1) << "attached once";
}

} // namespace
