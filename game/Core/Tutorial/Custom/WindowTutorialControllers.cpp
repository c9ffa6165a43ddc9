/*
 * Drives the two steps that each show a small window and complete when it is closed. Each Init
 * calls Start, which makes the window hidden and wires its button to OnClose, and then picks the
 * moment to show it: a ticket change for one step, the end of the digging step for the other.
 * ShowIfOpen asks the record again each time, so a step completed in the meantime shows nothing.
 * TutorialController::Init must have run first, or completed steps would look open.
 */
#include "Core/Tutorial/Custom/WindowTutorialControllers.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Tech/Const/Constants.h"
#include "Core/Tech/UI/UIController.h"
#include "Core/Tutorial/Custom/TutorialSignals.h"
#include "Core/Tutorial/TutorialController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Custom::TargetsTutorialController;
using Core::Tutorial::Custom::TicketToRideTutorialController;
using Core::Tutorial::Custom::WindowTutorialController;

// The injected fields are registered once on the shared base, while the stage markers belong to
// the two final types.
DIGSITE_TYPE(Core::Tutorial::Custom::WindowTutorialController,
             "Core.Tutorial.Custom.WindowTutorialController")
    .Field("m_TutorialController", &WindowTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_UIController", &WindowTutorialController::m_UIController, Tessel::Inject{})
    .Field("m_MainCanvas", &WindowTutorialController::m_MainCanvas, Tessel::Inject{})
    .Field("m_EventManager", &WindowTutorialController::m_EventManager, Tessel::Inject{});
DIGSITE_TYPE(Core::Tutorial::Custom::TicketToRideTutorialController,
             "Core.Tutorial.Custom.TicketToRideTutorialController")
    .Base<WindowTutorialController>()
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000008));
DIGSITE_TYPE(Core::Tutorial::Custom::TargetsTutorialController,
             "Core.Tutorial.Custom.TargetsTutorialController")
    .Base<WindowTutorialController>()
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000009));

namespace Core::Tutorial::Custom {

namespace {
using Core::Tech::Const::TutorialStep;

// Follows the chain from canvas to safe area to transform; a missing link gives null, and Start
// passes that on to Create as the parent.
Engine::Transform* SafeAreaOf(App::Core::Canvases::External::MainCanvas* canvas) {
    auto* safe = canvas ? canvas->SafeArea() : nullptr;
    auto* rect = safe ? safe->Self() : nullptr;
    return rect ? &rect->gameObject().transform() : nullptr;
}
} // namespace

// Without a tutorial controller the answer is false, so no window is made or shown when its
// closing could not be recorded.
bool WindowTutorialController::IsOpen() const {
    const auto* tutorial = m_TutorialController.Get();
    return tutorial && !tutorial->IsCompleted(m_Step);
}

// The template is defined in this source file, so it can be instantiated only here; a window step
// placed in another file could not link against it.
template <typename TWindow> bool WindowTutorialController::Start() {
    if (!IsOpen()) {
        return false;
    }
    auto* factory = m_UIController.Get();
    TWindow* window = factory ? factory->Create<TWindow>(SafeAreaOf(m_MainCanvas.Get())) : nullptr;
    if (window) {
        // Hidden straight away, because the window must wait for the moment chosen by the derived
        // Init.
        window->Hide();
        window->SetAction([this] { OnClose(); });
    } else {
        Engine::Debug::LogError("[Tutorial] " + Core::Tech::UI::UIController::AddressOf(typeid(TWindow)) +
                                " could not be made");
    }
    // When creation failed this reference is empty, yet Start still returns true, since the result
    // tells whether the step is open and not whether a window exists. ShowIfOpen and OnClose both
    // check the reference.
    m_Window = Engine::Ref<TutorialWindowBase>(window);
    return true;
}

void WindowTutorialController::ShowIfOpen() {
    if (auto* window = m_Window.Get(); window && IsOpen()) {
        window->Show();
    }
}

// Completing the step also makes IsOpen false, so a later ticket change does not bring the window
// back even though the subscription lasts until OnDestroy.
void WindowTutorialController::OnClose() {
    if (auto* window = m_Window.Get()) {
        window->Hide();
    }
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Complete(m_Step);
    }
}

TicketToRideTutorialController::TicketToRideTutorialController()
    : WindowTutorialController(TutorialStep::TicketToRide) {}

void TicketToRideTutorialController::Init() {
    if (!Start<TicketToRideTutorialWindow>()) {
        return;
    }
    // The flag keeps a repeated Init from subscribing twice. The new amount is ignored, because
    // the change itself is the cue to show the window.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<App::Core::Currency::External::OnTicketCurrencyValueChange, int64_t>(
            this, [this](const int64_t&) { ShowIfOpen(); });
    }
}

void TicketToRideTutorialController::OnDestroy() {
    // The callback captures this, so the subscription must go before the component does. IsLive is
    // asked before the raw bus pointer is used, and the flag skips the call when Init never
    // subscribed.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<App::Core::Currency::External::OnTicketCurrencyValueChange>(this);
    }
}

TargetsTutorialController::TargetsTutorialController() : WindowTutorialController(TutorialStep::Target) {}

void TargetsTutorialController::Init() {
    if (!Start<TargetTutorialWindow>()) {
        return;
    }
    // Start returned true only because the tutorial controller was found, so it is used here
    // without a check. If digging was completed earlier, for example in a previous session, its
    // signal will not come again and the window has to be shown at once.
    if (m_TutorialController->IsCompleted(TutorialStep::Dig)) {
        ShowIfOpen();
    } else if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<OnDigTutorialComplete>(this, [this] { ShowIfOpen(); });
    }
}

void TargetsTutorialController::OnDestroy() {
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<OnDigTutorialComplete>(this);
    }
}

} // namespace Core::Tutorial::Custom
