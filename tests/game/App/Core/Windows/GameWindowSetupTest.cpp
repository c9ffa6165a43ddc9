// The game's window set-up: the move-and-fade transitions, the sound requests and the manager's settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Core/Windows/Examples/Runtime/Animations/MoveAndFadeWindowAnimation.h"
#include "App/Core/Windows/MainConfigurator.h"
#include "HeadlessApp.h"
#include "Common/Data/DateHelper/IDateConverter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/Animations/SceneObjectAnimatableEntity.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"

namespace {

namespace A = App::Core::Windows::Examples::Runtime::Animations;
namespace W = App::Core::Windows::Runtime;

// Has no behaviour of its own; the tests need a component on the view to run their coroutines.
class Host final : public Engine::Component {};

// The easing the expected positions are worked out with: at half the time it gives 1 - 0.5 * 0.5 =
// 0.75.
float OutQuad(float x) { return 1 - (1 - x) * (1 - x); }

// Wraps a routine to make its end visible. Both parameters are taken by value, so they live in the
// coroutine's own frame; the shared flag stays valid even if the test's copy goes first.
Engine::Routine Track(Engine::Routine inner, std::shared_ptr<bool> done) {
    co_await std::move(inner);
    *done = true;
}

// One view with a canvas group, placed away from the origin, so that an animation which returned
// to zero instead of to the view's own place would be caught.
class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() {
        app.LoadScene("Anim", R"({"objects":[{"name":"View","components":[
            {"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":10,"y":300}}},
            {"type":"Engine.UI.CanvasGroup"}]}]})");
        app.Frames(1);
        view = app.Find("View");
        entity = std::make_shared<W::Animations::SceneObjectAnimatableEntity>(*view);
        host = view->AddComponent<Host>();
    }
    Engine::Vector3 Position() const { return view->transform().localPosition(); }
    float Alpha() const { return view->GetComponent<Engine::UI::CanvasGroup>()->alpha(); }
    // Starts the animation and returns the number of frames until the routine ended.
    std::unique_ptr<A::MoveAndFadeWindowAnimation> Make(std::shared_ptr<A::MoveAndFadeWindowAnimationConfig> c) {
        // Builds the animation and attaches the shared view to it without starting it; the caller
        // runs Animate on the host.
        auto animation = std::make_unique<A::MoveAndFadeWindowAnimation>(std::move(c));
        animation->SetAnimatableEntity(entity);
        return animation;
    }

    Testing::HeadlessApp app;
    Engine::Object* view = nullptr;
    Host* host = nullptr;
    std::shared_ptr<W::Animations::IAnimatableEntity> entity;
};

TEST_F(AnimationTest, TheFourConfigsMatchTheirTable) {
    struct Case {
        const char* name;
        std::shared_ptr<A::MoveAndFadeWindowAnimationConfig> config;
        float distance, dy, duration;
        bool invert;
        float from, to;
    };
    // The resting place minus direction times distance is the far end. Without invert the view
    // travels from there to its place, with invert from its place to there. Open starts at -200
    // and reveal at +200, while close ends at -100 and hide at +100. The alpha runs from the first
    // to the second of the last two numbers.
    const Case cases[] = {
        {"open", A::MoveAndFadeWindowAnimationHelper::GetOpenAnimationConfig(), 200, 1, 0.3f, false, 0, 1},
        {"close", A::MoveAndFadeWindowAnimationHelper::GetCloseAnimationConfig(), 100, 1, 0.15f, true, 1, 0},
        {"reveal", A::MoveAndFadeWindowAnimationHelper::GetRevealAnimationConfig(), 200, -1, 0.3f, false, 0, 1},
        {"hide", A::MoveAndFadeWindowAnimationHelper::GetHideAnimationConfig(), 100, -1, 0.15f, true, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.config->Distance, c.distance) << c.name;
        EXPECT_EQ(c.config->Direction, Engine::Vector2(0, c.dy)) << c.name;
        EXPECT_FLOAT_EQ(c.config->Duration, c.duration) << c.name;
        EXPECT_EQ(c.config->Ease, Engine::Ease::OutQuad) << c.name;
        EXPECT_EQ(c.config->Invert, c.invert) << c.name;
        EXPECT_EQ(c.config->AlphaFrom, c.from) << c.name;
        EXPECT_EQ(c.config->AlphaTo, c.to) << c.name;
    }
}

TEST_F(AnimationTest, OpeningRisesFromBelowWhileItFadesIn) {
    const Engine::Vector3 rest = Position();
    auto animation = Make(A::MoveAndFadeWindowAnimationHelper::GetOpenAnimationConfig());
    EXPECT_FLOAT_EQ(animation->Duration(), 0.3f);
    auto done = std::make_shared<bool>(false);
    // StartCoroutine runs the routine up to its first wait at once, so the starting pose can be
    // checked before a frame has passed.
    host->StartCoroutine(Track(animation->Animate(), done));
    // t = 0: 200 below its place, transparent.
    EXPECT_NEAR(Position().y, rest.y - 200, 1e-3);
    EXPECT_NEAR(Position().x, rest.x, 1e-3);
    EXPECT_NEAR(Alpha(), 0, 1e-4);
    app.Seconds(0.15);
    // Half the time, out-quad: three quarters of the way.
    EXPECT_NEAR(Position().y, rest.y - 200 + 200 * OutQuad(0.5f), 0.5);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 1.0f);
    // 0.15 + 0.06 = 0.21 seconds, which is 0.7 of 0.3. The extra 1e-4 pushes past the mark in
    // spite of rounding.
    app.Seconds(0.06 + 1e-4);
    EXPECT_NEAR(Alpha(), 1, 1e-4) << "the fade takes 0.7 of the movement";
    // The fade is over but the movement is not: at 0.7 of the time the easing gives 0.91, so 18
    // units are still missing.
    EXPECT_LT(Position().y, rest.y);
    app.Seconds(0.09 + 1e-4);
    EXPECT_NEAR(Position().y, rest.y, 1e-3);
    // The movement has ended, but the wrapping routine still has to resume and set the flag, so it
    // gets two more frames.
    app.Frames(2);
    EXPECT_TRUE(*done);
}

// Runs three animations one after another on the same view. An end offset of 0 singles out reveal,
// which comes to rest in its place and is therefore checked at its start instead.
TEST_F(AnimationTest, ClosingAndHidingMoveAwayFromThePlace) {
    struct Case {
        const char* name;
        std::shared_ptr<A::MoveAndFadeWindowAnimationConfig> config;
        float endOffset;
    };
    const Case cases[] = {{"close", A::MoveAndFadeWindowAnimationHelper::GetCloseAnimationConfig(), -100},
                          {"hide", A::MoveAndFadeWindowAnimationHelper::GetHideAnimationConfig(), 100},
                          {"reveal", A::MoveAndFadeWindowAnimationHelper::GetRevealAnimationConfig(), 0}};
    const Engine::Vector3 rest = Position();
    for (const Case& c : cases) {
        auto animation = Make(c.config);
        host->StartCoroutine(animation->Animate());
        if (c.endOffset == 0) {
            EXPECT_NEAR(Position().y, rest.y + 200, 1e-3) << "reveal starts above";
        } else {
            EXPECT_NEAR(Position().y, rest.y, 1e-3) << c.name;
            EXPECT_NEAR(Alpha(), 1, 1e-4) << c.name;
        }
        // The extra 0.05 seconds carries the run past its end, so that the final pose is read and
        // not the last step before it.
        app.Seconds(c.config->Duration + 0.05);
        EXPECT_NEAR(Position().y, rest.y + c.endOffset, 1e-3) << c.name;
        EXPECT_NEAR(Alpha(), c.config->AlphaTo, 1e-4) << c.name;
        // Puts the view back in its place by hand; close and hide leave it 100 units away, and the
        // next case expects to begin at rest.
        animation->SetDefaults();
        EXPECT_NEAR(Position().y, rest.y, 1e-3) << c.name;
    }
}

// Alternates opening and closing while the view is disturbed in between. A run that took its
// starting point from the current pose would end 37 units off in x and 12 in y.
TEST_F(AnimationTest, EachRunStartsFromTheRecordedDefaultsSoNothingDrifts) {
    const Engine::Vector3 rest = Position();
    auto open = Make(A::MoveAndFadeWindowAnimationHelper::GetOpenAnimationConfig());
    auto close = Make(A::MoveAndFadeWindowAnimationHelper::GetCloseAnimationConfig());
    for (int round = 0; round < 3; ++round) {
        host->StartCoroutine(open->Animate());
        // 0.4 and 0.3 seconds are longer than the 0.3 and 0.15 that the two runs take, so neither
        // is still moving when the next begins.
        app.Seconds(0.4);
        EXPECT_NEAR(Position().y, rest.y, 1e-3) << round;
        host->StartCoroutine(close->Animate());
        app.Seconds(0.3);
        EXPECT_NEAR(Position().y, rest.y - 100, 1e-3) << round;
        // The game moves the view and makes it transparent in between.
        view->transform().SetLocalPosition(rest + Engine::Vector3(37, -12, 0));
        Engine::UI::CanvasGroup* group = view->GetComponent<Engine::UI::CanvasGroup>();
        // The opening must set its own starting alpha too; the last check wants 1 after the view
        // was left at 0.25.
        group->SetAlpha(0.25f);
    }
    host->StartCoroutine(open->Animate());
    app.Seconds(0.4);
    EXPECT_NEAR(Position().x, rest.x, 1e-3);
    EXPECT_NEAR(Position().y, rest.y, 1e-3);
    EXPECT_NEAR(Alpha(), 1, 1e-4);
}

} // namespace

// The anonymous namespace is closed for this line and opened again after it. Host is still found,
// as names in an anonymous namespace are visible in the rest of the same file.
DIGSITE_TYPE(Host, "Tests.GameWindows.Host").Module("Tests");

namespace {

// Two windows on the game's manager, made as the game makes them; the log shows the sound requests.
class GameManagerTest : public ::testing::Test {
protected:
    GameManagerTest() {
        app.LoadScene("Windows", R"({"objects":[{"name":"Popups","components":[{"type":"Engine.UI.RectTransform"}],
          "children":[
            {"name":"A","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.CanvasGroup"},
               {"type":"App.Core.Windows.Runtime.Components.SimpleWindowGraphics"}],
             "children":[{"name":"CloseButton","components":[{"type":"Engine.UI.RectTransform"},
               {"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}]}]},
            {"name":"B","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.CanvasGroup"},
               {"type":"App.Core.Windows.Runtime.Components.SimpleWindowGraphics"}]}]}]})");
        app.Frames(1);
        // The manager is handed over with its ownership. It is declared after the configurator and
        // the app, so it is destroyed before them.
        manager = configurator.GetWindowsManager();
        // The objects are named after their window keys, so one string serves for both. Failures
        // are reported with EXPECT because the ASSERT macros cannot be used in a constructor.
        for (const char* key : {"A", "B"}) {
            auto* view = app.Find(std::string("Popups/") + key)->GetComponent<W::Components::SimpleWindowGraphics>();
            EXPECT_NE(manager->Declare(key)->Submit(W::GraphicsHandle(view)), nullptr);
        }
        app.log().Clear();
    }
    // Sound requests are recognised by their log lines. rfind with position 0 can only match at
    // the very start, so a text with "play " further in is not counted.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& m : app.log().Messages()) {
            if (m.message.rfind("play ", 0) == 0) {
                out.push_back(m.message);
            }
        }
        return out;
    }

    Testing::HeadlessApp app;
    Core::MainConfigurator configurator;
    std::unique_ptr<W::IWindowsManager> manager;
};

TEST_F(GameManagerTest, TheConfiguratorHandsOutOneManagerAndTheOtherBeans) {
    ASSERT_NE(manager, nullptr);
    // The constructor has already taken the manager, so a second request finds nothing left to
    // give.
    EXPECT_EQ(configurator.GetWindowsManager(), nullptr) << "the manager is handed out once";
    EXPECT_NE(configurator.GetLogger(), nullptr);
    EXPECT_NE(configurator.GetDateConverter(), nullptr);
}

TEST_F(GameManagerTest, TransitionsAndSignalsAskForTheirSounds) {
    ASSERT_TRUE(manager->Open("A"));
    app.Seconds(0.5);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play Wind_open"}));
    ASSERT_TRUE(manager->Open("B"));
    app.Seconds(0.5);
    // The hidden window's sound comes before the new one's.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"play Wind_open", "play Wind_close", "play Wind_open"}));
    // A second Open of the lower window brings it to the top instead of stacking it twice.
    ASSERT_TRUE(manager->Open("A"));
    app.Seconds(1);
    // Still two windows: A was moved up from below B, and a second entry would have made three.
    EXPECT_EQ(manager->WindowsInStackCount(), 2);
    EXPECT_EQ(manager->Peek().TopWindowKey(), "A");
    // Drops the sounds so far, so that the indexes below count from the button press.
    app.log().Clear();
    app.Find("Popups/A/CloseButton")->GetComponent<Engine::UI::Button>()->Press();
    app.Seconds(1);
    // At least two, not exactly two, since B returns to view once A has closed and may ask for a
    // sound of its own. The assertion also guards the two indexes.
    ASSERT_GE(Sounds().size(), 2u);
    EXPECT_EQ(Sounds()[0], "play Click_Button");
    EXPECT_EQ(Sounds()[1], "play Wind_close");
    EXPECT_EQ(manager->WindowsInStackCount(), 1);
    // B is the last window left, and the manager's settings allow even that one to be popped.
    EXPECT_TRUE(manager->PopWindow()) << "popping is allowed";
    app.Seconds(1);
    EXPECT_EQ(manager->WindowsInStackCount(), 0);
}

// Closing leaves a window 100 units below its place. If the next opening took that as the place to
// return to, the window would sink by 100 with every round.
TEST_F(GameManagerTest, AWindowReturnsToItsPlaceAfterOpenCloseOpen) {
    Engine::Object* a = app.Find("Popups/A");
    const Engine::Vector3 rest = a->transform().localPosition();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(manager->Open("A"));
        // Half a second covers both the opening of 0.3 seconds and the closing of 0.15, so the
        // pose is read when the view is still.
        app.Seconds(0.5);
        EXPECT_NEAR(a->transform().localPosition().y, rest.y, 1e-3);
        ASSERT_TRUE(manager->Close("A"));
        app.Seconds(0.5);
    }
    ASSERT_TRUE(manager->Open("A"));
    app.Seconds(0.5);
    EXPECT_NEAR(a->transform().localPosition().y, rest.y, 1e-3);
    // The alpha is checked as well, because the closing before it faded the window to 0.
    EXPECT_NEAR(a->GetComponent<Engine::UI::CanvasGroup>()->alpha(), 1, 1e-4);
}

} // namespace
