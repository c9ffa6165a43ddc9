/*
 * Builds the settings popup in two steps and opens it on request. PreInit only queues the
 * template; Initing calls Init, which needs the template loaded by then and makes the view, hands
 * it the event manager and a sound controller, declares the window and subscribes to the open
 * signal. The signal leads to OpenSettingsWindow, which works through the window wrapper and not
 * the view. OnDestroy undoes the subscription and the load, provided the bus still exists.
 */
#include "Core/Settings/Scripts/Controller/SettingsController.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/Sound/SoundController.h"
#include "Common/Sound/SoundData.h"
#include "Core/Settings/Scripts/Signals/SettingsSignals.h"
#include "Core/Settings/Scripts/View/SettingsView.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"
#include "libs/windows/Runtime/WindowWrapper.h"

using Core::Settings::Scripts::Controller::SettingsController;

DIGSITE_TYPE(Core::Settings::Scripts::Controller::SettingsController,
             "Core.Settings.Scripts.Controller.SettingsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(30))
    .Field("m_SoundData", &SettingsController::m_SoundData, Tessel::Inject{})
    .Field("m_AssetLoader", &SettingsController::m_AssetLoader, Tessel::Inject{})
    .Field("m_PopupCanvas", &SettingsController::m_PopupCanvas, Tessel::Inject{})
    .Field("m_WindowsManager", &SettingsController::m_WindowsManager, Tessel::Inject{})
    .Field("m_EventManager", &SettingsController::m_EventManager, Tessel::Inject{})
    .Field("m_SoundController", &SettingsController::m_SoundController, Tessel::Inject{});

namespace Core::Settings::Scripts::Controller {

namespace W = App::Core::Windows::Runtime;
using Signals::SettingsOpenSignal;

// The evaluator is built from the key, so m_SettingsWindowKey has to stay declared before it in
// the class: members are initialised in declaration order.
SettingsController::SettingsController() : m_SettingsWindowKeyEvaluator(m_SettingsWindowKey) {}

Korvex::OperationStatus SettingsController::PreInit() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(m_SettingsWindowKeyEvaluator);
    }
    return Korvex::OperationStatus::Success();
}

// Reports success even when Init gave up, so a missing popup doesn't fail this stage; the logged
// error is the only sign of it.
Korvex::OperationStatus SettingsController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void SettingsController::Init() {
    if (!m_AssetLoader ||
        !m_AssetLoader->IsAssetLoad<Engine::Assets::TemplateAsset>(m_SettingsWindowKeyEvaluator)) {
        Engine::Debug::LogError("Settings Window not loaded ");
        return;
    }
    // Stays null when the canvas, its safe area or the safe area's own object is missing, and the
    // view is then instantiated without a parent.
    Engine::Transform* parent = nullptr;
    if (auto* canvas = m_PopupCanvas.Get(); canvas && canvas->SafeArea() && canvas->SafeArea()->Self()) {
        parent = &canvas->SafeArea()->Self()->gameObject().transform();
    }
    auto* view = m_AssetLoader->InstantiateSync<View::SettingsView>(m_SettingsWindowKeyEvaluator, parent);
    if (!view) {
        Engine::Debug::LogError("Settings Window not loaded ");
        return;
    }
    m_SettingsView = Engine::Ref<View::SettingsView>(view);
    // The injected sound controller is preferred and the global instance stands in when there is
    // none; the cast gives both branches the interface type.
    view->Init(m_EventManager, m_SoundController ? static_cast<Common::Sound::ISoundController&>(*m_SoundController)
                                                 : Common::Sound::SoundController::Instance());
    view->SetRemoveAdsActive(true);
    // An earlier registration under this key is dropped before the new view is declared. The
    // result is discarded, since having nothing to remove is fine.
    if (m_WindowsManager) {
        (void)m_WindowsManager->Unregister(m_SettingsWindowKey);
        m_SettingsWindowWrapper = m_WindowsManager->Declare(m_SettingsWindowKey)->Submit(W::GraphicsHandle(view));
    }
    // The flag keeps a repeated Init from subscribing twice, and tells OnDestroy whether there is
    // anything to undo. The handler captures `this`, so it must not outlive the component.
    if (m_EventManager && !m_Subscribed) {
        m_EventManager->Subscribe<SettingsOpenSignal>(this, [this] { OpenSettingsWindow(); });
        m_Subscribed = true;
    }
}

// The wrapper is empty until Init has run to the end with a windows manager; a request before that
// does nothing.
void SettingsController::OpenSettingsWindow() {
    if (m_SettingsWindowWrapper) {
        m_SettingsWindowWrapper->Open();
    }
}

View::SettingsView* SettingsController::SettingsView() const { return m_SettingsView.Get(); }

void SettingsController::OnDestroy() {
    // At shutdown the container, with its bus and loader, may be gone before the scene.
    if (!App::Core::EventBus::IsLive(m_EventManager)) {
        return;
    }
    if (m_Subscribed) {
        m_EventManager->UnSubscribe<SettingsOpenSignal>(this);
        m_Subscribed = false;
    }
    // Matches the request made in PreInit, and so runs even if Init never made the view.
    if (m_AssetLoader) {
        m_AssetLoader->UnloadAsset(m_SettingsWindowKeyEvaluator);
    }
}

} // namespace Core::Settings::Scripts::Controller
