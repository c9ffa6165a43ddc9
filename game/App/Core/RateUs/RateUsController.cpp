/*
 * Offers a yes/no window after certain game events and, on yes, runs the in-app review flow. Init
 * loads the save, subscribes to the events and binds the two buttons. The end of the upgrade
 * tutorial and the collecting of one particular treasure open the window by name; yes closes it
 * and starts a coroutine that requests a review and then launches it. This class is separate from
 * Core::RateUs::Controller::RateUsController, which has windows of its own and works with the
 * RateUsData type registered here.
 */
#include "App/Core/RateUs/RateUsController.h"

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/RateUs/RateUsData.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/BigTreasure/Signals/BigTreasureSignals.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Treasure/TreasureData.h"
#include "Core/Upgrades/Signals/UpgradeSignals.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/ReviewSdk.h"
#include "engine/ui/Button.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"
#include "libs/windows/Runtime/IWindowsManager.h"

using Core::RateUs::RateUsController;
using Core::RateUs::RateUsWindow;

// The record the other controller fetches under the name "RateUsData" and casts to this type; a
// change of the type here would switch that flow off.
DIGSITE_TYPE(Core::RateUs::RateUsData, "Core.RateUs.RateUsData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_IsRated", &Core::RateUs::RateUsData::m_IsRated);
DIGSITE_TYPE(Core::RateUs::RateUsSave, "Core.RateUs.RateUsSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("isAfterTutorShow", &Core::RateUs::RateUsSave::isAfterTutorShow)
    .Field("isPianoShow", &Core::RateUs::RateUsSave::isPianoShow);
DIGSITE_TYPE(Core::RateUs::RateUsWindow, "Core.RateUs.RateUsWindow")
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>()
    .Field("YesButton", &RateUsWindow::YesButton)
    .Field("NoButton", &RateUsWindow::NoButton);
// FastWindow fills m_RateUsWindow under the same name that SafeOpen and SafeClose use, so the
// buttons bound in Init belong to the window the events open.
DIGSITE_TYPE(Core::RateUs::RateUsController, "Core.RateUs.RateUsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase,
                              App::Core::Investment::WindowService::ProxyWindowFeaturesController>(5000))
    .Field("m_WindowsManager", &RateUsController::m_WindowsManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &RateUsController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_EventManager", &RateUsController::m_EventManager, Tessel::Inject{})
    .Field("m_RateUsWindow", &RateUsController::m_RateUsWindow,
           App::Core::Investment::WindowService::FastWindow(RateUsController::RateUsWindowName));

namespace Core::RateUs {

using App::Core::Windows::Custom::WindowsExtensions;

// The signal source exists from construction on, before Init binds any button.
RateUsWindow::RateUsWindow()
    : m_SignalEvents(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void RateUsWindow::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void RateUsController::Init() {
    if (m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<RateUsSave>();
    }
    // The flag keeps a second Init from subscribing twice, which would handle each event two
    // times. Without an event manager it stays false, and a later Init can still subscribe.
    if (m_EventManager && !m_Subscribed) {
        m_EventManager->Subscribe<Core::Upgrades::OnUpgradeTutorialEnd>(this,
                                                                        [this] { OnUpgradeTutorialEnd(); });
        m_EventManager->Subscribe<Core::BigTreasure::Signals::OnCollectBigTreasure,
                                  Core::Treasure::Data::TreasureElementConfig>(
            this, [this](const Core::Treasure::Data::TreasureElementConfig& config) {
                OnCollectBigTreasure(config);
            });
        m_Subscribed = true;
    }
    if (auto* window = m_RateUsWindow.Get()) {
        // Pairs each button with its handler so that both are bound by the same steps; a missing
        // button is skipped and the other still works.
        for (auto& [button, action] : {std::pair{window->YesButton.Get(), &RateUsController::ShowRateUs},
                                       std::pair{window->NoButton.Get(), &RateUsController::CloseWindow}}) {
            if (button) {
                // Unlike the subscriptions, the buttons are bound anew on every Init, so the old
                // listener has to go first.
                button->onClick().RemoveAllListeners();
                // The member pointer is copied into the lambda because the list of pairs is a
                // temporary that no longer exists when a click comes.
                button->onClick().AddListener([this, action = action] { (this->*action)(); });
            }
        }
    }
}

void RateUsController::OnUpgradeTutorialEnd() {
    (void)WindowsExtensions::SafeOpen(m_WindowsManager, RateUsWindowName);
}

void RateUsController::OnCollectBigTreasure(const Core::Treasure::Data::TreasureElementConfig& config) {
    // The event arrives for other treasures as well; just this id opens the window.
    if (config.Id() == kTreasureId) {
        (void)WindowsExtensions::SafeOpen(m_WindowsManager, RateUsWindowName);
    }
}

void RateUsController::CloseWindow() {
    (void)WindowsExtensions::SafeClose(m_WindowsManager, RateUsWindowName);
}

void RateUsController::ShowRateUs() {
    // The window goes away first, so the review dialog does not appear on top of it.
    CloseWindow();
    StartCoroutine(OpenAndroidRateUs());
}

// Runs in two steps over several frames: the request fills info, and the launch uses it. An error
// in the first step ends the routine before the second.
Engine::Routine RateUsController::OpenAndroidRateUs() {
    auto& review = Engine::Services::ReviewSdk::Instance();
    // Shared with the request and held by the coroutine's frame, so it is still alive when the
    // launch reads it after the first wait.
    auto info = std::make_shared<Engine::Services::ReviewInfo>();
    auto request = review.RequestReviewFlow(info);
    // Named awaiters: g++ 12 destroys the temporaries of a co_await operand twice.
    Engine::WaitUntil requested([request] { return request->IsDone(); });
    // The wait's lambda holds its own copy of request and polls it until it is done; the error
    // text is read only after that.
    co_await requested;
    if (!request->Error().empty()) {
        Engine::Debug::LogError("[RateUsController] the review request failed: " + request->Error());
        co_return;
    }
    // Must not come before the request has finished without an error, since info is what that
    // request delivers.
    auto launch = review.LaunchReviewFlow(*info);
    Engine::WaitUntil launched([launch] { return launch->IsDone(); });
    co_await launched;
    // A failed launch is logged and nothing more; the window is not opened again.
    if (!launch->Error().empty()) {
        Engine::Debug::LogError("[RateUsController] the review launch failed: " + launch->Error());
    }
}

void RateUsController::OnDestroy() {
    // Both tests are needed: the flag tells whether there is something to remove, IsLive whether
    // the bus behind the raw pointer still exists.
    if (m_Subscribed && App::Core::EventBus::IsLive(m_EventManager)) {
        m_EventManager->UnSubscribe<Core::Upgrades::OnUpgradeTutorialEnd>(this);
        m_EventManager->UnSubscribe<Core::BigTreasure::Signals::OnCollectBigTreasure>(this);
    }
    // Cleared even when the bus is gone, as its subscriptions went with it.
    m_Subscribed = false;
    // Done apart from the bus, because the click lambdas capture this and the window may outlive
    // the controller.
    if (auto* window = m_RateUsWindow.Get()) {
        for (auto* button : {window->YesButton.Get(), window->NoButton.Get()}) {
            if (button) {
                button->onClick().RemoveAllListeners();
            }
        }
    }
}

} // namespace Core::RateUs
