#include <gtest/gtest.h>

#include "App/Core/ApplicationQuit/ApplicationQuitObserver.h"
#include "App/Core/ApplicationQuit/GenericApplicationQuitListener.h"
#include "App/Core/Scene/GoToStartScene.h"
#include "App/Core/Scene/SceneController.h"
#include "App/Meta/MetaAnalyticsController.h"
#include "HeadlessApp.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.AddContent("Scenes/Level.json", R"({"objects":[{"name":"LevelRoot"}]})");
        app.AddContent("Scenes/Other.json", R"({"objects":[{"name":"OtherRoot"}]})");
        app.AddContent("Scenes/StartScene.json", R"({"objects":[{"name":"StartRoot"}]})");
        Object* o = Object::Create("SceneController");
        controller = o->AddComponent<Core::Scene::SceneController>();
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
    app.Frames(3);
    EXPECT_EQ(app.Find("OtherRoot"), nullptr) << "the dropped request never loads";
    EXPECT_NE(app.Find("SceneController"), nullptr) << "the controller lives across loads";

    controller->LoadScene("Other");
    app.Frames(3);
    EXPECT_EQ(controller->ActiveScene(), "Other");
}

TEST_F(SceneFlowTest, PreInitSwitchesVSyncOffAndTargetsSixtyFrames) {
    (void)controller->PreInit();
    EXPECT_EQ(Application::vSyncCount(), 0);
    EXPECT_EQ(Application::targetFrameRate(), 60);
}

TEST_F(SceneFlowTest, TheFirstGuardSendsTheGameToTheStartSceneOnceAndLaterGuardsRemoveThemselves) {
    app.LoadScene("Meta", R"({"objects":[{"name":"Guard","components":[{"type":"Core.Scene.GoToStartScene"}]}]})");
    app.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "StartScene");
    ASSERT_NE(app.Find("Guard"), nullptr) << "kept across loads";
    app.LoadScene("Core", R"({"objects":[{"name":"Guard2","components":[{"type":"Core.Scene.GoToStartScene"}]}]})");
    app.Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Core") << "a later guard doesn't load the start scene";
    EXPECT_EQ(app.Find("Guard2"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Core::Scene::GoToStartScene>().size(), 1u);
}

TEST_F(SceneFlowTest, QuitObserverTellsListenersInAttachOrderOnFocusLossAndQuit) {
    auto* observer = Object::Create("Quit")->AddComponent<Core::ApplicationQuit::ApplicationQuitObserver>();
    observer->TesselInit();
    std::vector<std::string> calls;
    Core::ApplicationQuit::GenericApplicationQuitListener a([&] { calls.push_back("a"); });
    Core::ApplicationQuit::GenericApplicationQuitListener b([&] { calls.push_back("b"); });
    observer->Attach(&a);
    observer->Attach(&b);
    observer->Attach(&a);
    app.app().SetFocus(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));
    app.app().SetFocus(true);
    EXPECT_EQ(calls.size(), 3u) << "regaining focus tells nobody";
    observer->Detach(&a);
    calls.clear();
    observer->NotifyAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
}

TEST_F(SceneFlowTest, AnalyticsEventsLeaveAtMostAHundredAFrame) {
    auto* analytics = Object::Create("Analytics")->AddComponent<Meta::MetaAnalyticsController>();
    for (int i = 0; i < 150; ++i) {
        analytics->Send("ClickStart");
    }
    app.Frames(1);
    EXPECT_EQ(analytics->QueuedCount(), 50u);
    app.Frames(1);
    EXPECT_EQ(analytics->QueuedCount(), 0u);
    const auto text = Files::ReadText(app.dataDir() + "/analytics.jsonl").value_or("");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 150);
}

} // namespace
