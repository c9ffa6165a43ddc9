// Animators inside the application's frame (1/60 s a frame, headless): state enter and exit frames,
// the way back to the default state, replays, speeds, poses and behaviours.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "HostileInput.h"
#include "engine/anim/AnimJson.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace Tests::Anim {

// Behaviours are created from their type names in the controller's JSON, so a test can't hand them
// its list; they reach it through this pointer. It owns nothing: the fixture points it at its own
// vector in SetUp and resets it in TearDown.
std::vector<std::string>* g_Events = nullptr;

// Writes "frame what state", for example "31 enter dig". AnimatorTest::At builds the same form for
// the expected lists, so the two must change together. Without a list the event is dropped.
void Note(const std::string& what, const Engine::AnimatorStateInfo& state) {
    if (g_Events) {
        g_Events->push_back(std::to_string(Engine::Time::frameCount()) + " " + what + " " + std::string(state.name));
    }
}

// Notes every enter and exit with the frame number.
class RecordingBehaviour : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo& s, int) override { Note("enter", s); }
    // Updates are only counted and not noted: an entry for each frame would drown the exact event
    // lists the tests compare.
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&, int) override { ++updates; }
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo& s, int) override { Note("exit", s); }
    // Counted per instance, which lets a test tell one animator's behaviour from another's.
    int updates = 0;
};

// Plays `m_Next` when its state exits or enters, as game code in a callback would.
class RedirectBehaviour : public Engine::StateMachineBehaviour {
public:
    // The two callbacks test the flag in opposite ways, so one instance redirects either on enter
    // or on exit, never on both. Play is called while the animator is still in the middle of its
    // own state change, which is the case these tests are after.
    void OnStateEnter(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) override {
        if (m_OnEnter) {
            a.Play(m_Next, -1, 0);
        }
    }
    void OnStateExit(Engine::Animator& a, const Engine::AnimatorStateInfo&, int) override {
        if (!m_OnEnter) {
            a.Play(m_Next, -1, 0);
        }
    }
    // Both fields are filled from the controller's JSON through the names registered below, so a
    // rename has to reach the registration and the documents too.
    std::string m_Next;
    bool m_OnEnter = false;
};

// Runs one queued action in its Update: where game code plays states.
class Driver : public Engine::Component {
public:
    // The action is moved out and the member cleared before the call, so it runs once, and an
    // action that queues another one keeps it for the next Update. The explicit null is needed
    // because a moved-from std::function is left in an unspecified state.
    void Update() override {
        if (action) {
            auto run = std::move(action);
            action = nullptr;
            run();
        }
    }
    std::function<void()> action;
};

} // namespace Tests::Anim

// The registered name is what "$type" in a controller document refers to; kRecorder must spell it
// the same way.
DIGSITE_TYPE(Tests::Anim::RecordingBehaviour, "Tests.Anim.RecordingBehaviour")
    .Module("Tests")
    .Base<Engine::StateMachineBehaviour>();
// Only fields registered here can be set from JSON. Any other, such as "m_Bogus" in the hostile
// table, is logged as an unknown field.
DIGSITE_TYPE(Tests::Anim::RedirectBehaviour, "Tests.Anim.RedirectBehaviour")
    .Module("Tests")
    .Base<Engine::StateMachineBehaviour>()
    .Field("m_Next", &Tests::Anim::RedirectBehaviour::m_Next)
    .Field("m_OnEnter", &Tests::Anim::RedirectBehaviour::m_OnEnter);

using Engine::Animator;
using Engine::Object;
using Engine::Vector3;

namespace {

constexpr const char* kRecorder = R"({"$type": "Tests.Anim.RecordingBehaviour"})";

// Builds one state object that records its events. `extra` holds further members without a leading
// comma: State("dig", "\"length\": 0.5") gives a name, the recorder in "behaviours" and then the
// length. Nothing is escaped, so names must be plain text.
std::string State(const std::string& name, const std::string& extra) {
    return R"({"name": ")" + name + R"(", "behaviours": [)" + kRecorder + "]" + (extra.empty() ? "" : ", " + extra) +
           "}";
}

// idle (looping), dig (0.5 s), fast (0.5 s at speed 2), dig667 (0.667 s, the tool's dig), other.
const std::string kController = R"({"layers": [{"name": "Base", "defaultState": "idle", "states": [)" +
                                State("idle", R"("loop": true, "length": 1)") + ", " +
                                State("dig", R"("length": 0.5)") + ", " +
                                State("fast", R"("length": 0.5, "speed": 2)") + ", " +
                                State("dig667", R"("length": 0.667)") + ", " + State("other", R"("length": 2)") +
                                "]}]}";

// Gives each test a fresh headless application, a content file with the five states above and a
// list of events. Members are destroyed in reverse order, so `events` is gone before `app` takes
// its objects down; TearDown runs ahead of both and cuts the link from the behaviours to the list.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any animator is made, because Make already enters the default state and that
        // enter has to be noted.
        Tests::Anim::g_Events = &events;
        // SetController takes the path without "Resources/" and ".json", so this file is
        // "Animation/Test" to the tests.
        app.AddContent("Resources/Animation/Test.json", kController);
        app.Frames(1); // the first frame takes no time; every later one takes 1/60 s
    }
    void TearDown() override { Tests::Anim::g_Events = nullptr; }

    // Returns an animator that has already entered its default state, since SetController does
    // that without waiting for a frame; most tests therefore clear `events` next. Each call also
    // points `driver` at the new object's Driver, so after two calls PlayInFrame works through the
    // second object, whichever animator it is given.
    Animator* Make(const std::string& controller = "Animation/Test", const std::string& name = "Rig") {
        Object* o = Object::Create(name);
        driver = o->AddComponent<Tests::Anim::Driver>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        return a;
    }
    // Plays from a component's Update in the next frame; returns that frame's number.
    int64_t PlayInFrame(Animator* a, const std::string& state, float normalizedTime = 0) {
        // The arguments are captured by copy. The play happens in Update and the animator advances
        // later in the same frame, so the returned frame is the first one that counts towards the
        // state: one of 30 frames started in frame p ends in p + 29.
        driver->action = [=] { a->Play(state, -1, normalizedTime); };
        app.Frames(1);
        return Engine::Time::frameCount();
    }
    // The counterpart of Note, with the same spacing.
    static std::string At(int64_t frame, const std::string& what) { return std::to_string(frame) + " " + what; }

    Testing::HeadlessApp app;
    std::vector<std::string> events;
    // Not owned; it dangles once the object it sits on is destroyed.
    Tests::Anim::Driver* driver = nullptr;
};

} // namespace

TEST_F(AnimatorTest, ADigStateExitsInItsLastFrameAndTheDefaultStateFollows) {
    Animator* a = Make();
    // No frame has run since Make, so the enter came from SetController itself.
    EXPECT_EQ(events, (std::vector<std::string>{At(Engine::Time::frameCount(), "enter idle")}));
    events.clear();
    const int64_t p = PlayInFrame(a, "dig");
    EXPECT_EQ(events, (std::vector<std::string>{At(p, "exit idle"), At(p, "enter dig")}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("dig"));
    // The state lasts 30 frames and one has passed, hence 1/30 and not 0.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 30, 1e-5f); // advanced in frame p
    // Frame p and these 28 make 29 frames, one short of the end.
    app.Frames(28);
    EXPECT_EQ(events.size(), 2u);
    app.Frames(1); // 30 frames of 1/60 s: the half-second state is over
    EXPECT_EQ(events, (std::vector<std::string>{At(p, "exit idle"), At(p, "enter dig"), At(p + 29, "exit dig"),
                                                At(p + 29, "enter idle")}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // The default state is entered at the end of the frame and first advances in the next one, so
    // its time is exactly 0 here.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    app.Frames(200); // idle loops without leaving
    EXPECT_EQ(events.size(), 4u);
    EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // For a looping state the whole rounds are taken off: 200 frames are 3.33 rounds of one
    // second, which leaves 0.33. The tolerance is wider than above because 200 steps add up their
    // rounding.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 200.0f / 60 - 3, 1e-4f);
}

TEST_F(AnimatorTest, SpeedsSetHowManyFramesAStateLasts) {
    struct Case {
        const char* state;
        float speed;
        int64_t frames;
    };
    // The state's own speed and the animator's multiply: frames = 60 * length / (state speed *
    // animator speed). "fast" at 0.5 gives 60 * 0.5 / (2 * 0.5) = 30, and "dig667" at 0.667 / 0.25
    // lasts 0.25 s, or 15 frames.
    const Case cases[] = {
        {"dig", 1, 30}, {"dig", 2, 15}, {"dig", 0.5f, 60}, {"fast", 1, 15}, {"fast", 0.5f, 30},
        // The tool sets 0.667 / frequency, so one dig lasts one cooldown.
        {"dig667", 0.667f / 0.5f, 30}, {"dig667", 0.667f / 0.25f, 15}, {"dig667", 0.667f / 1.0f, 60},
        {"dig667", 0.667f / 0.1f, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.speed));
        Animator* a = Make();
        a->SetSpeed(c.speed);
        // Drops the enter of the new animator's default state and whatever the previous case left
        // behind.
        events.clear();
        const int64_t p = PlayInFrame(a, c.state);
        // The five spare frames let a late exit show up as a wrong frame number instead of a
        // missing event. "idle" loops, so they add no events of their own.
        app.Frames(static_cast<int>(c.frames) + 5);
        ASSERT_EQ(events.size(), 4u);
        EXPECT_EQ(events[2], At(p + c.frames - 1, std::string("exit ") + c.state));
        // Animators from earlier cases stay in the world. Left active, they would go on writing to
        // the shared list.
        a->gameObject().SetActive(false);
    }
}

TEST_F(AnimatorTest, ASpeedChangeTakesEffectFromTheNextFrame) {
    Animator* a = Make();
    events.clear();
    const int64_t p = PlayInFrame(a, "dig");
    app.Frames(14); // 15 frames: half the state
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    a->SetSpeed(2);
    // Each frame now adds 2/30, so seven of them reach 0.5 + 14/30 = 0.967, just short of the end.
    app.Frames(7);
    EXPECT_EQ(events.size(), 2u);
    app.Frames(1); // 7.5 frames left at double speed: the 8th ends it
    // The first half ended in frame p + 14, and the eighth frame after it is p + 22.
    EXPECT_EQ(events.back(), At(p + 22, "enter idle"));
    // A speed of 0 is accepted, unlike a negative one. Play still changes the state; only its time
    // stops.
    a->SetSpeed(0);
    PlayInFrame(a, "dig");
    app.Frames(300);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("dig")); // stands still at speed 0
}

TEST_F(AnimatorTest, ReplayingTheRunningStateMovesItsTimeWithoutExitOrEnter) {
    Animator* a = Make();
    events.clear();
    const int64_t p = PlayInFrame(a, "dig");
    app.Frames(9);
    // With kKeepTime a replay leaves the running state's time alone, while the default of 0 in
    // PlayInFrame sends it back to the start.
    PlayInFrame(a, "dig", Animator::kKeepTime); // frame p + 10: goes on where it is
    app.Frames(4);
    const int64_t replay = PlayInFrame(a, "dig"); // frame p + 15: back to its start
    EXPECT_EQ(replay, p + 15);
    EXPECT_EQ(events, (std::vector<std::string>{At(p, "exit idle"), At(p, "enter dig")}));
    // Counted from the replay, the state needs its full 30 frames again. Had the first play still
    // counted, the exit would have come in p + 29.
    app.Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{At(p, "exit idle"), At(p, "enter dig"), At(replay + 29, "exit dig"),
                                                At(replay + 29, "enter idle")}));
    events.clear();
    const int64_t q = PlayInFrame(a, "dig");
    // Half of 30 frames is left and the frame of the replay is the first of them, so the exit
    // falls in half + 14.
    const int64_t half = PlayInFrame(a, "dig", 0.5f); // frame q + 1, half way: 15 frames left
    app.Frames(20);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2], At(half + 14, "exit dig"));
    EXPECT_EQ(events[1], At(q, "enter dig"));
}

TEST_F(AnimatorTest, PlayingAnotherStateExitsTheRunningOneAtOnce) {
    Animator* a = Make();
    events.clear();
    const int64_t p = PlayInFrame(a, "dig");
    app.Frames(5);
    const int64_t q = PlayInFrame(a, "other");
    app.Frames(60);
    // The running state's exit comes before the new one's enter, both in the frame of the play,
    // and "dig" gets no second exit when its own half second would have been over.
    EXPECT_EQ(events, (std::vector<std::string>{At(p, "exit idle"), At(p, "enter dig"), At(q, "exit dig"),
                                                At(q, "enter other")}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("other"));
    // With the 60 frames above this runs to q + 120, one past the end in q + 119.
    app.Frames(60); // 2 s at speed 1: over in its 120th frame
    EXPECT_EQ(events.back(), At(q + 119, "enter idle"));
}

TEST_F(AnimatorTest, PlaysFromCallbacksRedirectOrFollowTheChange) {
    // Two redirects in a chain: "dig" plays "after" when it exits, and "after" plays "last" when
    // it enters. The recorders show the order of the nested changes.
    app.AddContent("Resources/Animation/Redirect.json", R"({"defaultState": "idle", "states": [
        {"name": "idle", "loop": true, "behaviours": [{"$type": "Tests.Anim.RecordingBehaviour"}]},
        {"name": "dig", "length": 0.5, "behaviours": [{"$type": "Tests.Anim.RecordingBehaviour"},
            {"$type": "Tests.Anim.RedirectBehaviour", "m_Next": "after"}]},
        {"name": "after", "length": 0.1, "behaviours": [{"$type": "Tests.Anim.RecordingBehaviour"},
            {"$type": "Tests.Anim.RedirectBehaviour", "m_Next": "last", "m_OnEnter": true}]},
        {"name": "last", "loop": true, "behaviours": [{"$type": "Tests.Anim.RecordingBehaviour"}]}]})");
    Animator* a = Make("Animation/Redirect");
    events.clear();
    const int64_t p = PlayInFrame(a, "dig");
    // Frame p + 29 ends "dig" and the whole chain runs within it, so "after" never gets to use its
    // length. "idle" must not show up again: a play from an exit callback takes the place of the
    // return to the default state.
    app.Frames(30);
    // dig's exit plays "after" in place of the default state; "after" plays "last" as it enters.
    EXPECT_EQ(events, (std::vector<std::string>{At(p, "exit idle"), At(p, "enter dig"), At(p + 29, "exit dig"),
                                                At(p + 29, "enter after"), At(p + 29, "exit after"),
                                                At(p + 29, "enter last")}));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("last"));
}

TEST_F(AnimatorTest, BehavioursWithEndlessPlaysAreStopped) {
    // Entering "a" plays "b", and entering "b" plays "a", so without a limit the changes would
    // never end.
    app.AddContent("Resources/Animation/PingPong.json", R"({"defaultState": "a", "states": [
        {"name": "a", "loop": true, "behaviours": [{"$type": "Tests.Anim.RedirectBehaviour", "m_Next": "b",
                                                    "m_OnEnter": true}]},
        {"name": "b", "loop": true, "behaviours": [{"$type": "Tests.Anim.RedirectBehaviour", "m_Next": "a",
                                                    "m_OnEnter": true}]}]})");
    Animator* a = Make("Animation/PingPong");
    // Checked before any frame runs, because the chain already starts when SetController enters
    // the default state.
    EXPECT_TRUE(app.log().Contains("Animator 'Rig': behaviours keep changing states; stopped after 16"));
    app.Frames(3);
    // Which of the two states it stops in is left open; it only has to be a real one.
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).name.empty());
}

TEST_F(AnimatorTest, ClipsPoseTheChildrenTheirCurvesName) {
    // "rest" has its clip inline and moves only the blade; "swing" names a clip file. Its clip is
    // one second long but the state lasts half a second, so the clip is stretched to the state and
    // runs at double pace.
    app.AddContent("Resources/Animation/Posed.json", R"({"defaultState": "rest", "states": [
        {"name": "rest", "loop": true, "clip": {"curves": [
            {"path": "Blade", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}},
        {"name": "swing", "length": 0.5, "clip": "Animation/Swing"}]})");
    // A path leads from the animator's object down through its children; the curve without a path
    // turns the animator's own object. "Missing" matches no child, which costs a log line but must
    // not stop the other curves.
    app.AddContent("Resources/Animation/Swing.json", R"({"curves": [
        {"path": "Blade", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
        {"path": "Blade/Tip", "property": "scale", "interpolation": "smooth",
         "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]},
        {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]},
        {"path": "Missing", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})");
    Object* rig = Object::Create("Rig");
    // The rig stays inactive while it is put together, so that its children are in place when the
    // animator becomes active.
    rig->SetActive(false);
    Object* blade = Object::Create("Blade", rig);
    Object* tip = Object::Create("Tip", blade);
    driver = rig->AddComponent<Tests::Anim::Driver>();
    auto* a = rig->AddComponent<Animator>();
    a->SetController("Animation/Posed");
    rig->SetActive(true);
    EXPECT_TRUE(app.log().Contains("Animator 'Rig': clip 'Animation/Swing' moves 'Missing', which is no child"));
    // A position no clip contains, so the check below can only pass if the curve has overwritten
    // it.
    blade->transform().SetLocalPosition({5, 5, 5});
    PlayInFrame(a, "swing");
    app.Frames(14); // half way: the clip's second 0.5
    // Frame 15 of 30 is normalized time 0.5, which is clip time 0.5: the blade is half way to 2,
    // the tip half way from 1 to 3, and the rig has turned half of 90 degrees.
    EXPECT_NEAR(blade->transform().localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(tip->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(rig->transform().localEulerAngles().y, 45.0f, 1e-2f);
    app.Frames(15); // the end: "rest" poses the blade back
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("rest"));
    // "rest" was entered in this very frame and has already posed the blade, so no frame shows the
    // end of the swing in its place.
    EXPECT_EQ(blade->transform().localPosition(), Vector3(0, 0, 0));
    // The swing's last pose is applied before the state is left, so the tip stands at the full 3,
    // and a state without a curve for it leaves it there.
    EXPECT_NEAR(tip->transform().localScale().x, 3.0f, 1e-4f); // "rest" has no curve for it
    // The animator found this target earlier, so playing the clip again checks that it doesn't
    // write to an object that is gone.
    Engine::Destroy(tip);
    app.Frames(1);
    PlayInFrame(a, "swing"); // a destroyed target is skipped
    app.Frames(5);
    EXPECT_GT(blade->transform().localPosition().y, 0.0f);
}

TEST_F(AnimatorTest, UnknownStatesLayersAndValuesInPlayAreLoggedAndChangeNothing) {
    Animator* a = Make();
    events.clear();
    // State names are case-sensitive: "Dig" isn't "dig". Left out, the layer is -1, which here
    // finds the states of the only layer.
    a->Play("Dig");
    EXPECT_TRUE(app.log().Contains("Animator 'Rig': no state 'Dig' in layer 'Base'"));
    a->Play("dig", 3, 0);
    EXPECT_TRUE(app.log().Contains("Animator 'Rig': no layer 3 to play 'dig' in"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    // A layer out of range gives an empty state info, so callers can ask without checking
    // layerCount first.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(5).name, "");
    // The play itself goes through and only the time is replaced. The exit in p + 29 shows that
    // the state ran its whole length.
    const int64_t p = PlayInFrame(a, "dig", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(app.log().Contains("normalized time NaN for 'dig'; playing from the start"));
    app.Frames(30);
    // Uses at(), so a missing exit fails the test with an exception instead of reading past the
    // end.
    EXPECT_EQ(events.at(2), At(p + 29, "exit dig"));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -1.0f, std::numeric_limits<float>::infinity()}) {
        // The expected text is the same for each bad value, so the previous one's line has to go
        // first.
        app.log().Clear();
        a->SetSpeed(1.5f);
        // A refused speed keeps the last good value and doesn't fall back to 1.
        a->SetSpeed(bad);
        EXPECT_EQ(a->speed(), 1.5f);
        EXPECT_TRUE(app.log().Contains("is not usable; keeping 1.5"));
    }
}

TEST_F(AnimatorTest, HostileControllersAreLoggedAndLeaveASafeAnimator) {
    // `logged` is part of the line the document must cause, and `state` is where the animator must
    // stand right after loading.
    struct Case {
        const char* name;
        std::string document;
        const char* logged;
        const char* state; // the state it starts in; "" for none
    };
    // A parser that recurses once per level could run out of stack on this, so it must be refused
    // by its depth.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // A document that can't be parsed leaves no state at all, while one bad member costs only
    // itself: a bad length or speed becomes 1, a bad loop flag means no looping, and an unknown
    // behaviour or clip leaves the state usable. 1e999 is too large for a double and fails the
    // whole parse, whereas 1e300 parses and is refused as a speed. The zero-filled text is built
    // from a count because a literal would end at its first zero.
    const Case cases[] = {
        {"not JSON", R"({"states": [)", "AnimatorController 'Animation/Bad': not valid JSON", ""},
        {"empty file", "", "not valid JSON", ""},
        {"zero-filled", std::string(64, '\0'), "not valid JSON", ""},
        {"deep nesting", deep, "not valid JSON: it nests deeper than 1000 levels", ""},
        {"number overflow", R"({"defaultState": "dig", "states": [{"name": "dig", "length": 1e999}]})",
         "not valid JSON", ""},
        {"layers not a list", R"({"layers": 3})", "\"layers\" is not an array; no states", ""},
        {"missing default", R"({"states": [{"name": "a"}, {"name": "dig"}]})",
         "layer 'Layer 0' has no default state; using 'a'", "a"},
        {"unknown default", R"({"defaultState": "nope", "states": [{"name": "a"}, {"name": "dig"}]})",
         "has default state 'nope', which is no state; using 'a'", "a"},
        {"NaN length", R"({"defaultState": "dig", "states": [{"name": "dig", "length": "NaN"}]})",
         "state 'dig' has length \"NaN\"; using 1", "dig"},
        {"negative length", R"({"defaultState": "dig", "states": [{"name": "dig", "length": -0.5}]})",
         "state 'dig' has length -0.5; using 1", "dig"},
        {"negative speed", R"({"defaultState": "dig", "states": [{"name": "dig", "speed": -2}]})",
         "state 'dig' has speed -2; using 1", "dig"},
        {"huge speed", R"({"defaultState": "dig", "states": [{"name": "dig", "speed": 1e300}]})",
         "state 'dig' has speed 1e+300; using 1", "dig"},
        {"no states", R"({"defaultState": "dig", "states": []})",
         "layer 'Layer 0' has no state; it does nothing", ""},
        {"nameless state", R"({"defaultState": "dig", "states": [{"length": 1}, {"name": "dig"}]})",
         "a state without a name; skipped", "dig"},
        {"twice", R"({"defaultState": "dig", "states": [{"name": "dig"}, {"name": "dig", "length": 3}]})",
         "has state 'dig' twice; the first one is kept", "dig"},
        {"loop not a flag", R"({"defaultState": "dig", "states": [{"name": "dig", "loop": "yes"}]})",
         "has loop \"yes\"; not looping", "dig"},
        {"unknown behaviour",
         R"({"defaultState": "dig", "states": [{"name": "dig", "behaviours": [{"$type": "No.Such"}]}]})",
         "\"$type\" 'No.Such' is not a registered type", "dig"},
        {"behaviour field", R"({"defaultState": "dig", "states": [{"name": "dig", "behaviours": [
            {"$type": "Tests.Anim.RedirectBehaviour", "m_Bogus": 1}]}]})",
         "unknown field of Tests.Anim.RedirectBehaviour", "dig"},
        {"behaviours not a list", R"({"defaultState": "dig", "states": [{"name": "dig", "behaviours": 1}]})",
         "\"behaviours\" that is not an array", "dig"},
        {"missing clip", R"({"defaultState": "dig", "states": [{"name": "dig", "clip": "Animation/Nope"}]})",
         "AnimationClip 'Animation/Nope': no such resource", "dig"},
        {"clip of a wrong kind", R"({"defaultState": "dig", "states": [{"name": "dig", "clip": 4}]})",
         "has a \"clip\" that is neither a path nor a clip", "dig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.AddContent("Resources/Animation/Bad.json", c.document);
        // Each case writes to the same path, so a cached controller would hide the new document.
        Engine::AnimatorController::ClearCache();
        app.log().Clear();
        Animator* a = Make("Animation/Bad", "Rig");
        EXPECT_TRUE(app.log().Contains(c.logged)) << (app.log().Lines().empty() ? "" : app.log().Lines().front());
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, c.state);
        // Also played where no "dig" or no layer exists, which must do no harm.
        a->Play("dig", -1, 0);
        // The default length of 1 is 60 frames, so 70 carry such a state past its end and back to
        // the default one.
        app.Frames(70);
        const auto info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(std::isfinite(info.normalizedTime));
        a->gameObject().SetActive(false);
    }
}

TEST_F(AnimatorTest, AMissingControllerLeavesAnAnimatorThatDoesNothing) {
    Animator* a = Make("Animation/Missing");
    EXPECT_TRUE(app.log().Contains("AnimatorController 'Animation/Missing': no such resource"));
    // Nothing stands in for the missing file: the controller is null and there are no layers, and
    // each call below has to cope with that.
    EXPECT_EQ(a->controller(), nullptr);
    EXPECT_EQ(a->layerCount(), 0);
    a->Play("dig");
    // The -1 is the default layer of Play, reported as it was passed because there is no layer to
    // search.
    EXPECT_TRUE(app.log().Contains("no layer -1 to play 'dig' in"));
    EXPECT_EQ(a->AddBehaviour("dig", std::make_unique<Tests::Anim::RecordingBehaviour>()), nullptr);
    app.Frames(5);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "");
}

TEST_F(AnimatorTest, EachAnimatorHasItsOwnBehavioursAndCodeCanAddMore) {
    // Both animators use one controller, yet each must get behaviours of its own; shared ones
    // would mix up the counts of two rigs.
    Animator* first = Make("Animation/Test", "First");
    Animator* second = Make("Animation/Test", "Second");
    auto* a = first->GetBehaviour<Tests::Anim::RecordingBehaviour>();
    auto* b = second->GetBehaviour<Tests::Anim::RecordingBehaviour>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    app.Frames(10);
    // One update for each of the ten frames. Only the running state's behaviours are updated, so
    // this must be the instance that belongs to "idle".
    EXPECT_EQ(a->updates, 10); // the idle state's own instance
    // The animator takes the behaviour over and returns a plain pointer to it, which the test may
    // use but not delete. The cast holds because the object passed in is of that type.
    auto* added = static_cast<Tests::Anim::RecordingBehaviour*>(
        first->AddBehaviour("other", std::make_unique<Tests::Anim::RecordingBehaviour>()));
    ASSERT_NE(added, nullptr);
    events.clear();
    // Called outside a frame, Play still changes the state at once, so the events carry the
    // current frame number.
    first->Play("other", -1, 0);
    // The state's own recorder and the added one both hear the enter.
    EXPECT_EQ(std::count(events.begin(), events.end(), At(Engine::Time::frameCount(), "enter other")), 2);
    // An unknown state returns null, so the result needs a check before use.
    EXPECT_EQ(first->AddBehaviour("nope", std::make_unique<Tests::Anim::RecordingBehaviour>()), nullptr);
    EXPECT_TRUE(app.log().Contains("Animator 'First': no state 'nope' in layer 0 to attach a behaviour to"));
}

TEST_F(AnimatorTest, DisabledAnimatorsStandStillAndDestroyedOnesAreForgotten) {
    Animator* a = Make();
    // Made second, so `driver` sits on "Doomed". The play for `a` below has to go through it
    // before that object is destroyed, and PlayInFrame can't be used afterwards.
    Animator* doomed = Make("Animation/Test", "Doomed");
    PlayInFrame(a, "dig");
    // Gives the animator a state in progress, so it is destroyed in the middle of a play.
    doomed->Play("dig", -1, 0);
    a->SetEnabled(false);
    const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Engine::Destroy(&doomed->gameObject());
    app.Frames(60);
    // An exact comparison: a disabled animator must not advance at all, not even by a rounding
    // error.
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
    a->SetEnabled(true);
    app.Frames(10);
    // It goes on from where it stood, without making up for the 60 frames it missed: 1/30 + 10/30
    // is well short of the end.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before + 10.0f / 30, 1e-4f);
}

TEST_F(AnimatorTest, AnAnimatorLoadsFromASceneFile) {
    // The scene sets the fields directly instead of calling SetController and SetSpeed, so loading
    // has to end up in the same place as those calls.
    app.LoadScene("Rigs", R"({"objects": [{"name": "Tool", "components": [
        {"type": "Engine.Animator", "fields": {"m_Controller": "Animation/Test", "m_Speed": 2}}]}]})");
    auto* a = app.Find("Tool")->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed(), 2.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
    a->Play("dig", -1, 0);
    // At speed 2 the half second takes 15 frames. The play came before the first of them, so the
    // last one ends "dig".
    app.Frames(15);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

// Every hostile variant of the shipped shovel controller and its dig clip: a controller or clip whose
// lengths, speeds and samples are all usable numbers, or none with its line; never a crash.
TEST_F(AnimatorTest, HostileVariantsOfTheShippedFilesLoadSaneOrNotAtAll) {
    // These are the files the game ships, not fixtures, so the variants follow their real
    // structure. A file that can't be read stops the test before the optionals are used.
    const auto controllerText = Engine::Paths::ReadContent("Resources/Animation/ShovelAnimator.json");
    const auto clipText = Engine::Paths::ReadContent("Resources/Animation/ShovelDig.json");
    ASSERT_TRUE(controllerText && clipText);
    // Runs on through both loops, so no two variants share a path and none can be answered from a
    // cache.
    int n = 0;
    for (const auto& c : Testing::Hostile::ForJson(*controllerText, 13)) {
        SCOPED_TRACE("controller " + c.name);
        const std::string path = "Animation/HostileController" + std::to_string(n++);
        app.AddContent("Resources/" + path + ".json", c.bytes);
        const auto controller = Engine::AnimatorController::Load(path);
        // No controller is a valid outcome here. Only what does load has to hold usable values.
        if (!controller) {
            continue;
        }
        for (const auto& layer : controller->layers()) {
            for (const auto& state : layer.states) {
                EXPECT_TRUE(std::isfinite(state.speed) && std::isfinite(state.length)) << state.name;
                // Zero is ruled out as well, because normalized time is a fraction of the length.
                EXPECT_GT(state.length, 0) << state.name;
            }
        }
    }
    for (const auto& c : Testing::Hostile::ForJson(*clipText, 13)) {
        SCOPED_TRACE("clip " + c.name);
        const std::string path = "Animation/HostileClip" + std::to_string(n++);
        app.AddContent("Resources/" + path + ".json", c.bytes);
        const auto clip = Engine::AnimationClip::Load(path);
        if (!clip) {
            continue;
        }
        EXPECT_TRUE(std::isfinite(clip->length()));
        for (const auto& curve : clip->curves()) {
            // The start, the middle and the end, then a time far past the last key, where a curve
            // has to clamp and not extrapolate to infinity.
            for (const float t : {0.0f, clip->length() * 0.5f, clip->length(), 1e30f}) {
                const Engine::Vector3 v = curve.Sample(t);
                EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << curve.path;
            }
        }
    }
}

TEST_F(AnimatorTest, OnlyRegularFilesOfASaneSizeAreRead) {
    namespace fs = std::filesystem;
    // Starts from the file SetUp added, which gives the real folder on disk; AddContent writes
    // only regular files, so the special ones are made here directly.
    const fs::path folder = fs::path(*Engine::Paths::FindContent("Resources/Animation/Test.json")).parent_path();
    // Opening a FIFO for reading blocks until something writes to it, so a loader that opened it
    // before checking its kind would hang the test.
    ASSERT_EQ(::mkfifo((folder / "Fifo.json").c_str(), 0600), 0);
    fs::create_directory(folder / "Folder.json");
    // The first argument is the target and the second the link. One link leads to a good file, one
    // to a missing file and one to itself.
    fs::create_symlink(folder / "Test.json", folder / "Linked.json");
    fs::create_symlink(folder / "Gone.json", folder / "Dangling.json");
    fs::create_symlink(folder / "Loop.json", folder / "Loop.json");
    // One byte over the limit of 16777216, the smallest size that has to be refused.
    app.AddContent("Resources/Animation/Huge.json", std::string(Engine::kMaxAnimDocumentBytes + 1, ' '));
    struct Case {
        const char* path;
        const char* logged; // null: loads
    };
    // A link that can't be followed counts as a missing resource, while a FIFO or a folder exists
    // and is refused for its kind. A link to a regular file loads like the file itself, and a path
    // that climbs out with ".." is refused as a path.
    const Case cases[] = {
        {"Animation/Fifo", "AnimatorController 'Animation/Fifo': not a regular file; refused"},
        {"Animation/Folder", "AnimatorController 'Animation/Folder': not a regular file; refused"},
        {"Animation/Dangling", "AnimatorController 'Animation/Dangling': no such resource"},
        {"Animation/Loop", "AnimatorController 'Animation/Loop': no such resource"},
        {"Animation/Huge", "AnimatorController 'Animation/Huge': larger than 16777216 bytes; refused"},
        {"../Scenes/CoreScene", "content path refused"},
        {"Animation/Linked", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        app.log().Clear();
        const auto controller = Engine::AnimatorController::Load(c.path);
        if (c.logged) {
            EXPECT_EQ(controller, nullptr);
            EXPECT_TRUE(app.log().Contains(c.logged)) << (app.log().Lines().empty() ? "" : app.log().Lines().front());
        } else {
            ASSERT_NE(controller, nullptr);
            // Five, the number of states in kController, so the link really led to Test.json.
            EXPECT_EQ(controller->layers().at(0).states.size(), 5u);
        }
    }
}
