// The window's events as the game sees them, without a display: synthetic SDL events through the same
// handler the window uses. This program never draws, so it also shows that a headless run that takes no
// screenshot never makes a GL context.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "HeadlessApp.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/GlContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Window.h"

namespace Testing {
namespace {

using namespace Engine;

// The size handed to the event handler; the expected positions below are worked out from it.
constexpr int kW = 800, kH = 600;

// Feeds synthetic events to the window's handler, then runs frames and reads the result from
// Input. Events sent before a Frames call are seen by the game in that frame, so the placement of
// those calls is part of each test.
class WindowInput : public ::testing::Test {
protected:
    WindowInput() {
        app.LoadScene("Input", R"({"objects":[]})");
        // Pointer state is reset through a static call and isn't owned by the fixture, so without
        // this a finger left down by one test could shift the numbering in the next.
        Render::Window::ResetPointers();
    }
    void Send(const SDL_Event& e, float scale = 1) { Render::Window::HandleEvent(e, app.app(), kW, kH, scale); }
    void Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }
    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        Send(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 with y pointing down, unlike
    // the mouse events, which use whole window points.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    void Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Send(e);
    }
    // Returns null when finger 0 isn't down or ending, so tests assert on it before reading the
    // phase. They look it up again after each frame.
    static const Touch* Finger0() {
        for (const Touch& t : Input::touches()) {
            if (t.fingerId == 0) {
                return &t;
            }
        }
        return nullptr;
    }
    HeadlessApp app;
};

TEST_F(WindowInput, TheLeftMouseButtonIsFingerZeroThroughEveryPhase) {
    struct Step {
        const char* what;
        int action; // 0 press, 1 move, 2 release, 3 nothing
        int x, y;
        TouchPhase phase;
        Vector2 position;
    };
    // Window points with the origin top left become pixels with the origin bottom left.
    const Step steps[] = {
        {"press", 0, 100, 50, TouchPhase::Began, {100, 550}},
        {"hold still", 3, 0, 0, TouchPhase::Stationary, {100, 550}},
        {"drag", 1, 120, 80, TouchPhase::Moved, {120, 520}},
        {"hold still again", 3, 0, 0, TouchPhase::Stationary, {120, 520}},
        {"release", 2, 130, 90, TouchPhase::Ended, {130, 510}},
    };
    // Each step sends at most one event and then runs one frame. The hold steps send nothing, so
    // the frame itself has to turn Began or Moved into Stationary and keep the last position.
    for (const Step& s : steps) {
        if (s.action == 0) {
            Button(SDL_MOUSEBUTTONDOWN, s.x, s.y);
        } else if (s.action == 1) {
            Motion(s.x, s.y);
        } else if (s.action == 2) {
            Button(SDL_MOUSEBUTTONUP, s.x, s.y);
        }
        app.Frames(1);
        const Touch* t = Finger0();
        ASSERT_NE(t, nullptr) << s.what;
        EXPECT_EQ(t->phase, s.phase) << s.what;
        EXPECT_FLOAT_EQ(t->position.x, s.position.x) << s.what;
        EXPECT_FLOAT_EQ(t->position.y, s.position.y) << s.what;
        EXPECT_EQ(Input::touchCount(), 1) << s.what;
    }
    // An ended touch is reported for one frame only, so the next frame has none.
    app.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowInput, MovingWithoutTheButtonAndOtherButtonsMakeNoTouch) {
    Motion(10, 10);
    Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    app.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    // The game numbers the right button 1, while SDL's constant for it is 3, so this also checks
    // the mapping.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    // The pointer position follows the mouse even with no touch: 600 - 10 = 590.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 590.0f);
}

// Both events arrive before the game runs. The release has to wait a frame, otherwise code looking
// for Began would miss the tap.
TEST_F(WindowInput, AClickInsideOneFrameIsStillATap) {
    Button(SDL_MOUSEBUTTONDOWN, 5, 5);
    Button(SDL_MOUSEBUTTONUP, 5, 5);
    app.Frames(1);
    ASSERT_NE(Finger0(), nullptr);
    EXPECT_EQ(Finger0()->phase, TouchPhase::Began);
    app.Frames(1);
    ASSERT_NE(Finger0(), nullptr);
    EXPECT_EQ(Finger0()->phase, TouchPhase::Ended);
}

TEST_F(WindowInput, HighDensityWindowsScalePointsToPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 100;
    Send(e, 2.0f);
    app.Frames(1);
    ASSERT_NE(Finger0(), nullptr);
    EXPECT_FLOAT_EQ(Finger0()->position.x, 200.0f);
    // Scaling comes before the flip, and the height is already in pixels: 600 - 100 * 2 = 400.
    // Flipping first would give (600 - 100) * 2 = 1000.
    EXPECT_FLOAT_EQ(Finger0()->position.y, 400.0f);
}

TEST_F(WindowInput, TouchesAreFingersBesideTheMouse) {
    Button(SDL_MOUSEBUTTONDOWN, 0, 0);
    // SDL's ids are arbitrary, so the window hands out small numbers in order of arrival. Zero
    // belongs to the mouse, which makes 77 finger 1 and 91 finger 2.
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 91, 0.1f, 0.9f);
    app.Frames(1);
    ASSERT_EQ(Input::touchCount(), 3);
    std::vector<int> ids;
    for (const Touch& t : Input::touches()) {
        ids.push_back(t.fingerId);
        if (t.fingerId == 1) {
            // The fractions scale to pixels and y is flipped: 0.5 * 800 = 400 and (1 - 0.25) * 600
            // = 450.
            EXPECT_FLOAT_EQ(t.position.x, 400.0f);
            EXPECT_FLOAT_EQ(t.position.y, 450.0f);
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2}));
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f); // a finger never seen going down is ignored
    // Two frames are needed: the first still reports the lifted finger as Ended, the second drops
    // it. The mouse and finger 91 remain.
    app.Frames(2);
    EXPECT_EQ(Input::touchCount(), 2);
    // A new finger takes the lowest free number.
    Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f);
    app.Frames(1);
    bool found = false;
    for (const Touch& t : Input::touches()) {
        // Finger 91 still holds number 2, so the newcomer gets the freed 1. Checking for Began as
        // well tells it apart from a stale touch.
        found = found || (t.fingerId == 1 && t.phase == TouchPhase::Began);
    }
    EXPECT_TRUE(found);
}

TEST_F(WindowInput, KeysBecomeKeyStateAndRepeatsAreIgnored) {
    struct Case {
        SDL_Keycode sdl;
        int key;
    };
    // Letters are looked up by their character value, while the other keys go through KeyCode.
    const Case cases[] = {{SDLK_w, 'w'},          {SDLK_a, 'a'},         {SDLK_SPACE, KeyCode::Space},
                          {SDLK_UP, KeyCode::UpArrow}, {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_LSHIFT, KeyCode::LeftShift}};
    for (const Case& c : cases) {
        Key(SDL_KEYDOWN, c.sdl);
        app.Frames(1);
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.key;
        // The system sends repeats while a key is held. The key must stay down without GetKeyDown
        // firing again, or one long press would act as many.
        Key(SDL_KEYDOWN, c.sdl, true);
        app.Frames(1);
        EXPECT_TRUE(Input::GetKey(c.key)) << c.key;
        EXPECT_FALSE(Input::GetKeyDown(c.key)) << c.key;
        Key(SDL_KEYUP, c.sdl);
        app.Frames(1);
        // GetKeyUp is true in the frame that sees the release, and GetKey is already false in that
        // same frame.
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << c.key;
        EXPECT_FALSE(Input::GetKey(c.key)) << c.key;
    }
}

// Records focus and quit calls in order.
class LifeRecorder : public Component {
public:
    void OnApplicationFocus(bool focus) override { events.push_back(focus ? "focus" : "unfocus"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
    // Static, so the test can read the list without holding on to the component, even after
    // Shutdown. It outlives a test and has to be cleared before use.
    static inline std::vector<std::string> events;
};

TEST_F(WindowInput, FocusEventsReachTheApplicationAndClosingLosesFocusThenQuits) {
    LifeRecorder::events.clear();
    Object::Create("Recorder")->AddComponent<LifeRecorder>();
    app.Frames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Send(e);
    // No frame runs between sending and checking, so the handler must pass focus changes on at
    // once.
    EXPECT_EQ(LifeRecorder::events, (std::vector<std::string>{"unfocus", "focus"}));
    EXPECT_TRUE(app.app().isFocused());
    // Closing doesn't end the application by itself: it drops the focus and sets a quit request,
    // which the owner of the loop acts on.
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    Send(e);
    EXPECT_FALSE(app.app().isFocused());
    EXPECT_TRUE(app.app().quitRequested());
    app.app().Shutdown();
    // Shutdown must not report the lost focus a second time: one unfocus from closing, then quit.
    EXPECT_EQ(LifeRecorder::events, (std::vector<std::string>{"unfocus", "focus", "unfocus", "quit"}));
}

TEST_F(WindowInput, AHeadlessRunThatTakesNoScreenshotNeverMakesAGlContext) {
    Object* cam = Object::Create("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    // The scene has a main camera and a mesh renderer, so the missing context can't be put down to
    // an empty scene.
    Object::Create("Box")->AddComponent<MeshRenderer>();
    app.Frames(30);
    EXPECT_FALSE(Render::GlContext::HasContext());
}

} // namespace
} // namespace Testing
