// The shipped tool animators: their states, lengths and behaviours, and the rig they pose.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/reflect/Type.h"

namespace Tests::AnimContent {

// The test never holds the probe itself, so the probe reports through these two globals. The count
// is set back to zero for each dig; the frame number is simply overwritten by the next exit.
int64_t g_ExitFrame = -1;
int g_Exits = 0;

// Stands in for the game's dig-state behaviour, which this engine-only program does not link: it
// notes the frame of each exit of the dig state.
class DigExitProbe : public Engine::StateMachineBehaviour {
public:
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override {
        g_ExitFrame = Engine::Time::frameCount();
        ++g_Exits;
    }
};

// Plays a state from inside a frame: a test sets the name, and the next Update hands it to the
// animator. A null animator or an empty name does nothing.
class Player : public Engine::Component {
public:
    void Update() override {
        if (animator && !state.empty()) {
            animator->Play(state, -1, 0);
            // Clearing the name makes each request play once; left in place, it would call Play
            // again on every frame.
            state.clear();
        }
    }
    Engine::Animator* animator = nullptr;
    std::string state;
};

} // namespace Tests::AnimContent

// Registered under the type name that the shovel's dig state carries in its "$type", which is what
// ties the probe to that state.
DIGSITE_TYPE(Tests::AnimContent::DigExitProbe, "Core.Animations.DigStateMachineBehaviour")
    .Module("Tests")
    .Base<Engine::StateMachineBehaviour>();

using Engine::Animator;
using Engine::AnimatorController;
using Engine::Object;
using Tests::AnimContent::Player;

namespace {

// The tool rig the clips expect: the animator's object with the visible "Model", and the drill's "Bit".
struct Rig {
    Object* root;
    Object* model;
    Object* bit;
    Animator* animator;
    Player* player;
};

// Builds root > Model > Bit with both components and returns plain pointers to them. The names
// matter, because the clips look for these children.
Rig MakeRig(const std::string& controller) {
    Rig r{};
    r.root = Object::Create("Tool");
    // Kept inactive while it is put together, so the controller and the player's animator pointer
    // are set before anything is switched on.
    r.root->SetActive(false);
    r.model = Object::Create("Model", r.root);
    r.bit = Object::Create("Bit", r.model);
    r.player = r.root->AddComponent<Player>();
    r.animator = r.root->AddComponent<Animator>();
    r.animator->SetController(controller);
    r.player->animator = r.animator;
    r.root->SetActive(true);
    return r;
}

} // namespace

TEST(AnimContentTest, TheToolControllersHoldTheStatesTheGamePlays) {
    Testing::HeadlessApp app;
    // Compared with the controller's states index by index, so the order of the rows counts as
    // well as their values.
    struct Expected {
        const char* state;
        float length;
        bool loop;
        size_t behaviours;
    };
    struct Case {
        const char* controller;
        std::vector<Expected> states;
    };
    const Case cases[] = {
        {"Animation/ShovelAnimator", {{"idle", 2, true, 0}, {"ShavelAnimation_Dig", 0.667f, false, 1}}},
        {"Animation/DrillAnimator", {{"idle", 1, true, 0}, {"DrillelAnimation_Dig", 0.25f, true, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controller);
        const auto controller = AnimatorController::Load(c.controller);
        ASSERT_NE(controller, nullptr);
        // Asserted, not just expected, because layer 0 is indexed right after it; the state count
        // below guards the loop in the same way.
        ASSERT_EQ(controller->layers().size(), 1u);
        const auto& layer = controller->layers()[0];
        EXPECT_EQ(layer.states[layer.defaultState].name, "idle");
        ASSERT_EQ(layer.states.size(), c.states.size());
        for (size_t i = 0; i < c.states.size(); ++i) {
            const auto& s = layer.states[i];
            EXPECT_EQ(s.name, c.states[i].state);
            EXPECT_EQ(s.length, c.states[i].length);
            EXPECT_EQ(s.loop, c.states[i].loop);
            EXPECT_EQ(s.speed, 1.0f);
            ASSERT_NE(s.clip, nullptr);
            EXPECT_FALSE(s.clip->curves().empty());
            EXPECT_EQ(s.behaviours.size(), c.states[i].behaviours);
        }
    }
    const auto& dig = AnimatorController::Load("Animation/ShovelAnimator")->layers()[0].states[1];
    EXPECT_EQ(dig.behaviours[0].value("$type", ""), "Core.Animations.DigStateMachineBehaviour");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // log.
    EXPECT_TRUE(app.log().Lines().empty()) << app.log().Lines().front();
}

// The speed 0.667 / frequency fits the 0.667 s clip into one cooldown. At 0.5 the speed is 1.334,
// and the dig lasts 0.667 / 1.334 = 0.5 s, or 30 frames.
TEST(AnimContentTest, OneShovelDigLastsOneCooldownAndItsExitComesOnce) {
    Testing::HeadlessApp app;
    app.Frames(1);
    for (float frequency : {0.5f, 0.25f, 1.0f}) {
        SCOPED_TRACE(frequency);
        Rig rig = MakeRig("Animation/ShovelAnimator");
        EXPECT_FALSE(app.log().Contains("which is no child"));
        // Back to zero for each round, or the exits of earlier rounds would be counted too.
        Tests::AnimContent::g_Exits = 0;
        rig.animator->SetSpeed(0.667f / frequency);
        rig.player->state = "ShavelAnimation_Dig";
        // This frame runs Player::Update, so the frame number read next is that of the dig's first
        // frame.
        app.Frames(1);
        const int64_t played = Engine::Time::frameCount();
        // The extra 0.1 s is about six frames, enough for a second, unwanted exit to show in the
        // count.
        app.Seconds(frequency + 0.1);
        // Adding 0.5 before the cast rounds to the nearest whole: 30, 15 and 60 frames for the
        // three cooldowns.
        const int64_t frames = static_cast<int64_t>(frequency * 60 + 0.5f);
        // The frame of the Play is itself the first of the dig, hence the minus one: 30 frames
        // that start at frame 10 end at frame 39.
        EXPECT_EQ(Tests::AnimContent::g_ExitFrame, played + frames - 1);
        EXPECT_EQ(Tests::AnimContent::g_Exits, 1);
        EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
        // Switched off so that only the next round's rig is playing.
        rig.root->SetActive(false);
    }
}

TEST(AnimContentTest, TheDrillSpinsItsBitWhileDiggingAndRestsWhenIdle) {
    Testing::HeadlessApp app;
    app.Frames(1);
    Rig rig = MakeRig("Animation/DrillAnimator");
    EXPECT_TRUE(app.log().Lines().empty()) << app.log().Lines().front();
    rig.player->state = "DrillelAnimation_Dig";
    app.Frames(1);
    app.Frames(6); // 7 of the 15 frames of a turn
    // A turn is 0.25 s, or 15 frames at 60 a second, and the frame of the Play already counts as
    // one. Seven frames give 168 degrees.
    EXPECT_NEAR(rig.bit->transform().localEulerAngles().z, 360.0f * 7 / 15, 0.1f);
    // Four more whole turns: a looping state stays current, where the shovel's dig falls back to
    // idle by itself.
    app.Frames(60);
    EXPECT_TRUE(rig.animator->GetCurrentAnimatorStateInfo(0).IsName("DrillelAnimation_Dig"));
    rig.player->state = "idle";
    app.Frames(1);
    // Idle has to bring the bit back to zero within the frame it is played in, not leave it at the
    // angle where the dig stopped.
    EXPECT_NEAR(rig.bit->transform().localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_EQ(rig.model->transform().localPosition(), Engine::Vector3(0, 0, 0));
}
