/*
 * Drives scene changes and quit notifications frame by frame in a headless app, since the results
 * depend on which frame a request arrives in. A fixture registers small scenes and a controller
 * that survives loads; a second one adds a meta scene whose start button asks that controller for
 * the core scene. The controller drops a request while a load is below 90 percent and accepts one
 * from there on, even before activation. The remaining tests check start-up settings, the guard
 * that sends the game to its start scene, and the order and lifetime of quit listeners.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "App/Core/ApplicationQuit/ApplicationQuitObserver.h"
#include "App/Core/ApplicationQuit/GenericApplicationQuitListener.h"
#include "App/Core/Scene/GoToStartScene.h"
#include "App/Core/Scene/SceneController.h"
#include "App/Meta/MetaAnalyticsController.h"
#include "App/Meta/MetaTransitButtonController.h"
#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

class SceneFlowTest : public ::testing::Test {
protected:
    // Each scene holds one uniquely named root, so finding that object tells whether the scene is
    // up.
    void SetUp() override {
        app.AddContent("Scenes/Level.json", R"({"objects":[{"name":"LevelRoot"}]})");
        app.AddContent("Scenes/Other.json", R"({"objects":[{"name":"OtherRoot"}]})");
        app.AddContent("Scenes/StartScene.json", R"({"objects":[{"name":"StartRoot"}]})");
        Object* o = Object::Create("SceneController");
        controller = o->AddComponent<Core::Scene::SceneController>();
        // The controller starts the loads that replace the current scene, so it must not be
        // destroyed with it. This also keeps the fixture's raw pointer valid for the whole test.
        DontDestroyOnLoad(o);
    }
    Testing::HeadlessApp app;
    Core::Scene::SceneController* controller = nullptr;
};

TEST_F(SceneFlowTest, ALoadHoldsAtNinetyPercentThenActivatesAndASecondRequestIsDropped) {
    app.Frames(1);
    controller->LoadScene("Level");
    EXPECT_TRUE(controller->IsLoadingNow());
    controller->LoadScene("Other"); // dropped: a change is running
    EXPECT_FALSE(controller->IsLoadingComplete());
    app.Frames(1); // the scene is read and built: 90 percent; activation is allowed now
    EXPECT_FALSE(controller->IsLoadingNow()) << "turns false before the new scene is active";
    EXPECT_TRUE(controller->IsLoadingComplete());
    EXPECT_EQ(app.Find("LevelRoot"), nullptr);
    app.Frames(1);
    EXPECT_EQ(controller->ActiveScene(), "Level");
    EXPECT_NE(app.Find("LevelRoot"), nullptr);
    // Extra frames give a request that was merely postponed the time to show up; only then does
    // the missing object prove that it was dropped.
    app.Frames(3);
    EXPECT_EQ(app.Find("OtherRoot"), nullptr) << "the dropped request never loads";
    EXPECT_NE(app.Find("SceneController"), nullptr) << "the controller lives across loads";

    // The same name is accepted now, so the earlier refusal depended on the running load and not
    // on the scene asked for.
    controller->LoadScene("Other");
    app.Frames(3);
    EXPECT_EQ(controller->ActiveScene(), "Other");
}

// From 90 percent on a new change is accepted: the first load still activates, then the accepted one runs,
// and the controller is free for later changes.
TEST_F(SceneFlowTest, AChangeAskedForBetweenNinetyPercentAndActivationRunsAfterTheFirst) {
    app.Frames(1);
    controller->LoadScene("Level");
    app.Frames(1); // 90 percent, activation allowed
    ASSERT_FALSE(controller->IsLoadingNow());
    // The same call that the previous test saw dropped, one frame later: the first load stands at
    // 90 percent but isn't active yet.
    controller->LoadScene("Other");
    EXPECT_TRUE(controller->IsLoadingNow()) << "accepted";
    EXPECT_FALSE(controller->IsLoadingComplete());
    app.Frames(1);
    EXPECT_EQ(controller->ActiveScene(), "Level") << "the first load completes its activation";
    EXPECT_TRUE(controller->IsLoadingNow()) << "the second load is still under way";
    app.Frames(3);
    EXPECT_EQ(controller->ActiveScene(), "Other");
    EXPECT_FALSE(controller->IsLoadingNow());
    EXPECT_TRUE(controller->IsLoadingComplete());
    EXPECT_FALSE(SceneManager::IsLoading()) << "nothing is left waiting in the engine's queue";

    controller->LoadScene("Level");
    app.Frames(3);
    EXPECT_EQ(controller->ActiveScene(), "Level") << "later changes still go through";
}

// Adds the core scene and a hand-wired meta scene, so the clicks run through the transit
// controller, the analytics and the scene controller together.
class StartButtonTest : public SceneFlowTest {
protected:
    void SetUp() override {
        // Must run first: it creates the scene controller that OpenMeta hands to the transit
        // controller.
        SceneFlowTest::SetUp();
        app.AddContent("Scenes/CoreScene.json", R"({"objects":[{"name":"CoreRoot"}]})");
    }
    // The meta scene with its start button wired as the container would wire it.
    void OpenMeta() {
        app.LoadScene("MetaScene", R"({"objects":[{"name":"MetaCanvas","children":[
            {"name":"StartButton","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"}]},
            {"name":"Loading","active":false}]},
          {"name":"Analytics","components":[{"type":"Meta.MetaAnalyticsController"}]},
          {"name":"Transit","components":[{"type":"Meta.MetaTransitButtonController"}]}]})");
        // Looked up again on every opening, because the button dies with its scene and a pointer
        // from an earlier round would dangle.
        button = app.Find("MetaCanvas/StartButton")->GetComponent<Engine::UI::Button>();
        auto* transit = app.Find("Transit")->GetComponent<Meta::MetaTransitButtonController>();
        transit->m_CoreButton = button;
        transit->m_LoadingObject = app.Find("MetaCanvas/Loading");
        // The controller of the fixture, not one from this scene, so a load started by a click
        // outlives the meta scene.
        transit->m_SceneController = controller;
        transit->m_MetaAnalyticsController = app.Find("Analytics")->GetComponent<Meta::MetaAnalyticsController>();
        (void)transit->Initing();
        app.Frames(1);
    }
    // Counts in the journal on disk, which keeps the events of earlier rounds. Callers therefore
    // compare a count from before with one from after.
    [[nodiscard]] long ClickStartEvents() const {
        const auto events = Testing::JournalEvents(Testing::ReadServicesJournal(app.dataDir()));
        return static_cast<long>(std::count(events.begin(), events.end(), "ClickStart"));
    }
    Engine::UI::Button* button = nullptr;
};

// Every click queues the event; one still waiting when the meta scene goes is dropped with it.
TEST_F(StartButtonTest, ClicksSendTheEventUntilTheSceneGoesAndASecondLoadOnlyFromNinetyPercent) {
    struct Case {
        const char* what;
        int framesBetween; // frames between the first and the second click
        int loads;         // scene activations the two clicks cause
        int events;        // "ClickStart" events that reach the analytics service
    };
    // With no frame in between, the second request meets a running load and is dropped, but both
    // events go out: one activation, two events. One frame later the second request is accepted,
    // so the core scene is activated twice, while the second event is still queued when the meta
    // scene goes: two activations, one event.
    const Case cases[] = {
        {"second click while the scene is still below 90 percent", 0, 1, 2},
        {"second click after 90 percent, before activation", 1, 2, 1},
    };
    for (const auto& c : cases) {
        OpenMeta();
        int loads = 0;
        // Connected after OpenMeta so that the opening of the meta scene isn't counted, and
        // disconnected at the end of the round for the same reason.
        ScopedConnection counting = SceneManager::sceneLoaded().Connect([&](Scene&, LoadSceneMode) { ++loads; });
        const long before = ClickStartEvents();
        button->Click();
        app.Frames(c.framesBetween);
        // The next line uses the button through a raw pointer, which is valid only while its scene
        // is up.
        ASSERT_NE(app.Find("MetaCanvas/StartButton"), nullptr) << c.what << ": the meta scene is still up";
        button->Click();
        app.Frames(6);
        EXPECT_EQ(controller->ActiveScene(), "CoreScene") << c.what;
        EXPECT_EQ(loads, c.loads) << c.what;
        EXPECT_EQ(ClickStartEvents() - before, c.events) << c.what;
        EXPECT_FALSE(SceneManager::IsLoading()) << c.what;
        counting.Disconnect();
    }
}

// The fixture merely creates the controller; these settings come from its PreInit step, so the
// test calls that directly.
TEST_F(SceneFlowTest, PreInitSwitchesVSyncOffAndTargetsSixtyFrames) {
    (void)controller->PreInit();
    EXPECT_EQ(Application::vSyncCount(), 0);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

// The first guard stays alive across loads, and its presence is how a later one knows that the
// start scene has already been visited.
TEST_F(SceneFlowTest, TheFirstGuardSendsTheGameToTheStartSceneOnceAndLaterGuardsRemoveThemselves) {
    app.LoadScene("Meta", R"({"objects":[{"name":"Guard","components":[{"type":"Core.Scene.GoToStartScene"}]}]})");
    app.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "StartScene");
    ASSERT_NE(app.Find("Guard"), nullptr) << "kept across loads";
    app.LoadScene("Core", R"({"objects":[{"name":"Guard2","components":[{"type":"Core.Scene.GoToStartScene"}]}]})");
    app.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Core") << "a later guard doesn't load the start scene";
    EXPECT_EQ(app.Find("Guard2"), nullptr);
    // The survivor is the first guard: the second has removed itself and not replaced it.
    EXPECT_EQ(FindObjectsOfType<Core::Scene::GoToStartScene>().size(), 1u);
}

TEST_F(SceneFlowTest, QuitObserverTellsListenersInAttachOrderOnFocusLossAndQuit) {
    auto* observer = Object::Create("Quit")->AddComponent<Core::ApplicationQuit::ApplicationQuitObserver>();
    observer->TesselInit();
    std::vector<std::string> calls;
    using Core::ApplicationQuit::GenericApplicationQuitListener;
    auto a = std::make_shared<GenericApplicationQuitListener>([&] { calls.push_back("a"); });
    auto b = std::make_shared<GenericApplicationQuitListener>([&] { calls.push_back("b"); });
    observer->Attach(a);
    observer->Attach(b);
    // Attaching the same listener twice is allowed and makes two entries, so one notification
    // calls it twice, in the order a, b, a.
    observer->Attach(a);
    app.app().SetFocus(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    app.app().SetFocus(true);
    EXPECT_EQ(calls.size(), 3u) << "regaining focus tells nobody";
    // Removes only the earliest entry of this listener. The list a, b, a becomes b, a, which the
    // order of the calls below shows.
    observer->Detach(a.get());
    calls.clear();
    observer->NotifyAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

// A listener that is a component: destroyed, it is never called again.
class QuitProbe : public Engine::Component, public Core::ApplicationQuit::IApplicationQuitListener {
public:
    // Counts through a pointer into the test, because the component and its own fields are gone by
    // the time the count is checked.
    void OnAppQuit() override { ++*calls; }
    int* calls = nullptr;
};

TEST_F(SceneFlowTest, QuitObserverNeverCallsADestroyedListener) {
    auto* observer = Object::Create("Quit")->AddComponent<Core::ApplicationQuit::ApplicationQuitObserver>();
    observer->TesselInit();
    int calls = 0;
    Object* holder = Object::Create("Probe");
    auto* probe = holder->AddComponent<QuitProbe>();
    probe->calls = &calls;
    observer->Attach(probe);
    observer->NotifyAll();
    ASSERT_EQ(calls, 1);
    Destroy(holder);
    // Destruction takes effect with the frames that follow, so the observer is notified only after
    // these have run.
    app.Frames(2);
    observer->NotifyAll();
    // Focus loss is a second way into the same notification and must skip the destroyed listener
    // too.
    app.app().SetFocus(false);
    EXPECT_EQ(calls, 1);

    // Any other listener lives as long as its owners keep it.
    auto plain = std::make_shared<Core::ApplicationQuit::GenericApplicationQuitListener>([&] { calls += 10; });
    observer->Attach(plain);
    observer->NotifyAll();
    EXPECT_EQ(calls, 11);
    // Gives up the only owner. The observer doesn't keep the listener alive, so the next
    // notification finds nothing to call and the total stays 11.
    plain.reset();
    observer->NotifyAll();
    EXPECT_EQ(calls, 11);
    EXPECT_EQ(observer->ListenerCount(), 0u) << "listeners that are gone are dropped";

    // Neither a component nor held by a shared pointer, so nothing could tell the observer when it
    // ends. It is refused at Attach and not dropped later.
    Core::ApplicationQuit::GenericApplicationQuitListener onTheStack([&] { calls += 100; });
    observer->Attach(&onTheStack);
    EXPECT_EQ(observer->ListenerCount(), 0u) << "a raw listener that no handle can follow is refused";
    EXPECT_TRUE(app.log().Contains("ApplicationQuitObserver: a listener that is not a live component", LogType::Error));
}

} // namespace
