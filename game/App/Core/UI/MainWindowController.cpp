/*
 * Creates the two halves of the core scene's HUD and serves as the single way to their sub-views.
 * Init finds the parents on the main canvas, instantiates both templates, hides the hint, writes
 * the first gold amount and then subscribes to later changes. From there the event manager drives
 * UpdateMoneyView until OnDestroy unsubscribes. The getters walk the references afresh on each
 * call and return null at the first missing link, so they can be called before Init.
 */
#include "App/Core/UI/MainWindowController.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Canvases/UnsafeOverlayArea.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/ui/RectTransform.h"

DIGSITE_TYPE(Core::UI::MainWindowController, "Core.UI.MainWindowController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(-1000000))
    .Field("m_EventManager", &Core::UI::MainWindowController::m_EventManager, Tessel::Inject{})
    .Field("m_MainCanvas", &Core::UI::MainWindowController::m_MainCanvas, Tessel::Inject{})
    .Field("m_AssetLoaderController", &Core::UI::MainWindowController::m_AssetLoaderController,
           Tessel::Inject{})
    .Field("m_GoldCurrencyController", &Core::UI::MainWindowController::m_GoldCurrencyController,
           Tessel::Inject{});

namespace Core::UI {

namespace {
// Lets a missing rectangle through as null, so Init can treat both areas alike.
Engine::Transform* TransformOf(Engine::UI::RectTransform* rect) {
    return rect ? &rect->gameObject().transform() : nullptr;
}
} // namespace

MainWindowController::MainWindowController()
    : m_WindowKey("UI/MainWindow"), m_WindowUnsafeKey("UI/MainWindow/Unsafe") {}

void MainWindowController::Init() {
    auto* canvas = m_MainCanvas.Get();
    // Each parent stays null when the canvas or its area is missing, and the templates are then
    // instantiated with a null parent.
    Engine::Transform* safe = nullptr;
    Engine::Transform* unsafe = nullptr;
    if (canvas) {
        auto* safeArea = canvas->SafeArea();
        safe = TransformOf(safeArea ? safeArea->Self() : nullptr);
        auto* overlay = canvas->UnsafeOverlayArea();
        unsafe = TransformOf(overlay ? overlay->Self() : nullptr);
    }
    if (m_AssetLoaderController) {
        m_MainWindow = m_AssetLoaderController->InstantiateSync<Core::UI::MainWindow>(m_WindowKey, safe);
        m_MainWindowUnsafe =
            m_AssetLoaderController->InstantiateSync<Core::UI::MainWindowUnsafe>(m_WindowUnsafeKey, unsafe);
    }
    if (auto* main = m_MainWindow.Get()) {
        main->gameObject().SetActive(true);
    }
    if (auto* full = m_MainWindowUnsafe.Get()) {
        full->gameObject().SetActive(true);
    }
    auto* main = m_MainWindow.Get();
    // One missing half is enough for the error line. Init still goes on, since the steps below
    // check for null themselves.
    if (!main || !m_MainWindowUnsafe) {
        Engine::Debug::LogError("[MainWindowController] the HUD could not be made; it stays off");
    }
    // The hint starts hidden whatever state the template gives it, and appears with the first
    // HintUI::Show.
    if (auto* hint = main ? main->Hint.Get() : nullptr) {
        hint->Hide();
    }
    // The first amount is read directly, since the subscription below only brings later ones.
    // Without a gold controller the label starts at "0$".
    auto* gold = m_GoldCurrencyController.Get();
    UpdateMoneyView(gold ? gold->GetValue() : 0);
    // The flag keeps a repeated Init from subscribing twice, and tells OnDestroy whether there is
    // a subscription to remove.
    if (m_EventManager && !m_Subscribed) {
        m_EventManager->Subscribe<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(
            this, [this](const int64_t& value) { UpdateMoneyView(value); });
        m_Subscribed = true;
    }
}

// Runs from Init and on each currency signal. 1500 becomes "1500$" and -20 becomes "-20$"; with no
// main view or gold slot the amount is dropped, as nothing here stores it.
void MainWindowController::UpdateMoneyView(int64_t value) {
    auto* main = m_MainWindow.Get();
    auto* currencies = main ? main->Currencies.Get() : nullptr;
    if (auto* soft = currencies ? currencies->Soft.Get() : nullptr) {
        soft->SetCount(std::to_string(value) + "$");
    }
}

void MainWindowController::OnDestroy() {
    // IsLive is asked first because m_EventManager is a raw pointer, which cannot tell whether the
    // bus still exists. The listener captures this, so it must not stay subscribed after the
    // component is gone.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_EventManager->UnSubscribe<App::Core::Currency::External::OnCurrencyValueChange>(this);
        m_Subscribed = false;
    }
}

// Callers do better to ask again than to keep the pointer, as it does not follow the view's
// destruction the way the Ref does.
Core::UI::MainWindow* MainWindowController::MainWindow() const {
    return m_MainWindow.Get();
}

Core::UI::MainWindowUnsafe* MainWindowController::MainWindowUnsafe() const {
    return m_MainWindowUnsafe.Get();
}

Core::GameNotification::External::GameNotificationView*
MainWindowController::GetMainNotificationView() const {
    auto* main = m_MainWindow.Get();
    return main ? main->GameNotificationView.Get() : nullptr;
}

Core::Health::HealthView* MainWindowController::GetHealthView() const {
    auto* main = m_MainWindow.Get();
    return main ? main->HealthView.Get() : nullptr;
}

Core::Player::PlayerInput::PlayerInputBlockGraphic* MainWindowController::GetPlayerInputBlock() const {
    auto* main = m_MainWindow.Get();
    return main ? main->PlayerInputBlock.Get() : nullptr;
}

// Comes from the full-screen half, so it can be null while GetHealthView finds its view, and the
// other way round.
Core::Health::HealthDamageView* MainWindowController::GetHealthDamageView() const {
    auto* full = m_MainWindowUnsafe.Get();
    return full ? full->HealthDamageView.Get() : nullptr;
}

// Follows the chain from full-screen view to input graphic to joystick to its ring; a gap at any
// link gives null.
Engine::UI::RectTransform* MainWindowController::GetJoystick() const {
    auto* full = m_MainWindowUnsafe.Get();
    auto* input = full ? full->PlayerInput.Get() : nullptr;
    auto* joystick = input ? input->Joystick.Get() : nullptr;
    return joystick ? joystick->JoystickView() : nullptr;
}

} // namespace Core::UI
