/*
 * Describes the example components to the reflection system, then sets up their windows. Apart
 * from the controller at the end, which works by window key, an Initialize follows one path: check
 * the manager and the view, prepare the view, build observers or animations, declare a window
 * under a key, submit its graphics, store the returned handle in m_Window and call WireOpenButton.
 * View buttons speak through signal strings, so a key given to Configure must be the same text an
 * observer registers. Observers handed to a window are also stored in m_Keep, so the component
 * holds its own share of them.
 */
#include "App/Core/WindowExample/Examples.h"

#include <map>

#include "App/Core/AudioService/AudioService.h"
#include "App/Core/WindowExample/ExampleAnimations.h"
#include "App/Core/WindowExample/ExampleObservers.h"
#include "App/Core/WindowExample/ExampleViews.h"
#include "App/Core/Windows/Examples/Runtime/Animations/MoveAndFadeWindowAnimation.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/GenericWindowGraphicsBuilder.h"
#include "libs/windows/Runtime/Common/SmartObserverBuilders.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowGraphicsConfigurator.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowWrapper.h"

namespace C = App::Core::Windows::Examples::Runtime::Components;

// The base has no MonoController marker, unlike the concrete examples. They take the injected
// manager and the open button from here through Base, so neither field is registered again below.
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::WindowExampleBase,
             "App.Core.Windows.Examples.Runtime.Components.WindowExampleBase")
    .Module("WindowExamples")
    .Field("m_WindowsManager", &C::WindowExampleBase::m_WindowsManager, Tessel::Inject{})
    .Field("m_OpenButton", &C::WindowExampleBase::m_OpenButton);
// InitMethod finds its target by string: it must equal the name given to Method on the last line.
// Renaming the C++ function alone leaves both strings as they are.
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::SingleWindowUsageExample,
             "App.Core.Windows.Examples.Runtime.Components.SingleWindowUsageExample")
    .Module("WindowExamples")
    .Base<C::WindowExampleBase>()
    // Several in one scene: each bean is named after its object.
    .Marker(Tessel::MonoController().NameBySceneObject(true).InitMethod("Initialize"))
    .Field("m_WindowTemplate", &C::SingleWindowUsageExample::m_WindowTemplate)
    .Field("m_OpenButtonLabel", &C::SingleWindowUsageExample::m_OpenButtonLabel)
    .Field("m_IsListenToCloseButtonClick", &C::SingleWindowUsageExample::m_IsListenToCloseButtonClick)
    .Field("m_IsPopAllowed", &C::SingleWindowUsageExample::m_IsPopAllowed)
    .Field("m_IsUniqueInStack", &C::SingleWindowUsageExample::m_IsUniqueInStack)
    .Field("m_IsRemainVisibleWhenOverlaid", &C::SingleWindowUsageExample::m_IsRemainVisibleWhenOverlaid)
    .Field("m_IsForegroundOnOpen", &C::SingleWindowUsageExample::m_IsForegroundOnOpen)
    .Field("m_IsLazySubmit", &C::SingleWindowUsageExample::m_IsLazySubmit)
    .Method("Initialize", &C::SingleWindowUsageExample::Initialize);
// The three strings registered here end up in the view's texts and in the click handler.
// Initialize copies them, so a later change to a field does not reach the window.
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::ConfigureWindowOnOpenExample,
             "App.Core.Windows.Examples.Runtime.Components.ConfigureWindowOnOpenExample")
    .Module("WindowExamples")
    .Base<C::WindowExampleBase>()
    .Marker(Tessel::MonoController().InitMethod("Initialize"))
    .Field("m_View", &C::ConfigureWindowOnOpenExample::m_View)
    .Field("m_Title", &C::ConfigureWindowOnOpenExample::m_Title)
    .Field("m_ButtonText", &C::ConfigureWindowOnOpenExample::m_ButtonText)
    .Field("m_OtherWindowKey", &C::ConfigureWindowOnOpenExample::m_OtherWindowKey)
    .Method("Initialize", &C::ConfigureWindowOnOpenExample::Initialize);
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::FullSizeWindowRegExample,
             "App.Core.Windows.Examples.Runtime.Components.FullSizeWindowRegExample")
    .Module("WindowExamples")
    .Base<C::WindowExampleBase>()
    .Marker(Tessel::MonoController().InitMethod("Initialize"))
    .Field("m_View", &C::FullSizeWindowRegExample::m_View)
    .Field("m_NextWindowKey", &C::FullSizeWindowRegExample::m_NextWindowKey)
    .Method("Initialize", &C::FullSizeWindowRegExample::Initialize);
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::SignalsAndStateObserverExample,
             "App.Core.Windows.Examples.Runtime.Components.SignalsAndStateObserverExample")
    .Module("WindowExamples")
    .Base<C::WindowExampleBase>()
    .Marker(Tessel::MonoController().InitMethod("Initialize"))
    .Field("m_View", &C::SignalsAndStateObserverExample::m_View)
    .Method("Initialize", &C::SignalsAndStateObserverExample::Initialize);
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::WindowWithCustomAnimationsExample,
             "App.Core.Windows.Examples.Runtime.Components.WindowWithCustomAnimationsExample")
    .Module("WindowExamples")
    .Base<C::WindowExampleBase>()
    .Marker(Tessel::MonoController().InitMethod("Initialize"))
    .Field("m_View", &C::WindowWithCustomAnimationsExample::m_View)
    .Method("Initialize", &C::WindowWithCustomAnimationsExample::Initialize);
// The component itself is registered in the global context, matching the AtGlobalContext call with
// which its Initialize declares the window.
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::MyWindowFlowExampleWizard,
             "App.Core.Windows.Examples.Runtime.Components.MyWindowFlowExampleWizard")
    .Module("WindowExamples")
    .Base<C::WindowExampleBase>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>().InitMethod("Initialize"))
    .Field("m_View", &C::MyWindowFlowExampleWizard::m_View)
    .Method("Initialize", &C::MyWindowFlowExampleWizard::Initialize);
// m_OpenButton and m_WindowsManager come from the base registration; the handle m_Window is left
// unset by this example.
DIGSITE_TYPE(App::Core::Windows::Examples::Runtime::Components::OpenAnyWindowExampleController,
             "App.Core.Windows.Examples.Runtime.Components.OpenAnyWindowExampleController")
    .Module("WindowExamples")
    .Base<C::WindowExampleBase>()
    .Marker(Tessel::MonoController().InitMethod("Initialize"))
    .Field("m_WindowKey", &C::OpenAnyWindowExampleController::m_WindowKey)
    .Field("m_PopButton", &C::OpenAnyWindowExampleController::m_PopButton)
    .Field("m_PopAllButton", &C::OpenAnyWindowExampleController::m_PopAllButton)
    .Field("m_CloseAllButton", &C::OpenAnyWindowExampleController::m_CloseAllButton)
    .Method("Initialize", &C::OpenAnyWindowExampleController::Initialize);

namespace App::Core::Windows::Examples::Runtime::Components {

namespace W = App::Core::Windows::Runtime;
using Other::ExampleSpecialComponentConfig;

namespace {
// Callers name T explicitly, as in Hold<IWindowStatementObserver>(states). The shared_ptr to the
// concrete class then converts to one of the interface, sharing the same ownership count, before
// Held receives it.
template <typename T> W::Common::Held<T> Hold(const std::shared_ptr<T>& p) {
    return W::Common::Held<T>(p);
}
// Here the concrete type is deduced and the conversion to the observer interface happens inside,
// so call sites stay short. The converted pointer still shares ownership with the caller's.
template <typename Observer>
W::Common::Held<W::Common::IWindowSignalsObserver> Signals(std::shared_ptr<Observer> p) {
    return W::Common::Held<W::Common::IWindowSignalsObserver>(
        std::shared_ptr<W::Common::IWindowSignalsObserver>(p));
}
} // namespace

// The handle is tested at click time and not at wiring time: if no window came back from Submit, a
// click does nothing. A missing button is skipped without an error, and the window stays
// registered under its key.
void WindowExampleBase::WireOpenButton() {
    if (auto* button = m_OpenButton.Get()) {
        // The listener captures this, so the connection is stored in a member and its lifetime is
        // bound to the component's.
        m_Connections.push_back(button->onClick().AddListener([this] {
            if (m_Window) {
                (void)m_Window->Open();
            }
        }));
    }
}

// Makes one window per component from a shared template, with the serialized flags passed to the
// builder. The object's place among its siblings gives the window its key, position, name and
// button label.
void SingleWindowUsageExample::Initialize() {
    auto* original = m_WindowTemplate.Get();
    // Leaving here means that nothing is declared and the button is not wired.
    if (!m_WindowsManager || !original) {
        Engine::Debug::LogError("[SingleWindowUsageExample] no window manager or window template");
        return;
    }
    // The index separates components under one parent: sibling 2 declares
    // "customizable_window_example2". Reordering the siblings before initialization therefore
    // changes which object owns which key.
    const int index = gameObject().transform().GetSiblingIndex();
    const std::string key = "customizable_window_example" + std::to_string(index);
    // A lazy window is made at its first opening: the template is held through a handle until then.
    auto make = [templateRef = m_WindowTemplate, index]() -> W::GraphicsHandle {
        // Resolved again at call time and not taken from the outer pointer, because a lazy call
        // can come long after Initialize, when the template may be gone. In that case an empty
        // handle is returned.
        Engine::Object* original = templateRef.Get();
        if (!original) {
            return {};
        }
        // The clone gets the template's parent, so the local position set below is measured in the
        // same space as the template's own.
        Engine::Object* clone = Engine::Instantiate(*original, original->parent());
        // Spreads the clones diagonally, the same amount on x, y and z: index 0 gives -1.0, index
        // 2 gives 0.7 - 1.0 = -0.3, and index 3 gives 0.05. Without it they would lie exactly on
        // top of each other.
        const float shift = 0.35f * static_cast<float>(index) - 1.0f;
        clone->transform().SetLocalPosition(original->transform().localPosition() +
                                            Engine::Vector3(shift, shift, shift));
        clone->SetName(Engine::Format("Simple Window {0}", index));
        return W::GraphicsHandle(clone->GetComponent<W::Components::SimpleWindowGraphics>());
    };
    // The builder is kept in a variable because the final call depends on m_IsLazySubmit.
    auto builder = m_WindowsManager->Declare(key);
    // Staying visible when overlaid forces uniqueness: with m_IsUniqueInStack false and
    // m_IsRemainVisibleWhenOverlaid true, the window is still declared unique in the stack. The
    // other flags go through unchanged.
    builder->ListenToCloseButtonClick(m_IsListenToCloseButtonClick)
        .SetPopIsAllowed(m_IsPopAllowed)
        .SetIsUniqueInStack(m_IsUniqueInStack || m_IsRemainVisibleWhenOverlaid)
        .SetRemainVisibleWhenOverlaid(m_IsRemainVisibleWhenOverlaid)
        .SetInForegroundOnOpen(m_IsForegroundOnOpen);
    // The lazy branch hands over the function itself, uncalled. The other branch calls make() at
    // once, so the clone exists before Submit runs.
    m_Window = m_IsLazySubmit ? builder->LazySubmit(make) : builder->Submit(make());
    if (auto* label = m_OpenButtonLabel.Get()) {
        label->SetText("Open " + std::to_string(index));
    }
    // Moves the button down by 0.5 per index so that buttons starting at one place form a column:
    // index 3 lowers it by 1.5. The offset is added to the current position, so running Initialize
    // twice would move it twice.
    if (auto* button = m_OpenButton.Get()) {
        auto& t = button->gameObject().transform();
        t.SetLocalPosition(t.localPosition() - Engine::Vector3(0, 0.5f * static_cast<float>(index), 0));
    }
    WireOpenButton();
}

namespace {
// Retitles the view on every opening with how often it has been shown.
class ShownTimesConfigurator final : public W::IWindowGraphicsConfigurator {
public:
    // Takes its own copy of the title. The count is built onto this unchanged text at each call,
    // so earlier counts do not pile up in the caption.
    ShownTimesConfigurator(Engine::Ref<Other::ExampleSpecialComponent> view, std::string title)
        : m_View(std::move(view)), m_Title(std::move(title)) {}
    // Counts before looking at the view, so the number grows even when the view is gone. With the
    // default title the first call shows "Configurable Window shown '1' times". The graphics
    // argument is not needed, since the view is held by reference.
    void Configure(W::Common::IWindowGraphics&) override {
        ++m_Shown;
        if (auto* view = m_View.Get()) {
            view->SetTitle(Engine::Format("{0} shown '{1}' times", m_Title, m_Shown));
        }
    }

private:
    Engine::Ref<Other::ExampleSpecialComponent> m_View;
    std::string m_Title;
    int m_Shown = 0;
};
} // namespace

// Shows two things together: a configurator that runs before opening, and a button that swaps this
// window for another one.
void ConfigureWindowOnOpenExample::Initialize() {
    auto* view = m_View.Get();
    if (!m_WindowsManager || !view) {
        Engine::Debug::LogError("[ConfigureWindowOnOpenExample] no window manager or view");
        return;
    }
    const std::string key = "configure_example_window";
    // With the default button text the description names the 'Next' button. The last value is the
    // signal that a click produces, and the observer below listens for exactly that string.
    view->Configure(ExampleSpecialComponentConfig{
        m_Title, m_ButtonText,
        "This window is a example special component.\nClick by the '" + m_ButtonText +
            "' button to open window with key '" + m_OtherWindowKey + "'.",
        "configure_button_click"});
    // The handler captures the manager pointer and copies of both keys, not this, so it reads no
    // field of the component when it runs.
    auto* manager = m_WindowsManager;
    const std::string other = m_OtherWindowKey;
    // The other window is opened first and this one closed second. Both results are ignored, so
    // this window is closed even if the other could not be opened.
    auto observer = W::Common::SmartSignalObserverBuilder()
                        .Add("configure_button_click",
                             [manager, other, key] {
                                 (void)manager->Open(other);
                                 (void)manager->Close(key);
                             })
                        .Submit();
    // The count lives in this object. It starts at zero with each Initialize and is not saved
    // anywhere.
    auto configurator = std::make_shared<ShownTimesConfigurator>(m_View, m_Title);
    // The vector of shared_ptr<void> can hold unrelated types and still destroys each through its
    // real type. Assigning it drops whatever was kept before.
    m_Keep = {observer, configurator};
    m_Window = m_WindowsManager->Declare(key)
                   ->WithPreOpenConfigurator(Hold<W::IWindowGraphicsConfigurator>(configurator))
                   .AddSignalsObserver(Signals(observer))
                   .Submit(W::GraphicsHandle(view));
    WireOpenButton();
}

// Registers a fading window whose button opens a further one. The handler does not close this
// window, so it is declared to remain visible beneath the next, with uniqueness set alongside as
// in the first example.
void FullSizeWindowRegExample::Initialize() {
    auto* view = m_View.Get();
    if (!m_WindowsManager || !view) {
        Engine::Debug::LogError("[FullSizeWindowRegExample] no window manager or view");
        return;
    }
    view->Configure({"Full Size Window", "Open Next", "This is a full size window", "open_next_window"});
    auto* manager = m_WindowsManager;
    const std::string next = m_NextWindowKey;
    // The next key is copied at this point and looked up in the manager at the click, so that
    // window may be registered after this one.
    auto observer = W::Common::SmartSignalObserverBuilder()
                        .Add("open_next_window", [manager, next] { (void)manager->Open(next); })
                        .Submit();
    m_Keep = {observer};
    m_Window = m_WindowsManager->Declare("full_size_window")
                   ->SetIsUniqueInStack(true)
                   .SetRemainVisibleWhenOverlaid(true)
                   .WithOpenAnimation(Animations::FadeAnimationHelper::GetFadeInAnimation(0.25f))
                   .WithCloseAnimation(Animations::FadeAnimationHelper::GetFadeOutAnimation(0.25f))
                   .AddSignalsObserver(Signals(observer))
                   .Submit(W::GraphicsHandle(view));
    WireOpenButton();
}

// Ties sounds to a window in two ways: one observer reacts to the signals of its buttons, the
// other to the states the window passes through.
void SignalsAndStateObserverExample::Initialize() {
    auto* view = m_View.Get();
    if (!m_WindowsManager || !view) {
        Engine::Debug::LogError("[SignalsAndStateObserverExample] no window manager or view");
        return;
    }
    // The third value of each entry is the signal key. It has to reappear in the click map below,
    // as "apply_signal" does with "apply_button_click", for that button to find its own sound.
    view->Configure("Signals and States", {{Engine::Color(1, 0, 0, 1), "Error", "error_signal"},
                                           {Engine::Color(0, 1, 0, 1), "Apply", "apply_signal"},
                                           {Engine::Color(0, 0, 1, 1), "Next", "next_signal"},
                                           {Engine::Color(1, 1, 0, 1), "Back", "back_signal"}});
    // One audio service is created here and shared by both observers.
    auto audio = std::make_shared<::Core::AudioService::AudioService>();
    auto clicks = std::make_shared<Observers::SignalToSoundObserver>(
        audio,
        std::map<std::string, std::string>{{"error_signal", "error"},
                                           {"apply_signal", "apply_button_click"},
                                           {"next_signal", "Wind_close"},
                                           {"back_signal", "Wind_open"}},
        "simple_button_click");
    // Opening and revealing share a sound, and so do closing and hiding, so an overlaid window
    // that comes back sounds like a newly opened one. "opened" has a separate entry; "hidden" and
    // "closed" have none.
    auto states = std::make_shared<Observers::StateToSoundObserver>(
        audio, std::map<std::string, std::string>{{"opening", "window_open_2"},
                                                  {"revealing", "window_open_2"},
                                                  {"opened", "window_opened"},
                                                  {"closing", "window_close_2"},
                                                  {"hiding", "window_close_2"}});
    m_Keep = {audio, clicks, states};
    // The clear calls stand before the add calls: in the reverse order they would remove the two
    // observers meant for this window.
    m_Window = m_WindowsManager->Declare("inter_and_state_observer_example")
                   ->ClearSignalsObservers()
                   .ClearStatementObservers()
                   .AddSignalsObserver(Signals(clicks))
                   .AddStatementObserver(Hold<W::Common::IWindowStatementObserver>(states))
                   .Submit(W::GraphicsHandle(view));
    WireOpenButton();
}

// Gives the four transitions different animations. Opening and closing frame the window's stay in
// the stack, while hide and reveal run when another window covers it and when it returns.
void WindowWithCustomAnimationsExample::Initialize() {
    auto* view = m_View.Get();
    if (!m_WindowsManager || !view) {
        Engine::Debug::LogError("[WindowWithCustomAnimationsExample] no window manager or view");
        return;
    }
    view->Configure(
        {"Animated Window", "Close", "This window is a custom animation example.", "close_signal"});
    // The opening settings are filled in a shared config object: a distance of 200 along (0, 1),
    // taking 0.3 seconds with OutQuad easing.
    auto open = std::make_shared<Animations::MoveAndFadeWindowAnimationConfig>();
    open->Distance = 200;
    open->Direction = Engine::Vector2(0, 1);
    open->Duration = 0.3f;
    open->Ease = Engine::Ease::OutQuad;
    // Hide and reveal are a pair: hiding turns from 0 to 360 degrees while scaling from 1 to 0,
    // and revealing scales from 0 back to 1. Changing one end value calls for changing its
    // partner, or the window would jump in size.
    m_Window = m_WindowsManager->Declare("with_custom_animations_window")
                   ->WithOpenAnimation(std::make_shared<Animations::MoveAndFadeWindowAnimation>(open))
                   .WithCloseAnimation(
                       std::make_shared<Animations::FadeWindowAnimation>(0.3f, Engine::Ease::Linear, 1, 0))
                   .WithRevealAnimation(
                       std::make_shared<Animations::ScaleWindowAnimation>(0.5f, Engine::Ease::OutBack, 0, 1))
                   .WithHideAnimation(std::make_shared<Animations::RotateAndScaleWindowAnimation>(
                       0.25f, Engine::Ease::Linear, 0, 360, 1, 0))
                   .Submit(W::GraphicsHandle(view));
    WireOpenButton();
}

// Goes through the larger part of the builder's options, with a view that is a plain component and
// with observers attached both before and after Submit.
void MyWindowFlowExampleWizard::Initialize() {
    auto* view = m_View.Get();
    if (!m_WindowsManager || !view) {
        Engine::Debug::LogError("[MyWindowFlowExampleWizard] no window manager or view");
        return;
    }
    if (auto* text = view->m_Text.Get()) {
        text->SetText("Some custom data");
    }
    // "close_signal" is listed as expected without a handler, while the other three write to the
    // log. These strings have to match what the view's buttons produce.
    auto smart = W::Common::SmartSignalObserverBuilder()
                     .AddExpected("close_signal")
                     .Add("apply_signal", [] { Engine::Debug::Log("apply manual"); })
                     .Add("reject_signal", [] { Engine::Debug::Log("reject manual"); })
                     .Add("info_signal", [] { Engine::Debug::Log("info manual"); })
                     .Submit();
    // Receives the address of m_IsBlocked, not its value, so it sees later changes. The component
    // must therefore outlive the use of this observer.
    auto catchAll = std::make_shared<Observers::InternalSignalObservation>(&m_IsBlocked);
    // The flag starts false, turns true once the window is opened, remains true when it is hidden,
    // and returns to false as closing starts. Nothing here changes it on revealing.
    auto states = W::Common::SmartStateObserverBuilder()
                      .AddOnOpened([this] { m_IsBlocked = true; })
                      .AddOnHidden([this] { m_IsBlocked = true; })
                      .AddOnClosing([this] { m_IsBlocked = false; })
                      .Submit();
    // Wraps the plain component as window graphics and takes its signals from the producer the
    // component already owns. The wrapper is a separate shared object, so it is kept in m_Keep
    // with the observers.
    auto graphics = W::Common::GenericWindowGraphicsBuilder<Other::MyWindowComponentExample>(*view)
                        .WithSignalsProducer([](Other::MyWindowComponentExample& v) { return v.Signals(); })
                        .Submit();
    auto externalSignals = std::make_shared<Observers::ExternalSignalsObserver>();
    auto externalStates = std::make_shared<Observers::ExternalStatementObserver>();
    m_Keep = {smart, catchAll, states, graphics, externalSignals, externalStates};
    m_Window = m_WindowsManager->Declare("unique_window_qualifier")
                   ->AtGlobalContext()
                   .ClearSignalsObservers()
                   .ClearStatementObservers()
                   .SetPopIsAllowed(false)
                   .ListenToCloseButtonClick(false)
                   .SetInForegroundOnOpen(true)
                   .SetIsUniqueInStack(true)
                   .SetRemainVisibleWhenOverlaid(true)
                   .WithOpenAnimation(Animations::FadeAnimationHelper::GetFadeInAnimation(0.25f))
                   .WithRevealAnimation(Animations::FadeAnimationHelper::GetFadeInAnimation(0.25f))
                   .WithCloseAnimation(Animations::FadeAnimationHelper::GetFadeOutAnimation(0.15f))
                   .WithHideAnimation(Animations::FadeAnimationHelper::GetFadeOutAnimation(0.15f))
                   .AddSignalsObserver(Signals(smart))
                   .AddSignalsObserver(Signals(catchAll))
                   .AddStatementObserver(Hold<W::Common::IWindowStatementObserver>(states))
                   .Submit(W::GraphicsHandle(graphics));
    // These two observers are attached through the finished window's handle and so need a non-null
    // result from Submit. The builder's clear calls ran earlier and do not touch them.
    if (m_Window) {
        m_Window->SignalsEvents().Attach(Signals(externalSignals));
        m_Window->StateEvents().Attach(Hold<W::Common::IWindowStatementObserver>(externalStates));
    }
    WireOpenButton();
}

// Drives windows registered elsewhere, by key and through the stack, so there is no Submit here
// and WireOpenButton is not used.
void OpenAnyWindowExampleController::Initialize() {
    auto* manager = m_WindowsManager;
    if (!manager) {
        Engine::Debug::LogError("[OpenAnyWindowExampleController] no window manager");
        return;
    }
    // A button left unassigned is skipped, so a scene can supply a subset of the four. The actions
    // capture the manager and not this.
    auto wire = [this](const Engine::Ref<Engine::UI::Button>& button, std::function<void()> action) {
        if (auto* b = button.Get()) {
            m_Connections.push_back(b->onClick().AddListener(std::move(action)));
        }
    };
    // The key is copied now, but the manager looks it up at each click, so the target may be
    // registered later.
    const std::string key = m_WindowKey;
    wire(m_OpenButton, [manager, key] { (void)manager->Open(key); });
    wire(m_PopButton, [manager] { (void)manager->PopWindow(); });
    wire(m_PopAllButton, [manager] {
        // The count is read once, before the first pop: three windows mean three attempts. A loop
        // that waited for the count to reach zero would not end if a window refused to pop.
        for (int32_t n = manager->WindowsInStackCount(); n > 0; --n) {
            (void)manager->PopWindow();
        }
    });
    wire(m_CloseAllButton, [manager] { (void)manager->CloseAll(); });
}

} // namespace App::Core::Windows::Examples::Runtime::Components
