/*
 * Checks how signals from a view and state changes of a window reach their observers, and how a
 * close signal ends in a closed window. The early tests feed signals through fake views and
 * compare the trace, where the order of lines and the frame numbers are part of the expectation.
 * The later ones build real buttons on a canvas and click them, so the same path runs from the
 * button to the window stack. Observers given through the settings must be in place before the
 * first Manager() call, because the manager is built then.
 */
#include <stdexcept>

#include "WindowFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/Common/EventProducer.h"
#include "libs/windows/Runtime/Common/WindowSignals.h"
#include "libs/windows/Runtime/Common/WindowsHelper.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"

namespace {

using namespace Testing::Windows;
using Lines = std::vector<std::string>;
using W::Common::Held;

// Notes every signal of every window in the trace, as the game's click sound does.
struct SignalNotes final : W::Common::IWindowSignalsObserver {
    explicit SignalNotes(Trace& t) : trace(&t) {}
    void OnSignalReceived(const std::string& windowKey, const std::string& signalKey) override {
        trace->Note("signal " + windowKey + " " + signalKey);
    }
    Trace* trace;
};

class SignalTest : public WindowTest {
protected:
    // `notes` and the inherited `trace` are already initialised when this body runs, and no
    // manager has been built yet.
    SignalTest() { settings.SignalsObservers.push_back(Held<W::Common::IWindowSignalsObserver>(notes)); }
    std::shared_ptr<SignalNotes> notes = std::make_shared<SignalNotes>(*trace);
};

TEST_F(SignalTest, CloseSignalReachesSignalObserversFirstAndThenClosesTheWindow) {
    auto a = Window("A");
    auto quiet = Window("Q", [](W::IWindowBuilder& b) { b.ListenToCloseButtonClick(false); });
    Manager().Open("A");
    app.Frames(2);
    // Drops the lines from opening and makes the current frame number 0, so the expected lines
    // start with "f0".
    trace->Restart();
    a->signals->ProduceSignal(std::string(W::Common::WindowSignals::Apply));
    a->signals->ProduceCloseSignal();
    // All four lines carry frame 0: the signals are handled inside the Produce calls. The observer
    // hears the close signal first, then the stack drops the window, then its state changes.
    // "closed" is missing because no frame has passed for the transition to end.
    EXPECT_EQ(trace->lines,
              (Lines{"f0 signal A apply_signal", "f0 signal A close_signal", "f0 Pop - 0", "f0 A:closing"}));

    // Without close-button listening, "close_signal" is just a signal: the window stays open.
    Manager().Open("Q");
    app.Frames(2);
    trace->Restart();
    quiet->signals->ProduceCloseSignal();
    app.Frames(2);
    EXPECT_EQ(trace->lines, (Lines{"f0 signal Q close_signal"}));
    EXPECT_EQ(Manager().Peek().TopWindowKey(), "Q");
}

TEST_F(SignalTest, SmartObserversMapSignalsAndStatesToActions) {
    std::vector<std::string> seen;
    // `AddExpected` accepts a key without an action. The close signal therefore passes silently,
    // while "apply_signal", named nowhere here, is logged as unknown.
    auto expected = W::Common::WindowsHelper::BuildSignalsObserver()
                        ->WithLogger(logger.get())
                        .Add("buy_signal", [&] { seen.push_back("buy"); })
                        .AddExpected("close_signal")
                        .Submit();
    // This one takes every signal whatever its key, so it also receives those the first observer
    // handled or complained about.
    auto universal = W::Common::WindowsHelper::BuildSignalsObserver()
                         ->WithLogger(logger.get())
                         .AddAndSubmit([&](const std::string& key) { seen.push_back("any " + key); });
    // Two actions are given for the same state, and both must run, in the order they were added.
    // No action is given for "closing", so LogErrorOnUnexpectedState reports it.
    auto states = W::Common::WindowsHelper::BuildStatesObserver()
                      ->WithLogger(logger.get())
                      .AddOnOpening([&] { seen.push_back("opening"); })
                      .AddOnOpened([&] { seen.push_back("opened"); })
                      .AddOnClosed([&] { seen.push_back("closed 1"); })
                      .AddOnClosed([&] { seen.push_back("closed 2"); })
                      .LogErrorOnUnexpectedState()
                      .Submit();
    auto a = Window("A", [&](W::IWindowBuilder& b) {
        // The clearing has to come first, or it would remove the two observers added after it as
        // well.
        b.ClearSignalsObservers()
            .AddSignalsObserver(expected)
            .AddSignalsObserver(universal)
            .AddStatementObserver(states);
    });
    Manager().Open("A");
    app.Frames(2);
    a->signals->ProduceSignal("buy_signal");
    a->signals->ProduceSignal("apply_signal");
    a->signals->ProduceCloseSignal();
    app.Frames(2);
    // "buy" stands before "any buy_signal" because observers of a window are told in the order
    // they were added.
    EXPECT_EQ(seen, (Lines{"opening", "opened", "buy", "any buy_signal", "any apply_signal",
                           "any close_signal", "closed 1", "closed 2"}));
    EXPECT_EQ(Errors(), (Lines{"[Window Manager]: Unknown signal: apply_signal",
                               "[Window Manager]: Unexpected state: closing for window: A"}));
    // ClearSignalsObservers dropped the settings' observer for this window only.
    for (const auto& line : trace->lines) {
        EXPECT_EQ(line.find("signal A"), std::string::npos) << line;
    }
}

struct OpenedNote final : W::Common::IWindowOpenCloseObserver {
    explicit OpenedNote(Trace& t) : trace(&t) {}
    void NotifyOnWindowOpened(const std::string& key) override { trace->Note("opened observer " + key); }
    void NotifyOnWindowClosed(const std::string& key) override { trace->Note("closed observer " + key); }
    Trace* trace;
};

TEST_F(SignalTest, OpenedAndClosedObserversHearAfterTheStatementObservers) {
    Window("A");
    auto wrapper = Manager().GetNode("A")->WindowWrapper;
    ASSERT_TRUE(wrapper);
    // The test keeps no pointer of its own to this observer, so the list's hold is what keeps it
    // alive until the closed note.
    wrapper->StateEvents().AttachOpenClose(std::make_shared<OpenedNote>(*trace));
    trace->Restart();
    EXPECT_TRUE(wrapper->Open());
    app.Frames(1);
    EXPECT_TRUE(wrapper->Close());
    app.Frames(1);
    // Within one frame the statement observer's line precedes the open or close note. Opening and
    // closing each need one frame to finish, so "opened" falls in frame 1 and "closed" in frame 2.
    EXPECT_EQ(trace->lines, (Lines{"f0 Push A 1", "f0 A:opening", "f1 A:opened", "f1 opened observer A",
                                   "f1 Pop - 0", "f1 A:closing", "f2 A:closed", "f2 closed observer A"}));
}

struct Counter final : W::Common::IWindowStatementObserver {
    void NotifyOnStateChanged(const std::string&, const std::string&) override {
        ++calls;
        // Removes itself from the list while that list is notifying it, which works only if the
        // producer does not walk the live list.
        if (detachSelf && producer) {
            producer->Detach(this);
        }
    }
    int calls = 0;
    bool detachSelf = false;
    W::Common::EventProducer<W::Common::IWindowStatementObserver>* producer = nullptr;
};

// Its life belongs to the scene object that carries it, not to a shared pointer, so the producer
// has to notice its destruction by itself.
class ComponentObserver final : public Engine::Component, public W::Common::IWindowStatementObserver {
public:
    void NotifyOnStateChanged(const std::string&, const std::string&) override { ++calls; }
    int calls = 0;
};

TEST_F(SignalTest, ObserverListsAreDuplicateFreeSnapshotsAndDropDestroyedObservers) {
    W::Common::EventProducer<W::Common::IWindowStatementObserver> producer;
    auto twice = std::make_shared<Counter>();
    auto leaver = std::make_shared<Counter>();
    leaver->detachSelf = true;
    leaver->producer = &producer;
    producer.Attach(twice);
    producer.Attach(twice);
    producer.Attach(leaver);
    Counter notAttached;
    // Detaching an observer that was never attached must change nothing.
    producer.Detach(&notAttached);
    Engine::Object* holder = Engine::Object::Create("Holder");
    auto* component = holder->AddComponent<ComponentObserver>();
    producer.Attach(component);
    // The three are `twice`, counted once, `leaver` and the component.
    EXPECT_EQ(producer.ObserversCount(), 3);
    auto notify = [&] { producer.NotifyAll([](auto& o) { o.NotifyOnStateChanged("A", "opening"); }); };
    notify();
    // Destroyed at once, without a frame, so the second round already meets a dead observer in the
    // list.
    Engine::DestroyImmediate(holder);
    notify();
    // Two rounds give two calls; an entry kept twice would have given four.
    EXPECT_EQ(twice->calls, 2);
    EXPECT_EQ(leaver->calls, 1);
    // The leaver removed itself in the first round and the component was dropped after its object
    // died, so only `twice` is left.
    EXPECT_EQ(producer.ObserversCount(), 1);
}

class SceneViewTest : public WindowTest {
protected:
    // A canvas with one window view: a panel with a close button and another button.
    Engine::Object* MakeView(const std::string& name) {
        // An existing canvas is reused, so several views in one test become siblings and paths
        // such as "Canvas/Shop/Apply" stay valid.
        Engine::Object* canvas = Engine::FindObjectByPath("Canvas");
        if (!canvas) {
            canvas = Engine::Object::Create("Canvas");
            Engine::UI::RectTransform::Ensure(*canvas);
            canvas->AddComponent<Engine::UI::Canvas>();
        }
        Engine::Object* view = Panel(name, canvas, {0, 0}, {1, 1}, {0, 0});
        // The children are made before the caller adds a view component, so that the component can
        // find its close button.
        Panel("CloseButton", view, {1, 1}, {1, 1}, {80, 80})->AddComponent<Engine::UI::Button>();
        Panel("Apply", view, {0.5f, 0}, {0.5f, 0}, {200, 80})->AddComponent<Engine::UI::Button>();
        return view;
    }
    static Engine::Object* Panel(const std::string& name, Engine::Object* parent, Engine::Vector2 min,
                                 Engine::Vector2 max, Engine::Vector2 size) {
        Engine::Object* o = Engine::Object::Create(name, parent);
        auto& rt = Engine::UI::RectTransform::Ensure(*o);
        rt.SetAnchors(min, max);
        rt.SetSizeDelta(size);
        o->AddComponent<Engine::UI::Image>();
        return o;
    }
};

TEST_F(SceneViewTest, ASimpleViewsCloseButtonClosesItsWindowWhenClicked) {
    Engine::Object* object = MakeView("Shop");
    auto* view = object->AddComponent<W::Components::SimpleWindowGraphics>();
    // Both children have a Button, but only the one named "CloseButton" is taken as a close
    // button.
    ASSERT_EQ(view->closeButtons().size(), 1u);
    EXPECT_EQ(view->closeButtons()[0]->gameObject().name(), "CloseButton");
    ASSERT_TRUE(Manager().Declare("Shop")->Submit(view));
    // Submitting hides the view; it becomes visible when its window opens.
    EXPECT_FALSE(object->activeSelf());
    Manager().Open("Shop");
    app.Frames(2);
    EXPECT_TRUE(object->activeInHierarchy());
    EXPECT_EQ(app.Command("click Canvas/Shop/Apply"), "");
    EXPECT_EQ(Manager().WindowsInStackCount(), 1);
    EXPECT_EQ(app.Command("click Canvas/Shop/CloseButton"), "");
    app.Frames(2);
    EXPECT_EQ(Manager().WindowsInStackCount(), 0);
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(SceneViewTest, ACustomViewWrapsAComponentWithItsSignalsAndCloseButton) {
    Engine::Object* object = MakeView("Offer");
    auto* button = object->transform().Find("CloseButton")->gameObject().GetComponent<Engine::UI::Button>();
    auto producer = std::make_shared<W::Common::SignalEventsProducer>();
    // The close button is the wrapped component itself, so a press on it goes out as the close
    // signal through the producer supplied here.
    auto graphics = W::Common::WindowsHelper::BuildWindowGraphics(*button)
                        ->WithSignalsProducer([producer](Engine::UI::Button&) { return producer; })
                        .WithCloseButton([](Engine::UI::Button& b) { return &b; })
                        .Submit();
    ASSERT_TRUE(Manager().Declare("Offer")->Submit(graphics));
    Manager().Open("Offer");
    app.Frames(2);
    EXPECT_TRUE(object->transform().Find("CloseButton")->gameObject().activeSelf());
    button->Press();
    app.Frames(2);
    EXPECT_EQ(Manager().WindowsInStackCount(), 0);
    // The cast selects the constructor that takes an object; a null one is refused on
    // construction, not later when a window is opened.
    EXPECT_THROW(W::Components::CustomWindowGraphics(static_cast<Engine::Object*>(nullptr)),
                 std::invalid_argument);
}

TEST_F(SceneViewTest, ViewsDestroyedWithTheirSceneAreSkippedWhenTheStackUnwinds) {
    for (const char* key : {"A", "B"}) {
        auto* view = MakeView(key)->AddComponent<W::Components::SimpleWindowGraphics>();
        Manager().Declare(key)->Submit(view);
        Manager().Open(key);
        // Lets each window finish opening before the next one goes on top, leaving the stack with
        // A below and B above.
        app.Frames(3);
    }
    // A scene change destroys the views; the windows stay registered and on the stack.
    app.LoadScene("Next", R"({"objects":[]})");
    app.Frames(1);
    trace->Restart();
    app.log().Clear();
    // The pop succeeds even though the view is gone, since the stack works on the registered
    // windows and not on their views.
    EXPECT_TRUE(Manager().PopWindow());
    app.Frames(3);
    EXPECT_TRUE(Manager().PopWindow());
    app.Frames(3);
    EXPECT_EQ(Manager().WindowsInStackCount(), 0);
    // The stack events still go out; the dead views get no state.
    EXPECT_EQ(trace->lines, (Lines{"f0 Pop A 1", "f3 Pop - 0"}));
    const Lines errors = Errors();
    // All six errors are counted, but only the first three are compared by text. They begin with
    // B, which was on top, before A is named.
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "[Window Manager]: Instance of IWindowGraphics can't be null! Window key 'B'");
    EXPECT_EQ(errors[1],
              "[Window Manager]: Can't execute animation transition for window B from state closing! "
              "Reason: Transition isn't valid.\nMove to next transition...");
    EXPECT_EQ(errors[2], "[Window Manager]: Instance of IWindowGraphics can't be null! Window key 'A'");
}

} // namespace
