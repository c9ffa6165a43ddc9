/*
 * Builds the error window and the dummy ad window for a scene and opens them on request. PreInit
 * asks for both templates, Initing instantiates them under the popup canvas and registers them
 * with the windows manager, and the Show methods open the wrappers that come back. A CloseObserver
 * attached at each dummy show carries the caller's callback until the window is closed. A window
 * that could not be built stays null, and its Show method then does nothing.
 */
#include "Common/Advertisement/Windows/AdsWindows.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"
#include "libs/windows/Runtime/WindowStates.h"
#include "libs/windows/Runtime/WindowWrapper.h"

using Common::Advertisement::AdsErrorWindow;
using Common::Advertisement::AdsWindowController;
using Common::Advertisement::DummyAdsWindow;

DIGSITE_TYPE(Common::Advertisement::AdsErrorWindow, "Common.Advertisement.AdsErrorWindow")
    .Base<Common::Windows::Window>()
    .Field("m_Close", &AdsErrorWindow::m_Close);
DIGSITE_TYPE(Common::Advertisement::DummyAdsWindow, "Common.Advertisement.DummyAdsWindow")
    .Base<Common::Windows::Window>()
    .Field("key", &DummyAdsWindow::key)
    .Field("Close", &DummyAdsWindow::Close);

DIGSITE_TYPE(Common::Advertisement::AdsWindowController, "Common.Advertisement.AdsWindowController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Common::Advertisement::IAdsWindowController>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-30))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(-30))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(-30))
    .Field("m_WindowsManager", &AdsWindowController::m_WindowsManager, Tessel::Inject{})
    .Field("m_AssetLoader", &AdsWindowController::m_AssetLoader, Tessel::Inject{})
    .Field("m_PopupCanvas", &AdsWindowController::m_PopupCanvas, Tessel::Inject{});

namespace Common::Advertisement {

// The listener captures this window, and its connection is kept in a member of the same window.
// Without a close button nothing is bound.
void AdsErrorWindow::AtBecomeShow() {
    if (auto* button = m_Close.Get()) {
        m_CloseClick = button->onClick().AddListener([this] { Hide(); });
    }
}

WR::Common::IWindowGraphics* AdsErrorWindow::GetWindowGraphics() {
    return gameObject().GetComponent<WR::Common::IWindowGraphics>();
}

WR::Components::SimpleWindowGraphics* DummyAdsWindow::GetWindowGraphics() {
    return gameObject().GetComponent<WR::Components::SimpleWindowGraphics>();
}

// Sends a signal through the window's graphics instead of hiding the window directly; with no
// graphics component the click has no effect.
void DummyAdsWindow::OnClickClose() {
    if (auto* graphics = GetWindowGraphics()) {
        graphics->ProduceSignal(kCloseSignal);
    }
}

void CloseObserver::NotifyOnStateChanged(const std::string&, const std::string& stateKey) {
    if (stateKey != WR::WindowStates::Closed) {
        return;
    }
    // Both members are emptied before anything is called, so a second "closed" notification finds
    // no callback to run. The explicit null is needed because a moved-from std::function is not
    // guaranteed to be empty.
    auto callback = std::move(m_Callback);
    m_Callback = nullptr;
    // Detached first: the producer may let go of this observer.
    if (auto* events = std::exchange(m_Events, nullptr)) {
        events->Detach(this);
    }
    // Detach may have destroyed this observer, so only the local copy is used from here on.
    // Running last also lets the callback show the window again with a new observer.
    if (callback) {
        callback();
    }
}

// Defaulted here, where types that the header only forward-declares are complete.
AdsWindowController::AdsWindowController() = default;
AdsWindowController::~AdsWindowController() = default;

// Only requests the templates; CreateWindow checks during Initing that they have arrived, because
// it instantiates them synchronously.
Korvex::OperationStatus AdsWindowController::PreInit() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(
            ::ResourceManager::Runtime::StringKeyEvaluator(kErrorWindowKey));
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(
            ::ResourceManager::Runtime::StringKeyEvaluator(kDummyWindowKey));
    }
    return Korvex::OperationStatus::Success();
}

// Returns null on any failure. The caller must have checked m_PopupCanvas, which is dereferenced
// here without a test, and W must offer GetWindowGraphics.
template <typename W> std::shared_ptr<WR::WindowWrapper> AdsWindowController::CreateWindow(const char* key) {
    const ::ResourceManager::Runtime::StringKeyEvaluator asset(key);
    if (!m_AssetLoader || !m_AssetLoader->IsAssetLoad<Engine::Assets::TemplateAsset>(asset)) {
        Engine::Debug::LogError(std::string(key) + " not loaded ");
        return nullptr;
    }
    auto* canvas = m_PopupCanvas.Get();
    Engine::Transform* parent = nullptr;
    // Without a safe area the parent stays null and is passed on like that.
    if (canvas->SafeArea() && canvas->SafeArea()->Self()) {
        parent = &canvas->SafeArea()->Self()->gameObject().transform();
    }
    W* window = m_AssetLoader->InstantiateSync<W>(asset, parent);
    auto* graphics = window ? window->GetWindowGraphics() : nullptr;
    if (!graphics) {
        Engine::Debug::LogError(std::string(key) + " not loaded ");
        return nullptr;
    }
    // Switched off before it is registered, so the fresh instance does not stay active on the
    // canvas until someone opens it.
    window->gameObject().SetActive(false);
    // Three scene phases build windows under the same keys, so an earlier registration is dropped
    // before the key is declared again. The result is ignored, since there may be none to drop.
    if (!m_WindowsManager) {
        return nullptr;
    }
    (void)m_WindowsManager->Unregister(key);
    auto builder = m_WindowsManager->Declare(key);
    builder->SetPopIsAllowed(true);
    // The cast brings both window types to the one interface: the dummy window hands over a
    // concrete SimpleWindowGraphics, the error window already has the interface.
    return builder->Submit(WR::GraphicsHandle(static_cast<WR::Common::IWindowGraphics*>(graphics)));
}

// A failure is logged but still reported as success, so startup goes on without the windows. The
// dummy window is tried only after the error window has been built.
Korvex::OperationStatus AdsWindowController::Initing() {
    if (!m_PopupCanvas) {
        Engine::Debug::LogError("cant find canvas");
        return Korvex::OperationStatus::Success();
    }
    m_ErrorWindow = CreateWindow<AdsErrorWindow>(kErrorWindowKey);
    if (!m_ErrorWindow) {
        return Korvex::OperationStatus::Success();
    }
    m_DummyWindow = CreateWindow<DummyAdsWindow>(kDummyWindowKey);
    return Korvex::OperationStatus::Success();
}

void AdsWindowController::ShowErrorWindow() {
    if (m_ErrorWindow) {
        (void)m_ErrorWindow->Open();
    }
}

void AdsWindowController::ShowDummyWindow(const std::string&, std::function<void()> onClosed) {
    if (!m_DummyWindow) {
        return;
    }
    // Each call attaches its own observer, and does so before Open so that no state change of this
    // showing is missed.
    auto& events = m_DummyWindow->StateEvents();
    events.Attach(WR::Common::Held<WR::Common::IWindowStatementObserver>(
        std::make_shared<CloseObserver>(std::move(onClosed), events)));
    (void)m_DummyWindow->Open();
}

} // namespace Common::Advertisement
