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
#include "Core/Tutorial/Custom/TutorialWindows.h"
#include "Core/Tutorial/TutorialController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Core::Tutorial::Custom::TargetsTutorialController;
using Core::Tutorial::Custom::TicketToRideTutorialController;

DIGSITE_TYPE(Core::Tutorial::Custom::TicketToRideTutorialController,
             "Core.Tutorial.Custom.TicketToRideTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000008))
    .Field("m_TutorialController", &TicketToRideTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_UIController", &TicketToRideTutorialController::m_UIController, Tessel::Inject{})
    .Field("m_MainCanvas", &TicketToRideTutorialController::m_MainCanvas, Tessel::Inject{})
    .Field("m_EventManager", &TicketToRideTutorialController::m_EventManager, Tessel::Inject{});
DIGSITE_TYPE(Core::Tutorial::Custom::TargetsTutorialController, "Core.Tutorial.Custom.TargetsTutorialController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100000009))
    .Field("m_TutorialController", &TargetsTutorialController::m_TutorialController, Tessel::Inject{})
    .Field("m_UIController", &TargetsTutorialController::m_UIController, Tessel::Inject{})
    .Field("m_MainCanvas", &TargetsTutorialController::m_MainCanvas, Tessel::Inject{})
    .Field("m_EventManager", &TargetsTutorialController::m_EventManager, Tessel::Inject{});

namespace Core::Tutorial::Custom {

namespace {
using Core::Tech::Const::TutorialStep;

Engine::Transform* SafeAreaOf(App::Core::Canvases::External::MainCanvas* canvas) {
    auto* safe = canvas ? canvas->SafeArea() : nullptr;
    auto* rect = safe ? safe->Self() : nullptr;
    return rect ? &rect->gameObject().transform() : nullptr;
}

// The step's window, hidden, with its close action; none (logged) when the template can't be had.
template <typename TWindow, typename TAction>
TWindow* MakeWindow(Core::Tech::UI::UIController* factory, App::Core::Canvases::External::MainCanvas* canvas,
                    TAction action) {
    TWindow* window = factory ? factory->Create<TWindow>(SafeAreaOf(canvas)) : nullptr;
    if (!window) {
        Engine::Debug::LogError("[Tutorial] " + Core::Tech::UI::UIController::AddressOf(typeid(TWindow)) +
                                " could not be made");
        return nullptr;
    }
    window->Hide();
    window->SetAction(std::move(action));
    return window;
}
} // namespace

Korvex::OperationStatus TicketToRideTutorialController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void TicketToRideTutorialController::Init() {
    const auto* tutorial = m_TutorialController.Get();
    if (!tutorial || tutorial->IsCompleted(TutorialStep::TicketToRide)) {
        return;
    }
    m_Window = MakeWindow<TicketToRideTutorialWindow>(m_UIController.Get(), m_MainCanvas.Get(),
                                                      [this] { OnClose(); });
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<App::Core::Currency::External::OnTicketCurrencyValueChange, int64_t>(
            this, [this](const int64_t&) {
                const auto* t = m_TutorialController.Get();
                if (auto* window = m_Window.Get(); window && t && !t->IsCompleted(TutorialStep::TicketToRide)) {
                    window->Show();
                }
            });
    }
}

void TicketToRideTutorialController::OnClose() {
    if (auto* window = m_Window.Get()) {
        window->Hide();
    }
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Complete(TutorialStep::TicketToRide);
    }
}

void TicketToRideTutorialController::OnDestroy() {
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<App::Core::Currency::External::OnTicketCurrencyValueChange>(this);
    }
}

Korvex::OperationStatus TargetsTutorialController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void TargetsTutorialController::Init() {
    const auto* tutorial = m_TutorialController.Get();
    if (!tutorial || tutorial->IsCompleted(TutorialStep::Target)) {
        return;
    }
    m_Window = MakeWindow<TargetTutorialWindow>(m_UIController.Get(), m_MainCanvas.Get(), [this] { OnClose(); });
    if (tutorial->IsCompleted(TutorialStep::Dig)) {
        ShowIfOpen();
    } else if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<OnDigTutorialComplete>(this, [this] { ShowIfOpen(); });
    }
}

void TargetsTutorialController::ShowIfOpen() {
    const auto* tutorial = m_TutorialController.Get();
    if (auto* window = m_Window.Get(); window && tutorial && !tutorial->IsCompleted(TutorialStep::Target)) {
        window->Show();
    }
}

void TargetsTutorialController::OnClose() {
    if (auto* window = m_Window.Get()) {
        window->Hide();
    }
    if (auto* tutorial = m_TutorialController.Get()) {
        tutorial->Complete(TutorialStep::Target);
    }
}

void TargetsTutorialController::OnDestroy() {
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<OnDigTutorialComplete>(this);
    }
}

} // namespace Core::Tutorial::Custom
