// The player's movement: the sun, falls and landings, jumps, deceleration and footsteps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Core/Barrier/Signals/LavaSignals.h"
#include "Core/Player/PlayerDatabase.h"
#include "Core/Player/PlayerSteps/PlayerStepsController.h"
#include "Core/Tech/TimeController.h"
#include "PlayerFixture.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/TerrainTypes.h"

namespace {

using Testing::PlayerFixture;
using Engine::Vector3;

// The expected values fit 10 divided by the distance from zero, capped at 0.32. 10 / 31.25 is
// exactly 0.32, so -31.25 is the last depth at full light, -50 gives 0.2 and -100 gives 0.1.
// Height dims the sun as depth does: 100 up also gives 0.1, while at 10 up the cap still holds.
TEST(PlayerMovementTest, TheSunDimsWithDepthAndStaysFullAtZero) {
    PlayerFixture f;
    struct Case {
        float y;
        float intensity;
    };
    // Off the terrain's extent sideways, so the player floats freely at each height for one frame.
    const Case cases[] = {{0, 0.32f}, {-31.25f, 0.32f}, {-50, 0.2f}, {-100, 0.1f}, {100, 0.1f}, {10, 0.32f}};
    for (const auto& c : cases) {
        f.Teleport({100, c.y, 100});
        // The player starts falling in this frame, but with a gravity of 10 that is a few
        // thousandths of a unit, too little to show within the tolerance of 1e-3.
        f.app().Frames(1);
        EXPECT_NEAR(f.sun().intensity(), c.intensity, 1e-3) << "y = " << c.y;
    }
}

TEST(PlayerMovementTest, FallsOfFourOrMoreAreReportedFromWhereThePlayerLeftTheGround) {
    struct Case {
        float height;
        bool reported;
    };
    for (const Case c : {Case{3.0f, false}, Case{4.5f, true}, Case{8.0f, true}}) {
        // A new fixture for each height, because the landing and fall counts must start from zero.
        PlayerFixture f;
        f.Teleport({0, c.height, 0});
        // Long enough for the highest drop: 8 units at a gravity of 10 take about 1.26 seconds.
        f.app().Seconds(2.5);
        EXPECT_EQ(f.landings, 1) << "from " << c.height;
        // The size is asserted, not just expected, because the first element is read right after
        // it.
        ASSERT_EQ(f.falls.size(), c.reported ? 1u : 0u) << "from " << c.height;
        if (c.reported) {
            EXPECT_NEAR(f.falls[0], c.height, 0.15f);
        }
        // A landing on the ordinary ground must not turn up among the barrier falls, whatever its
        // height.
        EXPECT_TRUE(f.barrierFalls.empty());
    }
}

TEST(PlayerMovementTest, AGroundedPlayerKeepsTheStickToGroundSpeed) {
    PlayerFixture f;
    f.app().Seconds(0.5);
    ASSERT_TRUE(f.player().CharacterController()->isGrounded());
    // The vertical speed at rest is -1 and not 0: the small push down keeps the controller in
    // contact with the ground from frame to frame.
    EXPECT_FLOAT_EQ(f.player().MovementDirection().y, -1.0f);
}

// Stands the player still on the ground below `at` and runs one more frame, counting its OnLavaExit.
int LavaExitsWhenStandingAbove(PlayerFixture& f, const Vector3& at) {
    f.Teleport(at);
    f.app().Seconds(1.5);
    // Counting begins after the 1.5 seconds of falling and settling, so signals raised on the way
    // down are left out and the result covers one frame at rest.
    int exits = 0;
    int me = 0;
    f.bus().Subscribe<Core::Barrier::OnLavaExit>(TemplateEvents::Listener(&me), [&exits] { ++exits; });
    f.app().Frames(1);
    // The listener is known by the address of a local and its lambda writes to another local, so
    // it has to be removed before both go out of scope.
    f.bus().UnSubscribe<Core::Barrier::OnLavaExit>(TemplateEvents::Listener(&me));
    return exits;
}

TEST(PlayerMovementTest, TheGroundProbeFindsTheGroundUnderAStillPlayerOnEveryWalkableSlope) {
    for (const float degrees : {0.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f, 35.0f, 40.0f, 44.0f}) {
        // A tilted slab of ground above the flat terrain, its top 4.5 units up under the player.
        const float top = 4 + 0.5f / std::cos(glm::radians(degrees));
        // The slab is 1 thick and centred at a height of 4. Straight up through the middle, its
        // tilted half measures 0.5 / cos(angle): the top is at 4.5 for 0 degrees and at about 4.70
        // for 44. The text starts with a comma because it is appended to the fixture's own list of
        // objects.
        PlayerFixture f(R"(, {"name": "Slope", "layer": 8, "position": {"x": 0, "y": 4, "z": 0},
            "rotation": {"x": 0, "y": 0, "z": )" +
                        std::to_string(degrees) + R"(},
            "components": [{"type": "Engine.BoxCollider", "fields": {"m_Size": {"x": 14, "y": 1, "z": 14}}}]})");
        const int exits = LavaExitsWhenStandingAbove(f, {0, top + 0.3f, 0});
        ASSERT_TRUE(f.player().CharacterController()->isGrounded()) << degrees << " degrees";
        // The player must be at rest and not sliding down the slope, or the probe would be tested
        // on a moving player.
        EXPECT_LT(glm::length(f.player().CharacterController()->velocity()), 0.05f) << degrees << " degrees";
        EXPECT_TRUE(f.player().IsBottomsHit) << degrees << " degrees";
        ASSERT_TRUE(f.player().RaycastBottom.gameObject) << degrees << " degrees";
        // The flat terrain lies under the slab too, so the name proves that the probe stopped at
        // the nearer ground.
        EXPECT_EQ(f.player().RaycastBottom.gameObject->name(), "Slope") << degrees << " degrees";
        EXPECT_EQ(exits, 1) << "standing on terrain-layer ground, " << degrees << " degrees";
    }
}

TEST(PlayerMovementTest, TheGroundProbeFindsTheFloorOfABlastBowl) {
    PlayerFixture f;
    // The bowl of a size-8 blast half a radius above the surface: its walls rise to about 39 degrees at
    // 2.5 units from the middle.
    f.terrain().Carve({0, 2, 0}, Engine::Terrain::BrushKind::Sphere, Engine::Terrain::ActionKind::Dig, 0, 1,
                      8);
    // The distances stay inside the bowl: a sphere of radius 4 centred 2 above the surface cuts it
    // about 3.46 units from the middle.
    for (const float out : {0.0f, 1.0f, 1.5f, 2.0f, 2.5f}) {
        const int exits = LavaExitsWhenStandingAbove(f, {out, 0.5f, 0});
        ASSERT_TRUE(f.player().CharacterController()->isGrounded()) << out << " units out";
        // The ideal sphere has its floor at -2 in the middle and near -1.12 at 2.5 units out, so
        // -0.3 tells the bowl from the untouched surface and leaves room for the terrain's own
        // shape.
        EXPECT_LT(f.player().transform().position().y, -0.3f) << "in the bowl, " << out << " units out";
        EXPECT_TRUE(f.player().IsBottomsHit) << out << " units out";
        EXPECT_EQ(f.player().RaycastBottom.layer, Engine::Layers::Terrain) << out << " units out";
        EXPECT_EQ(exits, 1) << out << " units out";
    }
}

// Jump held: one jump at the force, a second in the air at 0.8 of it no sooner than 0.4 s later, no third.
TEST(PlayerMovementTest, HoldingJumpGivesTwoJumpsAtLeastTheCooldownApart) {
    PlayerFixture f;
    f.player().m_JumpForce = 5;
    f.app().Seconds(0.5);
    f.player().SetJumping(true);
    std::vector<std::pair<float, double>> jumps;
    float last = f.player().MovementDirection().y;
    double t = 0;
    // 50 frames are about 0.83 seconds. That covers two cooldowns of 0.4, so a third jump would
    // have time to show, and it ends before the player is back on the ground.
    for (int i = 0; i < 50; ++i) {
        f.app().Frames(1);
        t += 1.0 / 60.0;
        const float y = f.player().MovementDirection().y;
        // Gravity takes about 0.17 from the vertical speed each frame, so a rise of more than 0.5
        // marks a jump. A landing would raise it too, back to -1, but none falls within these
        // frames.
        if (y > last + 0.5f) {
            jumps.emplace_back(y, t);
        }
        last = y;
    }
    ASSERT_EQ(jumps.size(), 2u);
    EXPECT_NEAR(jumps[0].first, 5.0f, 1e-4);
    EXPECT_NEAR(jumps[1].first, 4.0f - 10.0f / 60.0f, 1e-3) << "0.8 of the force, less one frame of gravity";
    // The time is a sum of many 1/60 steps, so a tiny rounding error is allowed for.
    EXPECT_GE(jumps[1].second - jumps[0].second, 0.4 - 1e-6);
}

TEST(PlayerMovementTest, AReleasedOrDisabledJoystickDeceleratesAtTheConfiguredRate) {
    for (const bool disable : {false, true}) {
        PlayerFixture f;
        f.app().Seconds(0.3);
        f.joystick = {0, 1};
        f.app().Seconds(1.0);
        // The sign depends on which way the player faces, so the size alone is compared.
        const float walking = std::fabs(f.player().MovementDirection().z);
        ASSERT_NEAR(walking, 3.0f, 1e-3) << "walks at the configured speed";
        EXPECT_TRUE(f.player().WasMoving);
        if (disable) {
            // The stick stays pushed forward in this case: switching movement off has to override
            // it and slow the player just as a released stick does.
            f.player().IsMovementEnabled = false;
        } else {
            f.joystick = {0, 0};
        }
        f.app().Frames(3);
        // Three frames at 20 units per second squared take away 1, so the speed goes from 3 to 2.
        EXPECT_NEAR(std::fabs(f.player().MovementDirection().z), walking - 3 * 20.0f / 60.0f, 1e-3);
        f.app().Seconds(0.5);
        // The remaining 2 is used up in a tenth of a second. An exact zero shows that the slowing
        // stops there and does not turn into a walk backwards.
        EXPECT_EQ(f.player().MovementDirection().z, 0.0f);
    }
}

TEST(PlayerMovementTest, FootstepsComeEveryIntervalWhileWalkingOnTheGround) {
    PlayerFixture f(R"(,
  {"name": "Database", "components": [{"type": "Core.Player.PlayerDatabase"}]},
  {"name": "Time", "components": [{"type": "Core.Tech.TimeController"}]},
  {"name": "Steps", "components": [{"type": "Core.Player.PlayerSteps.PlayerStepsController"}]})");
    auto* database = Engine::FindObjectOfType<Core::Player::PlayerDatabase>(true);
    auto* steps = Engine::FindObjectOfType<Core::Player::PlayerSteps::PlayerStepsController>(true);
    auto* time = Engine::FindObjectOfType<Core::Tech::TimeController>(true);
    ASSERT_TRUE(database && steps && time);
    database->Init();
    steps->m_Config = Core::Player::Data::Config::PlayerStepsConfig{0.5f};
    steps->m_PlayerDatabase = Engine::Ref<Core::Player::PlayerDatabase>(database);
    steps->m_TimeController = Engine::Ref<Core::Tech::TimeController>(time);
    steps->m_EventManager = &f.bus();
    auto run = [&](double seconds) {
        // Rounded and not truncated, since a product such as 0.45 * 60 may land just below the
        // whole number and lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) {
            f.app().Frames(1);
            // The steps controller is updated by hand after each frame, so it sees the movement of
            // the frame that has just run.
            steps->OnUpdate();
        }
    };
    run(0.5);
    EXPECT_EQ(f.footsteps, 0) << "standing still";
    f.joystick = {0, 1};
    run(0.45);
    EXPECT_EQ(f.footsteps, 0) << "the first step comes one interval after starting";
    // The walk has now lasted 0.55 seconds, past the first interval of 0.5. The next run takes it
    // to 1.55, past 1.0 and 1.5 as well, which makes three steps.
    run(0.1);
    EXPECT_EQ(f.footsteps, 1);
    run(1.0);
    EXPECT_EQ(f.footsteps, 3);
}

TEST(PlayerMovementTest, ABrokenStepIntervalStepsNever) {
    PlayerFixture f(R"(,
  {"name": "Database", "components": [{"type": "Core.Player.PlayerDatabase"}]},
  {"name": "Time", "components": [{"type": "Core.Tech.TimeController"}]},
  {"name": "Steps", "components": [{"type": "Core.Player.PlayerSteps.PlayerStepsController"}]})");
    auto* database = Engine::FindObjectOfType<Core::Player::PlayerDatabase>(true);
    auto* steps = Engine::FindObjectOfType<Core::Player::PlayerSteps::PlayerStepsController>(true);
    database->Init();
    steps->m_PlayerDatabase = Engine::Ref<Core::Player::PlayerDatabase>(database);
    steps->m_TimeController = Engine::Ref<Core::Tech::TimeController>(Engine::FindObjectOfType<Core::Tech::TimeController>(true));
    steps->m_EventManager = &f.bus();
    // The player walks through the whole test, so the silence comes from the interval and not from
    // standing still.
    f.joystick = {0, 1};
    // A zero or negative interval has always elapsed already, and NaN compares false with
    // everything, so each of these could upset a simple timer in its own way.
    for (const float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        steps->m_Config = Core::Player::Data::Config::PlayerStepsConfig{bad};
        for (int i = 0; i < 60; ++i) {
            f.app().Frames(1);
            steps->OnUpdate();
        }
    }
    EXPECT_EQ(f.footsteps, 0);
}

} // namespace

namespace {

// The walk bob: the camera goes out and back each half cycle, rising and falling twice per side-to-side
// swing, and the offsets of a whole swing add up to nothing.
TEST(PlayerMovementTest, TheWalkBobSwingsOutAndBackAndAlternatesSides) {
    Trevik::Utility::Bobbing bob;
    bob.BobRange = {0.1f, 0.05f, 0};
    bob.SetUp();
    Vector3 offset{0.0f};
    float maxX = 0;
    float minX = 0;
    int steps = 0;
    // Four half cycles of one second need about 400 updates of 0.01. The limit of 1000 ends the
    // loop if the count never gets there.
    for (int i = 0; i < 1000 && bob.StepCount < 4; ++i) {
        // Each call returns the change since the last one, not a position, so the offsets are
        // summed to get where the camera is.
        offset += bob.UpdateBobValue(1.0f, bob.BobRange, 1.0f / 100.0f);
        maxX = std::max(maxX, offset.x);
        minX = std::min(minX, offset.x);
        steps += bob.OnStep ? 1 : 0;
        EXPECT_GE(offset.y, -1e-4f);
        EXPECT_LE(offset.y, 0.05f + 1e-4f);
    }
    // Four half cycles of one second: out right, back, out left, back.
    EXPECT_EQ(bob.StepCount, 4.0f);
    // One step for each out-and-back, so half as many as the half cycles.
    EXPECT_EQ(steps, 2);
    EXPECT_NEAR(maxX, 0.1f, 1e-3);
    EXPECT_NEAR(minX, -0.1f, 1e-3);
    EXPECT_NEAR(glm::length(offset), 0.0f, 1e-4);
    EXPECT_TRUE(bob.BackToOriginalPosition);
}

TEST(PlayerMovementTest, ABrokenBobSpeedOrCurveMovesNothing) {
    Trevik::Utility::Bobbing bob;
    bob.BobCurve.clear();
    bob.SetUp();
    // NaN must not get into the returned change: once added to a position it never leaves it.
    EXPECT_EQ(bob.UpdateBobValue(NAN, bob.BobRange, 0.1f), Vector3(0.0f));
    EXPECT_EQ(bob.UpdateBobValue(INFINITY, bob.BobRange, 0.1f), Vector3(0.0f));
}

} // namespace

#include <nlohmann/json.hpp>

#include "Core/Tutorial/View/TutorialView.h"
#include "engine/core/Paths.h"

namespace {

// The shipped first location's garage and its tutorial step: a player who walks up to the garage from the
// respawn point steps into the step's trigger.
TEST(PlayerMovementTest, WalkingUpToTheShippedGarageEntersItsTutorialTrigger) {
    // With exceptions turned off, missing or malformed text gives a discarded value instead of a
    // throw, and the check that it is an object then fails the test.
    const auto scene = nlohmann::ordered_json::parse(
        Engine::Paths::ReadContent("Scenes/CoreScene.json").value_or(""), nullptr, false);
    ASSERT_TRUE(scene.is_object());
    std::string pieces;
    for (const auto& o : scene["objects"]) {
        if (o.value("name", "") == "UpgradeGarage") {
            pieces += ',';
            pieces += o.dump();
        }
        // Just the direct children of the root objects are searched. The one found becomes a root
        // object in the test scene, so its stored position is taken without its parent's.
        for (const auto& child : o.value("children", nlohmann::ordered_json::array())) {
            if (child.value("name", "") == "Footstep3") {
                pieces += ',';
                pieces += child.dump();
            }
        }
    }
    PlayerFixture f(pieces);
    auto* garage = f.app().Find("UpgradeGarage");
    auto* step = f.app().Find("Footstep3");
    ASSERT_NE(garage, nullptr);
    ASSERT_NE(step, nullptr);
    auto* trigger = step->GetComponent<Core::Tutorial::View::TutorialTrigger>();
    ASSERT_NE(trigger, nullptr);
    int entered = 0;
    // Declared after the counter and the fixture, so it is destroyed before them and the lambda
    // can't outlive the counter it writes to.
    Engine::ScopedConnection c = trigger->Enter.Connect([&entered] { ++entered; });

    // From the respawn point, facing the garage, the stick pushed forward until the garage stops the player.
    f.Teleport({0, 0.05f, 0});
    const Vector3 to = garage->transform().position() - f.player().transform().position();
    // The yaw is measured from the z axis towards x: a target at (3, 0, 3) gives 45 degrees and
    // one straight along z gives 0.
    f.player().transform().SetEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
    f.joystick = {0, 1};
    f.app().Seconds(4);
    const Vector3 at = f.player().transform().position();
    // Heights are set to zero on both sides, so that the distance is measured along the ground.
    EXPECT_LT(glm::length(Vector3(at.x, 0, at.z) - Vector3(to.x, 0, to.z)), 2.0f)
        << "the player reached the garage";
    EXPECT_EQ(entered, 1) << "and stepped into the garage's tutorial trigger";
}

} // namespace
