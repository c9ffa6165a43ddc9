// The three scenes' start-up with the shipped scene files: the start scene's stages in order and on
// their frames, its ads gates, and the meta and core scenes rebinding the container's scene context.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "App/Core/SceneManagers/StartScene/StartSceneManager.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/EventManager/EventManager.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/services/AdsSdk.h"
#include "tests/game/App/Core/SceneManagers/SceneProbes.h"
#include "tests/game/Korvex/FrameLog.h"

namespace {

using Json = nlohmann::ordered_json;

// Every test gets its own headless app. Content has to be added before the scene that uses it is
// loaded, so SetUp puts the three scene files in place and a test then changes them before its
// first LoadSceneAsync.
struct SceneStartFixture : ::testing::Test {
    Testing::HeadlessApp app;
    // The machine's pacing is checked on scenes of this test's own, so it doesn't move when the shipped
    // scenes gain controllers (the acceptance test runs those).
    void SetUp() override {
        // The list is a global that outlives the fixture, so names left by an earlier test would
        // break the exact comparison in the rebinding test.
        SceneTests::g_Inits.clear();
        // With m_IsDebug false the ads gates wait for the SDK; the debug test flips this one
        // field.
        app.AddContent("Scenes/StartScene.json", R"({"name":"StartScene","objects":[
            {"name":"TesselController","components":[{"type":"Core.TesselControllers.TesselController"}]},
            {"name":"AdsController","components":[{"type":"Common.Advertisement.AdsController","fields":{"m_IsDebug":false}}]},
            {"name":"StartSceneManager","components":[{"type":"Core.SceneManagers.StartScene.StartSceneManager"}]}]})");
        // The manager is the last object here and in the core scene, because OverlayScene inserts
        // in front of the last one.
        app.AddContent("Scenes/MetaScene.json", R"({"name":"MetaScene","objects":[
            {"name":"TesselSecondaryController","components":[{"type":"Core.TesselControllers.TesselSecondaryController"}]},
            {"name":"MetaSceneManager","components":[{"type":"Core.SceneManagers.MetaScene.MetaSceneManager"}]}]})");
        app.AddContent("Scenes/CoreScene.json", R"({"name":"CoreScene","objects":[
            {"name":"TesselSecondaryController","components":[{"type":"Core.TesselControllers.TesselSecondaryController"}]},
            {"name":"CoreSceneManager","components":[{"type":"Core.SceneManagers.CoreScene.CoreSceneManager"}]}]})");
    }

    // Frames until `done`; false when `limit` frames pass first.
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is checked before each frame, so one that already holds costs no frame. It
        // also sees the state after every single frame, which lets a predicate note the exact
        // frame of an event with log.Now().
        for (int i = 0; i < limit; ++i) {
            if (done()) {
                return true;
            }
            app.Frames(1);
        }
        // Covers a condition that came true in the very last frame: with a limit of 600, the
        // loop's final check comes before frame 600 has run.
        return done();
    }
    // A negative frame stands for a line that was not logged, so frame 0 still counts as logged.
    bool Logged(const Testing::FrameLog& log, const std::string& line) { return log.FrameOf(line) >= 0; }
    // The shipped scene with `objects` put in front of its last object (the start manager).
    void OverlayScene(const std::string& name, const Json& objects) {
        const auto text = Engine::Paths::ReadContent("Scenes/" + name + ".json");
        // ASSERT leaves only this helper, not the test that called it; the test would go on with
        // the scene unchanged.
        ASSERT_TRUE(text.has_value());
        Json scene = Json::parse(*text);
        auto& list = scene["objects"];
        for (const auto& o : objects) {
            // end() is taken again for each object because an insertion invalidates iterators.
            // Each one lands just before the last, so the given order is kept: [controller,
            // manager] with MetaPanel and MetaKeeper becomes [controller, MetaPanel, MetaKeeper,
            // manager]. The list must not be empty, or there is no last element to step back from.
            list.insert(list.end() - 1, o);
        }
        app.AddContent("Scenes/" + name + ".json", scene.dump(2));
    }
    // The type must be a name registered in SceneProbes.cpp. Json::array is spelled out so that
    // the single component stays inside a list, as in the scene files above.
    Json Probe(const std::string& name, const std::string& type = "SceneTests.SceneProbe") {
        return Json{{"name", name}, {"components", Json::array({Json{{"type", type}}})}};
    }
    // Lines of the start-up passes, with frames counted from the first one.
    std::vector<std::string> StageLines(const Testing::FrameLog& log) {
        std::vector<std::string> out;
        // -1 means that no stage line has been seen yet. Lines of other kinds before the first
        // stage line don't move the zero point.
        long first = -1;
        for (const auto& l : log.Lines()) {
            // rfind with position 0 can match only at the start of the text, so a line that merely
            // mentions a stage further on is left out.
            const bool stageLine = l.text.rfind("preload stage: ", 0) == 0 ||
                                   l.text.rfind("init stage: ", 0) == 0 ||
                                   l.text.rfind("postInit stage: ", 0) == 0;
            if (!stageLine) {
                continue;
            }
            if (first < 0) {
                first = l.frame;
            }
            // The frame is made relative, so the test doesn't depend on how many frames loading
            // took: a first line in frame 4 and another in frame 6 give "0: ..." and "2: ...".
            out.push_back(std::to_string(l.frame - first) + ": " + l.text);
        }
        return out;
    }
    Common::Advertisement::AdsController* Ads() {
        return Engine::FindObjectOfType<Common::Advertisement::AdsController>(true);
    }
};

// Compares the whole stage log of one start, so a missing, repeated or late line fails as well as
// a wrong order. The machine goes through the same six stages three times, as preload, init and
// postInit.
TEST_F(SceneStartFixture, TheStartSceneRunsItsStagesInOrderAndBuildsTheContainerInItsFirstFrame) {
    Testing::FrameLog log;
    Engine::SceneManager::LoadSceneAsync("StartScene");
    bool containerInFirstFrame = false;
    ASSERT_TRUE(RunUntil([&] {
        // The predicate runs after every frame, so log.Now() equals the line's frame only on the
        // first check after it was logged. A container that came up a frame later would leave the
        // flag false, because by then the two frames differ.
        if (!containerInFirstFrame && Logged(log, "preload stage: Start tessel stage")) {
            auto* context = Tessel::ApplicationContext::GetContext();
            containerInFirstFrame = log.FrameOf("preload stage: Start tessel stage") == log.Now() &&
                                    context && context->GetBean<TemplateEvents::IEventManager>() &&
                                    TemplateEvents::EventManager::Registered();
        }
        return Logged(log, "postInit stage: Start final stage");
    }));
    EXPECT_TRUE(containerInFirstFrame);
    // Preload and postInit let several stages share a frame, while init takes one frame for each
    // of its stages, 2 to 7. The init pass begins in the frame where preload ends, but postInit
    // begins one frame after the last init stage.
    const std::vector<std::string> expected = {
        "0: preload stage: Start tessel stage",
        "1: preload stage: Start liveOps loading stage",
        "1: preload stage: Start resource loading stage",
        "1: preload stage: Starting AdsController",
        "2: preload stage: Start init stage",
        "2: preload stage: Start final stage",
        "2: init stage: Start tessel stage",
        "3: init stage: Start liveOps loading stage",
        "4: init stage: Start resource loading stage",
        "5: init stage: Starting AdsController",
        "6: init stage: Start init stage",
        "7: init stage: Start final stage",
        "8: postInit stage: Start tessel stage",
        "9: postInit stage: Start liveOps loading stage",
        "9: postInit stage: Start resource loading stage",
        "9: postInit stage: Starting AdsController",
        "10: postInit stage: Start init stage",
        "10: postInit stage: Start final stage",
    };
    EXPECT_EQ(StageLines(log), expected);
    // The gates' controllers: the ads controller is there; the asset loader's is not yet (its gate is open).
    EXPECT_TRUE(
        Logged(log, "entity with name: Common.ResourceManager.External.AssetLoaderController does not exist "
                    "in context!"));
    EXPECT_FALSE(
        Logged(log, "entity with name: Common.Advertisement.AdsController does not exist in context!"));
    ASSERT_NE(Ads(), nullptr);
    EXPECT_TRUE(Ads()->IsSdkFullyInitialized());
    // The bean and the component found in the scene must be one object, not two instances of the
    // same class.
    EXPECT_EQ(Tessel::ApplicationContext::GetContext()->GetBean<Common::Advertisement::AdsController>(),
              Ads());
    // The ads controller is kept across scene loads.
    EXPECT_NE(app.Find("AdsController"), nullptr);
    EXPECT_EQ(app.Find("AdsController")->scene(), Engine::World::Instance().keptScene);
}

// Holds the SDK's report back for half a second and checks which gate waits for it: the ads stage
// lets the start go on to the init stage, and the final stage holds postInit back.
TEST_F(SceneStartFixture, TheFinalStageWaitsUntilTheAdsSdkReports) {
    app.AddContent("Services/AdsSdk.json", R"({"init.delay_seconds": 0.5})");
    Testing::FrameLog log;
    Engine::SceneManager::LoadSceneAsync("StartScene");
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "init stage: Start init stage"); }));
    // RunUntil returns right after the frame that logged the line, so this is the init stage's own
    // frame.
    const long initStage = log.Now();
    ASSERT_NE(Ads(), nullptr);
    // The two states differ here: the first is already reached when the init stage starts, the
    // second needs the delayed report.
    EXPECT_TRUE(Ads()->IsSdkInitialized());
    EXPECT_FALSE(Ads()->IsSdkFullyInitialized());
    long reported = -1;
    ASSERT_TRUE(RunUntil([&] {
        // Only the first frame with the report is kept; without the check on reported, later
        // frames would overwrite it.
        if (reported < 0 && Ads()->IsSdkFullyInitialized()) {
            reported = log.Now();
        }
        return Logged(log, "postInit stage: Start tessel stage");
    }));
    // Half a second of frames of 1/60 s after the request, made in the frame before the init stage.
    EXPECT_EQ(reported, initStage - 1 + 30);
    EXPECT_EQ(log.FrameOf("postInit stage: Start tessel stage"), reported + 1);
    // The final stage begins one frame after the init stage and waits 28 frames for the report,
    // yet its line and the wait message are logged three times each, so they are not repeated
    // every frame.
    EXPECT_EQ(log.Count("init stage: Start final stage"), 3u);
    EXPECT_EQ(log.Count("Wait complete predicate"), 3u);
}

TEST_F(SceneStartFixture, InDebugModeTheAdsGatesOpenOnConsecutiveFramesWithoutTheSdk) {
    const auto text = Engine::Paths::ReadContent("Scenes/StartScene.json");
    ASSERT_TRUE(text.has_value());
    Json scene = Json::parse(*text);
    // Both loops take references, so the change goes into the parsed scene itself and is part of
    // the dump below.
    for (auto& o : scene["objects"]) {
        for (auto& c : o["components"]) {
            if (c["type"] == "Common.Advertisement.AdsController") {
                c["fields"]["m_IsDebug"] = true;
            }
        }
    }
    app.AddContent("Scenes/StartScene.json", scene.dump());
    // 100 seconds are 6000 frames of 1/60 s, ten times RunUntil's default limit. A gate that still
    // waited for the SDK would therefore fail the test instead of just slowing it down.
    app.AddContent("Services/AdsSdk.json", R"({"init.delay_seconds": 100})");
    Testing::FrameLog log;
    Engine::SceneManager::LoadSceneAsync("StartScene");
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "postInit stage: Start final stage"); }));
    EXPECT_TRUE(Logged(log, "[AdsController] debug mode is on"));
    EXPECT_EQ(log.FrameOf("init stage: Start init stage"),
              log.FrameOf("init stage: Starting AdsController") + 1);
    EXPECT_EQ(log.FrameOf("init stage: Start final stage"), log.FrameOf("init stage: Start init stage") + 1);
    // With so long a delay, a request made during the start would still be running here, so this
    // shows that none was made.
    EXPECT_FALSE(Engine::Services::AdsSdk::Instance().IsInitializing());
}

// Goes through all three scenes in one run. The container and its global beans must stay the same
// objects, while the beans of the scene context are replaced with each scene.
TEST_F(SceneStartFixture, TheMetaAndCoreScenesRebindTheSceneContext) {
    OverlayScene("MetaScene",
                 Json::array({Probe("MetaPanel"), Probe("MetaKeeper", "SceneTests.GlobalProbe")}));
    OverlayScene("CoreScene", Json::array({Probe("CorePanel")}));
    Testing::FrameLog log;
    Engine::SceneManager::LoadSceneAsync("StartScene");
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "postInit stage: Start final stage"); }));
    // Both pointers are taken in the start scene and compared again in the later ones, so a
    // container that was rebuilt, or a second event manager, would show up.
    auto* context = Tessel::ApplicationContext::GetContext();
    auto* events = context->GetBean<TemplateEvents::IEventManager>();

    Engine::SceneManager::LoadSceneAsync("MetaScene");
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "postInit stage: Meta init stage"); }));
    EXPECT_EQ(Tessel::ApplicationContext::GetContext(), context);
    auto* metaPanel = app.Find("MetaPanel")->GetComponent<SceneTests::SceneProbe>();
    // A bean named by its scene object is called "gameObject.", the object's name, a dot and its
    // instance id: MetaPanel with id 42 would be "gameObject.MetaPanel.42". The id has to be read
    // from the live object.
    const std::string metaName =
        "gameObject.MetaPanel." + std::to_string(metaPanel->gameObject().GetInstanceID());
    EXPECT_EQ(context->GetBean(metaName).As<SceneTests::SceneProbe>(), metaPanel);
    EXPECT_EQ(metaPanel->m_Events, events);
    // A meta-scene component of the global context is configured by the rebinding too.
    auto* keeper = app.Find("MetaKeeper")->GetComponent<SceneTests::GlobalProbe>();
    EXPECT_EQ(keeper->m_Events, events);
    // The exact list also shows that each Init ran only once, although the container already
    // existed when the scene was loaded.
    EXPECT_EQ(SceneTests::g_Inits, (std::vector<std::string>{"MetaPanel", "global MetaKeeper"}));
    // The start scene's controllers that live on pass over the meta machine without an error.
    EXPECT_FALSE(app.log().Contains("AdsController couldn't be found stage"));
    // The wait above ended at the second postInit stage, so the window presentation line of
    // postInit is not expected yet.
    for (const char* line : {"preload stage: Meta tessel stage", "preload stage: Meta init stage",
                             "preload stage: Meta window presentation stage", "init stage: Meta tessel stage",
                             "init stage: Meta init stage", "init stage: Meta window presentation stage",
                             "postInit stage: Meta tessel stage"}) {
        EXPECT_TRUE(Logged(log, line)) << line;
    }

    Engine::SceneManager::LoadSceneAsync("CoreScene");
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "postInit stage: Core init stage"); }));
    // The old scene's bean must be gone from the scene context, not just joined by the new ones.
    // The lookup uses the name saved earlier and leaves metaPanel alone, since its scene has been
    // replaced.
    EXPECT_THROW((void)context->GetBean(metaName), Tessel::TesselException);
    auto* corePanel = app.Find("CorePanel")->GetComponent<SceneTests::SceneProbe>();
    const std::string coreName =
        "gameObject.CorePanel." + std::to_string(corePanel->gameObject().GetInstanceID());
    EXPECT_EQ(context->GetBean(coreName).As<SceneTests::SceneProbe>(), corePanel);
    EXPECT_EQ(corePanel->m_Events, events);
    EXPECT_EQ(context->GetBean<Common::Advertisement::AdsController>(), Ads());
    for (const char* line :
         {"init stage: Tessel stage", "init stage: Resource load stage", "init stage: Core init stage"}) {
        EXPECT_TRUE(Logged(log, line)) << line;
    }
    // The core machine's init pass also takes one frame for each stage.
    EXPECT_EQ(log.FrameOf("init stage: Resource load stage"), log.FrameOf("init stage: Tessel stage") + 1);
    EXPECT_EQ(log.FrameOf("init stage: Core init stage"), log.FrameOf("init stage: Tessel stage") + 2);
}

// The meta scene is loaded first, so nothing has built a container. The secondary controller logs
// that and skips the binding, and the machine still gets through to postInit.
TEST_F(SceneStartFixture, AMetaSceneOpenedWithoutAContainerStillStarts) {
    Testing::FrameLog log;
    Engine::SceneManager::LoadSceneAsync("MetaScene");
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "postInit stage: Meta init stage"); }));
    EXPECT_TRUE(
        Logged(log, "[TesselSecondaryController] there is no container; the scene's beans are not bound"));
}

TEST_F(SceneStartFixture, ShowOrderedControllersListsAFreshMachine) {
    EXPECT_EQ(app.Command("show-controllers-order"), "no scene start manager is loaded");
    Engine::SceneManager::LoadSceneAsync("StartScene");
    Testing::FrameLog log;
    ASSERT_TRUE(RunUntil([&] { return Logged(log, "postInit stage: Start final stage"); }));
    auto* manager = Engine::FindObjectOfType<Core::SceneManagers::StartScene::StartSceneManager>();
    ASSERT_NE(manager, nullptr);
    // Kept to show that listing the controllers leaves the running machine in place, both when
    // called directly and through the command.
    auto* running = manager->Machine();
    // Cleared so that the checks below can match only what the listing writes, not lines from the
    // start-up.
    app.log().Clear();
    manager->ShowOrderedControllers();
    EXPECT_EQ(manager->Machine(), running);
    // A phase without controllers still gets its heading, and each controller is shown with its
    // order, here -10000 and -20.
    const std::string listing = "<color=yellow>StartTesselPhase</color>:\n"
                                "    <a href=\"\" line=\"0\">TesselController -10000</a>\n"
                                "<color=yellow>LiveOpsLoadPhase</color>:\n"
                                "<color=yellow>StartResourcesLoadPhase</color>:\n"
                                "<color=yellow>StartAdsPhase</color>:\n"
                                "    <a href=\"\" line=\"0\">AdsController -20</a>\n"
                                "<color=yellow>StartSceneInitPhase</color>:\n"
                                "<color=yellow>StartFinalPhase</color>:\n";
    EXPECT_TRUE(app.log().Contains(listing));
    EXPECT_TRUE(app.log().Contains("error: TesselController not found in project"));
    // The scene has three objects, but the start manager itself is not among the controlled
    // entities, which leaves the Tessel and ads controllers.
    EXPECT_EQ(manager->GetControlEntities().size(), 2u);

    // The same listing through the automation command.
    app.log().Clear();
    // On success the command replies with an empty string and the listing goes to the log. The log
    // was cleared again, so the text can't come from the direct call above.
    EXPECT_EQ(app.Command("show-controllers-order"), "");
    EXPECT_TRUE(app.log().Contains(listing));
    EXPECT_EQ(manager->Machine(), running);
    EXPECT_EQ(app.Command("show-controllers-order now"), "usage: show-controllers-order");
}

} // namespace
