// The player's script commands, and the terrain kept across a focus loss.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "Core/Ads/GameAdsController.h"
#include "Core/Player/PlayerHead.h"
#include "Core/PlayerDead/PlayerDeadController.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/TerrainSave/TerrainSave.h"
#include "PlayerFixture.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/terrain/TerrainRuntime.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace {

using Engine::Vector3;
using Testing::PlayerFixture;

// An empty string is the command's answer for success, so each command is checked for "" before
// its effect. The feet are compared in x and z with a tolerance of 0.05, while the height is left
// unchecked because the player may settle on the ground.
TEST(PlayerAutomationTest, TeleportMovesTheFeetAndLookAtAimsTheCamera) {
    PlayerFixture f;
    EXPECT_EQ(f.app().Command("teleport 2 0.5 -3"), "");
    const Vector3 at = f.player().transform().position();
    EXPECT_NEAR(at.x, 2, 0.05f);
    EXPECT_NEAR(at.z, -3, 0.05f);
    EXPECT_EQ(f.app().Command("look-at 2 0 3"), "");
    auto* camera = f.player().GetComponentInChildren<Engine::Camera>(true);
    const Vector3 forward = camera->transform().forward();
    // The wanted direction starts at the camera and not at the feet, since the camera sits 1.6
    // above them. Aiming from the feet would give a different pitch at this range of 6 units. A
    // dot product above 0.999 allows about 2.6 degrees of error.
    const Vector3 want = glm::normalize(Vector3(2, 0, 3) - camera->transform().position());
    EXPECT_GT(glm::dot(forward, want), 0.999f);
    // The target shares x and z with the player, so there is no horizontal direction to turn to.
    // The pitch alone must bring the view down, and the command must still succeed.
    EXPECT_EQ(f.app().Command("look-at 2 -10 -3"), "") << "straight down";
    EXPECT_LT(camera->transform().forward().y, -0.999f);
}

// A refused command answers with some non-empty text. The test asks for no particular wording, so
// messages can be changed freely as long as they are not empty.
TEST(PlayerAutomationTest, BadArgumentsAreRefusedWithoutMovingThePlayer) {
    PlayerFixture f;
    f.app().Frames(1);
    const Vector3 before = f.player().transform().position();
    // The list covers too few and too many numbers, text in place of numbers, nan, a missing or
    // negative hold time and an unknown key. 1e999 is beyond the largest double, about 1.8e308, so
    // it checks that an overflowing number is refused rather than taken as infinity.
    const char* bad[] = {"teleport 1 2",
                         "teleport 1 2 nan",
                         "teleport 1e999 0 0",
                         "teleport 1 2 3 4",
                         "teleport x y z",
                         "look-at 0 0",
                         "key w",
                         "key w -1",
                         "key w 1e999",
                         "key nokey 1",
                         "key w nan"};
    for (const char* line : bad) {
        EXPECT_NE(f.app().Command(line), "") << line;
    }
    // The comparison is exact, with no tolerance: a refused command must leave the position
    // untouched, even by a rounding step.
    EXPECT_EQ(f.player().transform().position(), before);
}

// The command runs the frames of the hold itself. The test runs none, yet the key has been seen
// down and is up again when the call returns.
TEST(PlayerAutomationTest, KeyHoldsTheKeyForItsTimeThenReleasesIt) {
    PlayerFixture f;
    bool heldDuring = false;
    // The key's state is sampled at every frame start, because after the command it is too late to
    // see it held. The flag is sticky: one frame with the key down is enough.
    auto connection = Engine::Application::Phase(Engine::FramePhase::FrameStart).Connect([&] {
        heldDuring = heldDuring || Engine::Input::GetKey('w');
    });
    EXPECT_EQ(f.app().Command("key w 0.2"), "");
    connection.Disconnect();
    EXPECT_TRUE(heldDuring);
    EXPECT_FALSE(Engine::Input::GetKey('w'));
}

TEST(PlayerAutomationTest, ACarvedHoleIsPersistedOnFocusLoss) {
    PlayerFixture f(R"(,
  {"name": "Saver", "components": [{"type": "Core.TerrainSave.TerrainSave", "fields": {"m_TerrainRuntime": "Terrain"}}]})");
    auto& terrain = f.terrain();
    const std::string path = terrain.PersistencePath();
    if (path.empty()) {
        GTEST_SKIP() << "persistence is off in this scene";
    }
    // Digging alone must not write the file, which the next check proves. Without that check, a
    // file left by the carve itself would make the focus loss look as if it had done the saving.
    terrain.Carve({0, 0, 0}, Engine::Terrain::BrushKind::Sphere, Engine::Terrain::ActionKind::Dig, 1, 1, 3);
    EXPECT_FALSE(Engine::Files::Exists(path));
    EXPECT_EQ(f.app().Command("focus-lost"), "");
    (void)terrain.FinishPersisting();
    // The file is looked for after FinishPersisting, so the result does not depend on the write
    // being done by the time the command returns.
    EXPECT_TRUE(Engine::Files::Exists(path));
}

// A rewarded request is answered once, after the ad, only when the stand-in pays out; the requests the
// ad service drops (no fill, closed early, a display failure) never call back.
TEST(PlayerAutomationTest, RewardedAdsFollowTheServiceSettings) {
    // The settings text is a JSON fragment merged into the ad service's settings, and answers is
    // how often the callback must run.
    struct Case {
        const char* settings;
        int answers;
    };
    // The last two rows hold values that are not understood, a string where a boolean belongs and
    // an unknown outcome. Both must still pay out once, like the first row with no override.
    const Case cases[] = {{"", 1},
                          {R"("rewarded.outcome": "close_early")", 0},
                          {R"("rewarded.fill": false)", 0},
                          {R"("rewarded.outcome": "display_failed")", 0},
                          {R"("rewarded.fill": "yes")", 1},
                          {R"("rewarded.outcome": "reward_twice")", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Each case gets its own app, bus and balance, so no ad state or setting carries over from
        // the row before.
        Testing::HeadlessApp app;
        TemplateEvents::EventManager bus;
        bus.Init();
        Testing::AdBalanceSource balance;
        // The settings go in before the scene is loaded, so they are in place whichever later step
        // reads them.
        app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings(c.settings));
        app.LoadScene("Ads",
                      std::string(R"({"name": "Ads", "objects": [)") + Testing::kAdServiceObject +
                          R"(, {"name": "Ads", "components": [{"type": "Core.Ads.GameAdsController"}]}]})");
        app.Frames(1);
        auto* ads = Engine::FindObjectOfType<Core::Ads::GameAdsController>(true);
        ASSERT_NE(ads, nullptr);
        Testing::StartAdService(app, ads, balance);
        int answers = 0;
        bool result = false;
        ads->ShowRewarded("RestoreEnergy", [&](bool ok) {
            ++answers;
            result = ok;
        });
        EXPECT_EQ(answers, 0) << "the answer never comes inside the call";
        app.Frames(30);
        EXPECT_EQ(answers, c.answers);
        // The result starts false and stays so when nobody calls back. With close_early, for
        // example, answers is 0 and the result must be false; a paid ad gives 1 and true.
        EXPECT_EQ(result, c.answers > 0);
    }
}

// The game is silent while an ad covers the screen: the listener's volume is 0 from the show to the
// answer and then what it was, also when a second ad is asked for while one is up and when the asking
// controller is gone.
TEST(PlayerAutomationTest, ARewardedAdMutesTheGameUntilItsAnswer) {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    Testing::AdBalanceSource balance;
    app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings());
    app.LoadScene("Ads",
                  std::string(R"({"name": "Ads", "objects": [)") + Testing::kAdServiceObject +
                      R"(, {"name": "Ads", "components": [{"type": "Core.Ads.GameAdsController"}]}]})");
    app.Frames(1);
    auto* ads = Engine::FindObjectOfType<Core::Ads::GameAdsController>(true);
    ASSERT_NE(ads, nullptr);
    Testing::StartAdService(app, ads, balance);
    // A volume other than 1 tells restoring the old value apart from merely resetting to full.
    Engine::AudioListener::SetVolume(0.8f);
    // No real volume is -1, so a callback that never ran would fail the later check against 0.8.
    float heardAtAnswer = -1;
    ads->ShowRewarded("RestoreEnergy", [&](bool) { heardAtAnswer = Engine::AudioListener::volume(); });
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0);
    app.Frames(30);
    EXPECT_FLOAT_EQ(heardAtAnswer, 0.8f) << "the sound is back when the reward is handed out";
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.8f);

    // An interstitial is up when a rewarded ad is asked for: both end with the volume of before the first.
    ASSERT_TRUE(ads->IsAllAdsAvailable());
    ads->ShowInterstitial("sellOresInter");
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0);
    int answers = 0;
    // The volume is already 0 at this point. If this second show saved it as the value to return
    // to, the game would stay silent after both ads instead of going back to 0.8.
    ads->ShowRewarded("RestoreHealth", [&](bool) { ++answers; });
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0);
    app.Frames(30);
    EXPECT_EQ(answers, 0) << "the stand-in shows one ad at a time: the second fails to display";
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.8f) << "a second show never saves the muted volume";

    ads->ShowRewarded("RestoreEnergy", [&](bool) { ++answers; });
    // The controller goes away while its ad is still up, so the restore cannot depend on the
    // controller being alive.
    Engine::DestroyImmediate(&ads->gameObject());
    app.Frames(30);
    EXPECT_EQ(answers, 0) << "a late answer reaches no one";
    EXPECT_FLOAT_EQ(Engine::AudioListener::volume(), 0.8f) << "and still gives the sound back";
    // The volume is set through a static call rather than on this test's app, so it is put back to
    // 1 for the tests that follow.
    Engine::AudioListener::SetVolume(1);
}

TEST(PlayerAutomationTest, ADeathbedWithoutItsWindowTakesTheDeathAtOnce) {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    app.LoadScene(
        "Dead",
        R"({"name": "Dead", "objects": [{"name": "Dead", "components": [{"type": "Core.PlayerDead.PlayerDeadController"}]}]})");
    app.Frames(1);
    auto* dead = Engine::FindObjectOfType<Core::PlayerDead::PlayerDeadController>(true);
    ASSERT_NE(dead, nullptr);
    dead->m_EventManager = &bus;
    // One list takes the entries of three handlers, which lets the test compare their order and
    // not just their number.
    std::vector<std::string> order;
    int listener = 0;
    bus.Subscribe<Core::PlayerDead::OnDeathbed, bool>(
        &listener, [&](const bool& open) { order.push_back(open ? "open" : "closed"); });
    bus.Subscribe<Core::PlayerDead::OnPlayerDead>(&listener, [&] { order.push_back("dead"); });
    bool rewarded = false;
    // The list is compared right after this call with no frame run in between, so the die callback
    // must run inside Deathbed.
    dead->Deathbed([&] { order.push_back("die"); }, [&](bool) { rewarded = true; }, "battery");
    // The die handler announces the death itself; the deathbed only opens and closes around it.
    EXPECT_EQ(order, (std::vector<std::string>{"open", "die", "closed"}));
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(dead->IsOpen());
}

} // namespace

namespace {

// The shipped rig builds, holds what the player needs, and the first location carries it unchanged.
TEST(PlayerAutomationTest, TheShippedRigBuildsAndTheFirstLocationCarriesIt) {
    // This test reads the real content files instead of the fixture's small scene, so it fails
    // when the shipped data drifts from what the code needs.
    Testing::HeadlessApp app;
    const auto rigText = Engine::Paths::ReadContent("Templates/Player/Player.json");
    const auto sceneText = Engine::Paths::ReadContent("Scenes/CoreScene.json");
    ASSERT_TRUE(rigText && sceneText);
    const auto rig = nlohmann::ordered_json::parse(*rigText);
    auto built = Engine::SceneFile::BuildTemplate(rig, "Player.json");
    // The first build error is printed if there is one; the empty check keeps front() from being
    // called on an empty list.
    ASSERT_TRUE(built.ok()) << (built.errors.empty() ? "" : built.errors.front());
    ASSERT_EQ(built.roots.size(), 1u);
    Engine::Object& player = *built.roots[0];
    EXPECT_NE(player.GetComponent<Trevik::Lunvar::MovementController>(), nullptr);
    EXPECT_NE(player.GetComponent<Engine::CharacterController>(), nullptr);
    auto* camera = player.GetComponentInChildren<Engine::Camera>(true);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera"));
    EXPECT_NE(player.GetComponentInChildren<Core::Player::PlayerHead>(true), nullptr);
    EXPECT_EQ(player.GetComponentsInChildren<Engine::Animator>(true).size(), 2u) << "shovel and drill";

    const auto scene = nlohmann::ordered_json::parse(*sceneText);
    int players = 0;
    for (const auto& o : scene["objects"]) {
        if (o.value("name", "") == "Player") {
            ++players;
            // The whole object is compared, so a hand edit to the player in the scene, or a rig
            // change not carried over, fails here.
            EXPECT_EQ(o, rig) << "rerun scripts/make-core-scene";
        }
    }
    // With no player in the scene the comparison above would never run and the test would pass for
    // nothing; a second copy is refused too.
    EXPECT_EQ(players, 1);
}

} // namespace
