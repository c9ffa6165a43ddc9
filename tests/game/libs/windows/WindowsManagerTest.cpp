/*
 * Drives a window manager frame by frame and compares the trace it leaves, whose lines pair a
 * frame number with a stack event, a window's new state or a request's result. A request starts a
 * transition or queues it behind the running one, so the tests alternate requests with app.Frames
 * or app.Seconds. The scenario table covers the order of events; the single tests after it cover
 * view visibility, animations that hang or are cut short, tween timing, failed registration and
 * removal by context. Restarting the trace sets its frame count to zero, so expected numbers count
 * from there.
 */
#include <sstream>

#include "WindowFixture.h"
#include "engine/tween/Tweens.h"
#include "libs/windows/Runtime/AnimationTransition.h"
#include "libs/windows/Runtime/WindowStates.h"

namespace {

using namespace Testing::Windows;
using Lines = std::vector<std::string>;

struct Scenario {
    const char* name;
    W::WindowAnimationInteraction mode;
    Lines windows;  // "A", or "A:remain", "A:nopop", "A:nolisten"
    Lines setup;    // requests before the trace starts
    Lines steps;    // traced requests; "frames N" advances
    Lines expected; // the trace
    Lines errors;   // error lines logged during the steps
};

class ScenarioTest : public WindowTest {
protected:
    // Registers the windows, plays the setup until it has settled and then empties trace and log,
    // so that both comparisons see the steps alone.
    void Run(const Scenario& s) {
        settings.WindowAnimationInteraction = s.mode;
        for (const std::string& entry : s.windows) {
            // Without a colon find gives npos, and substr(0, npos) is the whole entry: "B" has the
            // key "B" and no option, "A:remain" the key "A" and the option "remain".
            const std::string key = entry.substr(0, entry.find(':'));
            const std::string option =
                entry.find(':') == std::string::npos ? "" : entry.substr(entry.find(':') + 1);
            Window(key, [&](W::IWindowBuilder& b) {
                if (option == "remain") {
                    b.SetRemainVisibleWhenOverlaid(true);
                } else if (option == "nopop") {
                    b.SetPopIsAllowed(false);
                } else if (option == "nolisten") {
                    b.ListenToCloseButtonClick(false);
                }
            });
        }
        for (const std::string& step : s.setup) {
            Do(step);
            // Lets each setup request finish before the next. Opening over an open window takes
            // two frames in Wait mode, one to hide and one to open.
            app.Frames(3);
        }
        app.Frames(3);
        trace->Restart();
        app.log().Clear();
        for (const std::string& step : s.steps) {
            Do(step);
        }
        EXPECT_EQ(trace->lines, s.expected) << s.name;
        EXPECT_EQ(Errors(), s.errors) << s.name;
    }

    // Performs one step and notes its result after the call returns. What the manager does within
    // the call is therefore traced first: "f0 Push A 1", "f0 A:opening", then "f0 open A -> true".
    void Do(const std::string& step) {
        std::istringstream in(step);
        std::string verb, key;
        in >> verb >> key;
        bool result = false;
        if (verb == "frames") {
            // Returns without a note, as running frames is no request and has no result.
            app.Frames(std::stoi(key));
            return;
        }
        if (verb == "open") {
            result = Manager().Open(key);
        } else if (verb == "hidden") {
            result = Manager().AddHiddenWindow(key);
        } else if (verb == "close") {
            result = Manager().Close(key);
        } else if (verb == "pop") {
            result = Manager().PopWindow();
        } else if (verb == "closeall") {
            result = Manager().CloseAll();
        } else if (verb == "unregister") {
            result = Manager().Unregister(key);
        } else {
            ADD_FAILURE() << "unknown step " << step;
        }
        trace->Note(step + " -> " + (result ? "true" : "false"));
    }
};

constexpr auto Wait = W::WindowAnimationInteraction::Wait;
constexpr auto None = W::WindowAnimationInteraction::None;
constexpr auto Break = W::WindowAnimationInteraction::Break;
const std::string P = "[Window Manager]: ";

// In these scenarios a change lasts one frame. In Wait mode the Push or Pop event comes with the
// change that brings the new top, not with the request: popping B over A traces B:closing in f0,
// then "Pop A 1" and A:revealing in f1. With nothing to reveal the event comes at once, as "Pop -
// 0". Closing A under B gives "Pop - 1": the middle field is "-" although B is still on the stack.
TEST_F(ScenarioTest, RequestsGiveTheseStatesAndStackEventsInTheseFrames) {
    // The rows with two opens in one frame show what each mode does to the unfinished opening of
    // A. Wait lets it end in f1. None starts the hide over it, so A:opened is never traced. Break
    // completes it first, so A:opened and A:hidden both appear in f0.
    const Scenario scenarios[] = {
        {"open on an empty stack",
         Wait,
         {"A"},
         {},
         {"open A", "frames 2"},
         {"f0 Push A 1", "f0 A:opening", "f0 open A -> true", "f1 A:opened"},
         {}},
        {"open over an open window: hide first, then the event with the opening",
         Wait,
         {"A", "B"},
         {"open A"},
         {"open B", "frames 3"},
         {"f0 A:hiding", "f0 open B -> true", "f1 Push B 2", "f1 B:opening", "f1 A:hidden", "f2 B:opened"},
         {}},
        {"two opens in one frame run one after the other; the end state comes after the next start",
         Wait,
         {"A", "B"},
         {},
         {"open A", "open B", "frames 4"},
         {"f0 Push A 1", "f0 A:opening", "f0 open A -> true", "f0 open B -> true", "f1 A:hiding",
          "f1 A:opened", "f2 Push B 2", "f2 B:opening", "f2 A:hidden", "f3 B:opened"},
         {}},
        {"pop reveals the window below",
         Wait,
         {"A", "B"},
         {"open A", "open B"},
         {"pop", "frames 3"},
         {"f0 B:closing", "f0 pop -> true", "f1 Pop A 1", "f1 A:revealing", "f1 B:closed", "f2 A:opened"},
         {}},
        {"pop of the last window",
         Wait,
         {"A"},
         {"open A"},
         {"pop", "frames 2"},
         {"f0 Pop - 0", "f0 A:closing", "f0 pop -> true", "f1 A:closed"},
         {}},
        {"close of a window under the top",
         Wait,
         {"A", "B"},
         {"open A", "open B"},
         {"close A", "frames 2"},
         {"f0 Pop - 1", "f0 A:closing", "f0 close A -> true", "f1 A:closed"},
         {}},
        {"a window added hidden",
         Wait,
         {"A", "E"},
         {"open A"},
         {"hidden E", "frames 3"},
         {"f0 A:hiding", "f0 hidden E -> true", "f1 Push E 2", "f1 E:hiding", "f1 A:hidden", "f2 E:hidden"},
         {}},
        {"open of the top does nothing",
         Wait,
         {"A"},
         {"open A"},
         {"open A", "frames 2"},
         {"f0 open A -> false"},
         {}},
        {"a unique window lower in the stack moves to the top",
         Wait,
         {"A", "B", "E"},
         {"open A", "open B", "open E"},
         {"open A", "frames 3"},
         {"f0 E:hiding", "f0 open A -> true", "f1 Push A 3", "f1 A:opening", "f1 E:hidden", "f2 A:opened"},
         {}},
        {"a window that remains visible is neither hidden nor revealed; its events are still published",
         Wait,
         {"A:remain", "B"},
         {"open A"},
         {"open B", "frames 2", "pop", "frames 3"},
         {"f0 Push B 2", "f0 B:opening", "f0 open B -> true", "f1 B:opened", "f2 B:closing", "f2 pop -> true",
          "f3 Pop A 1", "f3 B:closed"},
         {}},
        {"a window that remains visible can't be opened twice",
         Wait,
         {"A:remain", "B"},
         {"open A", "open B"},
         {"open A"},
         {"f0 open A -> false"},
         {P + "Window with key A is already opened and visible in stack! It can't be opened second time!"}},
        {"close all: the top, then the still visible windows; hidden ones leave without a change",
         Wait,
         {"A", "B:remain", "E"},
         {"open A", "open B", "open E"},
         {"closeall", "frames 3"},
         {"f0 Pop - 0", "f0 E:closing", "f0 closeall -> true", "f1 B:closing", "f1 E:closed", "f2 B:closed"},
         {}},
        {"an unregistered window under the top: its reveal is dropped, only Close takes it out",
         Wait,
         {"A", "B"},
         {"open A", "open B"},
         {"unregister A", "pop", "frames 3", "pop", "close A", "frames 2"},
         {"f0 unregister A -> true", "f0 B:closing", "f0 pop -> true", "f1 B:closed", "f3 pop -> false",
          "f3 close A -> true"},
         {P + "Window with key A is not registered yet!", P + "Window 'A' is not registered yet!",
          P + "Window with key A is not registered yet!"}},
        {"a window that forbids popping",
         Wait,
         {"A:nopop"},
         {"open A"},
         {"pop", "close A", "frames 2"},
         {"f0 pop -> false", "f0 Pop - 0", "f0 A:closing", "f0 close A -> true", "f1 A:closed"},
         {P + "Window with key 'A' is not allowed to close via PopWindow function! You can change the value "
              "of this "
              "property when configuring WindowManager OR when you register this window."}},
        {"None mode: changes start at once and overlap",
         None,
         {"A", "B"},
         {},
         {"open A", "open B", "frames 2"},
         {"f0 Push A 1", "f0 A:opening", "f0 open A -> true", "f0 A:hiding", "f0 Push B 2", "f0 B:opening",
          "f0 open B -> true", "f1 A:hidden", "f1 B:opened"},
         {}},
        {"Break mode: a new change first completes the running one",
         Break,
         {"A", "B"},
         {},
         {"open A", "open B", "frames 2"},
         {"f0 Push A 1", "f0 A:opening", "f0 open A -> true", "f0 A:opened", "f0 A:hiding", "f0 A:hidden",
          "f0 Push B 2", "f0 B:opening", "f0 open B -> true", "f1 B:opened"},
         {}},
    };
    for (const Scenario& s : scenarios) {
        // A fresh manager and stack for each scenario.
        manager.reset();
        // The rows reuse the keys A, B and E, so the views kept under them from the row before are
        // dropped as well.
        views.clear();
        Run(s);
    }
}

// With both popping and the close button turned off, the open still succeeds and leaves exactly
// one error line.
TEST_F(WindowTest, WindowsWithoutAnyMeansToCloseAreReportedButOpened) {
    Window("A", [](W::IWindowBuilder& b) { b.SetPopIsAllowed(false).ListenToCloseButtonClick(false); });
    EXPECT_TRUE(Manager().Open("A"));
    EXPECT_EQ(Errors(),
              (Lines{"[Window Manager]: Well there is no default means to close the 'A' window! It is "
                     "recommended to enable window closing via pop function or via the close button!"}));
}

TEST_F(WindowTest, ViewsAreHiddenAtRegistrationAndShownOnlyWhileOpen) {
    auto a = Window("A");
    auto e = Window("E");
    // One call so far, with false: registration turned the view off. It goes on within Open,
    // before a frame has run.
    EXPECT_EQ(a->calls, (std::vector<bool>{false}));
    Manager().Open("A");
    EXPECT_TRUE(a->active);
    // Adding E hidden still covers A, so A is hidden as if E had been opened, and the pop further
    // down reveals it again.
    Manager().AddHiddenWindow("E");
    app.Frames(4);
    EXPECT_FALSE(a->active);
    // A window added hidden is never shown.
    EXPECT_TRUE(std::find(e->calls.begin(), e->calls.end(), true) == e->calls.end());
    Manager().PopWindow();
    app.Frames(4);
    EXPECT_TRUE(a->active);
    Manager().PopWindow();
    app.Frames(2);
    EXPECT_FALSE(a->active);
    EXPECT_EQ(Manager().WindowsInStackCount(), 0);
}

TEST_F(WindowTest, BackupTimerFinishesATransitionWhoseAnimationNeverEnds) {
    // Nothing here sets this animation's `finished` flag, so its transition can end through the
    // timer alone.
    auto never = std::make_shared<ManualAnimation>(0.5f);
    Window("A", [&](W::IWindowBuilder& b) { b.WithOpenAnimation(never); });
    Window("B");
    trace->Restart();
    Manager().Open("A");
    // Frames run at 60 a second, so 0.5 s is 30 frames: after 29 the opening must still be running
    // without a complaint, and the next one brings the forced end.
    app.Frames(29);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(trace->lines.back(), "f0 A:opening");
    app.Frames(1);
    EXPECT_EQ(Errors(),
              (Lines{"[Window Manager]: Animation transition for window 'A' from state 'opening' is not "
                     "completed by duration! Force break the animation to complete the transition!"}));
    EXPECT_EQ(trace->lines.back(), "f30 A:opened");

    // The queue goes on after a forced end; a queued change of the same window starts inside the break, so
    // the window goes from opening straight to hiding.
    auto stuck = std::make_shared<ManualAnimation>(0.25f);
    manager.reset();
    Window("C", [&](W::IWindowBuilder& b) { b.WithOpenAnimation(stuck); });
    Window("D");
    trace->Restart();
    app.log().Clear();
    Manager().Open("C");
    Manager().Open("D");
    // 15 frames until the timer of 0.25 s ends C's opening, one for hiding C and one for opening
    // D.
    app.Frames(17);
    EXPECT_EQ(trace->lines, (Lines{"f0 Push C 1", "f0 C:opening", "f15 C:hiding", "f16 Push D 2",
                                   "f16 D:opening", "f16 C:hidden", "f17 D:opened"}));
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(WindowTest, AQueuedCloseOfTheSameWindowStartsInsideABreakAndKeepsRunning) {
    // Ten seconds are far beyond the four frames run here, so no backup timer can end either
    // animation.
    auto opening = std::make_shared<ManualAnimation>(10.0f);
    auto closing = std::make_shared<ManualAnimation>(10.0f);
    auto view =
        Window("A", [&](W::IWindowBuilder& b) { b.WithOpenAnimation(opening).WithCloseAnimation(closing); });
    trace->Restart();
    Manager().Open("A");
    Manager().Close("A");
    auto transition = Manager().CurrentTransition();
    ASSERT_TRUE(transition);
    // The close is waiting in the queue, so the first break ends the opening and starts the
    // closing before it returns. The second goes to the same handle, taken during the opening, and
    // must leave the closing alone: the trace below has no A:closed until the test finishes that
    // animation itself.
    transition->BreakCurrentAnimation();
    transition->BreakCurrentAnimation();
    app.Frames(3);
    EXPECT_EQ(trace->lines, (Lines{"f0 Push A 1", "f0 A:opening", "f0 Pop - 0", "f0 A:closing"}));
    EXPECT_TRUE(view->active);
    *closing->finished = true;
    app.Frames(1);
    EXPECT_EQ(trace->lines.back(), "f4 A:closed");
    EXPECT_FALSE(view->active);
    // An end through BreakCurrentAnimation is not reported, unlike one forced by the timer.
    EXPECT_TRUE(Errors().empty());
}

// A move-and-fade animation like the game's: a tween of the length of its duration.
class TweenAnimation final : public W::Animations::IWindowAnimation {
public:
    explicit TweenAnimation(float duration) : m_Duration(duration) {}
    // The entity is ignored: the tween moves just the number in `progress`, and the tests depend
    // on how long it runs.
    void SetAnimatableEntity(std::shared_ptr<W::Animations::IAnimatableEntity>) override {}
    Engine::Routine Animate() override { return Play(m_Duration, progress); }
    [[nodiscard]] float Duration() const override { return m_Duration; }
    std::shared_ptr<float> progress = std::make_shared<float>(0);

private:
    // Static and with parameters by value, so the coroutine frame keeps its own duration and its
    // own share of `progress`. A suspended run does not need the animation object to be alive.
    static Engine::Routine Play(float duration, std::shared_ptr<float> progress) {
        auto tween =
            Engine::Tweens::FromTo<float>([progress](float v) { *progress = v; }, 0.0f, 1.0f, duration);
        // The wait also ends once the tween is no longer active; testing completion alone could
        // keep the routine waiting for a tween that was stopped early.
        Engine::WaitWhile playing([tween] { return tween.IsActive() && !tween.IsComplete(); });
        co_await playing;
    }
    float m_Duration;
};

// At 60 frames a second 0.3 s is 18 frames and 0.15 s is 9. A opens until f18 and hides until f27,
// then B opens until f45. The pop in f60 closes B until f69 and reveals A until f87; the one in
// f120 closes A until f129.
TEST_F(WindowTest, TweenedTransitionsEndBeforeTheirBackupTimersAndLogNothing) {
    for (const char* key : {"A", "B"}) {
        Window(key, [](W::IWindowBuilder& b) {
            b.WithOpenAnimation(std::make_shared<TweenAnimation>(0.3f))
                .WithCloseAnimation(std::make_shared<TweenAnimation>(0.15f))
                .WithRevealAnimation(std::make_shared<TweenAnimation>(0.3f))
                .WithHideAnimation(std::make_shared<TweenAnimation>(0.15f));
        });
    }
    trace->Restart();
    Manager().Open("A");
    Manager().Open("B");
    app.Seconds(1);
    Manager().PopWindow();
    app.Seconds(1);
    Manager().PopWindow();
    app.Seconds(1);
    // By the backup timer test, a timer of 0.3 s is due after 18 frames, the very frame in which
    // such a tween ends. The finished animation has to be noticed first, or an error would appear
    // here.
    EXPECT_TRUE(Errors().empty()) << (Errors().empty() ? "" : Errors().front());
    EXPECT_EQ(trace->lines, (Lines{"f0 Push A 1", "f0 A:opening", "f18 A:hiding", "f18 A:opened",
                                   "f27 Push B 2", "f27 B:opening", "f27 A:hidden", "f45 B:opened",
                                   "f60 B:closing", "f69 Pop A 1", "f69 A:revealing", "f69 B:closed",
                                   "f87 A:opened", "f120 Pop - 0", "f120 A:closing", "f129 A:closed"}));
}

TEST_F(WindowTest, RegistrationFailuresAreLoggedAndRegisterNothing) {
    Window("A");
    struct Case {
        const char* name;
        // Gives false when the row went as expected, so the rows that should succeed in part
        // return the negation of what they check.
        std::function<bool()> act;
        Lines errors;
    };
    // Even for a refused key Declare returns a builder whose calls can be chained without a null
    // check. The refusal shows in IsValid and in the null that Submit returns.
    auto invalidDeclare = [this](const std::string& key) {
        auto b = Manager().Declare(key);
        EXPECT_FALSE(b->IsValid());
        return b->SetPopIsAllowed(true).InCanvas(nullptr).Submit(
                   W::GraphicsHandle(std::make_shared<FakeGraphics>())) != nullptr;
    };
    const Case cases[] = {
        {"an empty key", [&] { return invalidDeclare(""); }, {P + "windowKey cannot be null or empty"}},
        {"a registered key",
         [&] { return invalidDeclare("A"); },
         {P + "Window with key A already registered!"}},
        {"open of an unregistered key",
         [&] { return Manager().Open("X"); },
         {P + "Window with key X is not registered yet!"}},
        {"a view that is none: not registered",
         [&] {
             // The checks run from left to right, and Open is reached only if nothing was returned
             // or registered. Its "not registered yet" line is the second error the row expects,
             // so it also proves that Open was called.
             auto wrapper = Manager().Declare("N")->Submit(W::GraphicsHandle());
             return wrapper != nullptr || Manager().HasWindow("N") || Manager().Open("N");
         },
         {P + "IWindowGraphics for 'N' is null!", P + "Window with key N is not registered yet!"}},
        {"a second submit gives the first handle",
         [&] {
             auto b = Manager().Declare("S");
             auto first = b->Submit(W::GraphicsHandle(std::make_shared<FakeGraphics>()));
             auto second = b->Submit(W::GraphicsHandle(std::make_shared<FakeGraphics>()));
             // The second view is dropped: both calls must give the same handle, and the window
             // stays registered.
             return first != second || !Manager().HasWindow("S");
         },
         {P + "Window 'S' already submitted!"}},
        {"remain visible needs unique",
         [&] {
             auto b = Manager().Declare("R");
             b->SetIsUniqueInStack(false).SetRemainVisibleWhenOverlaid(true);
             // The line above sets "remain visible" last, this one "not unique". Each chain ends
             // in the conflict and logs one error, so it is caught in either order.
             b->SetIsUniqueInStack(true).SetRemainVisibleWhenOverlaid(true).SetIsUniqueInStack(false);
             return false;
         },
         {P + "Window 'R' can't be not unique in stack and remain visible when overlaid at the same time!",
          P + "Window 'R' can't be not unique in stack and remain visible when overlaid at the same time!"}},
        {"a lazy view that can't be made",
         [&] {
             // The view is made on demand, so an empty handle goes unnoticed at registration. Open
             // still returns true and the window takes its place on the stack; the failure appears
             // in the log when its view and transition are needed.
             Manager().Declare("L")->LazySubmit([] { return W::GraphicsHandle(); });
             const bool opened = Manager().Open("L");
             app.Frames(2);
             return !opened || Manager().WindowsInStackCount() != 1;
         },
         {P + "Lazy initialization for window 'L' failed! Can't create window graphics for window!",
          P + "Instance of IWindowGraphics can't be null! Window key 'L'",
          P + "Can't execute animation transition for window L from state opening! Reason: Transition isn't "
              "valid.\nMove to next transition..."}},
    };
    for (const Case& c : cases) {
        // All rows share one manager and one log, so messages of the row before must go first.
        app.log().Clear();
        EXPECT_FALSE(c.act()) << c.name;
        EXPECT_EQ(Errors(), c.errors) << c.name;
    }
    EXPECT_FALSE(Manager().HasWindow("R"));
    // Declared but not submitted: not registered.
    auto pending = Manager().Declare("P");
    EXPECT_FALSE(Manager().HasWindow("P"));
    pending->Submit(W::GraphicsHandle(std::make_shared<FakeGraphics>()));
    EXPECT_TRUE(Manager().HasWindow("P"));
}

TEST_F(WindowTest, UnsubscribeAllInContextForgetsTheContextsWindowsSilently) {
    Window("Scene1");
    // Scene1 and Scene2 keep the default context, which is the scene's; this call takes Global out
    // of it.
    Window("Global", [](W::IWindowBuilder& b) { b.AtGlobalContext(); });
    Window("Scene2");
    Manager().Open("Scene1");
    Manager().Open("Global");
    app.Frames(4);
    trace->Restart();
    // Counts registered windows, not open ones: Scene2 was never opened, yet the result is 2.
    // Scene1 also leaves the stack, with no event and no change of state.
    EXPECT_EQ(Manager().UnsubscribeAllInContext<W::Context::SceneWindowContext>(), 2);
    EXPECT_FALSE(Manager().HasWindow("Scene1"));
    EXPECT_TRUE(Manager().HasWindow("Global"));
    EXPECT_EQ(stack->Keys(), (Lines{"Global"}));
    EXPECT_TRUE(trace->lines.empty());
    // A disposed window's view no longer reaches the manager.
    views["Scene1"]->signals->ProduceCloseSignal();
    EXPECT_EQ(Manager().WindowsInStackCount(), 1);
}

} // namespace
