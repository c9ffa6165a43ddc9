/*
 * Loads, builds and wires the rating windows and moves the player between them. PreInit settles
 * which RateUsData record counts and requests the window templates; Initing then calls Init, which
 * subscribes to the signals, instantiates the views, declares a window wrapper for each and opens
 * the request. The rate and redirect views answer with signals, and the handlers here close and
 * open the wrappers in response. A template that cannot be instantiated leaves a null view and a
 * null wrapper, so the handlers test both before use. OnDestroy does its cleanup only after Init
 * has run to its end.
 */
#include "App/Core/RateUs/Controller/RateUsController.h"

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/RateUs/Controller/RateUsViews.h"
#include "App/Core/RateUs/RateUsData.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/Advertisement/KeyMasterHolder.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/SupportMail/SupportController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/RectTransform.h"
#include "libs/windows/Runtime/IWindowBuilder.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/WindowGraphicsWrapper.h"
#include "libs/windows/Runtime/WindowWrapper.h"

using Core::RateUs::Controller::RateUsController;

// m_RateUsData is injected like the rest, yet PreInit replaces it with the data manager's record
// when one exists.
DIGSITE_TYPE(Core::RateUs::Controller::RateUsController, "Core.RateUs.Controller.RateUsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(10))
    .Field("m_DataManager", &RateUsController::m_DataManager, Tessel::Inject{})
    .Field("m_RateUsData", &RateUsController::m_RateUsData, Tessel::Inject{})
    .Field("m_AssetLoader", &RateUsController::m_AssetLoader, Tessel::Inject{})
    .Field("m_PopupCanvas", &RateUsController::m_PopupCanvas, Tessel::Inject{})
    .Field("m_WindowsManager", &RateUsController::m_WindowsManager, Tessel::Inject{})
    .Field("m_EventManager", &RateUsController::m_EventManager, Tessel::Inject{});

namespace Core::RateUs::Controller {

namespace W = App::Core::Windows::Runtime;

namespace {
// Indexes into m_AssetKeys. The order must match the constructor's initializer list: kRate is 1,
// so the rate window's key has to stay second there.
enum Key { kRequest, kRate, kDone, kRedirect };
} // namespace

RateUsController::RateUsController()
    : m_AssetKeys{ResourceManager::Runtime::StringKeyEvaluator(m_RateUsRequestWindowKey),
                  ResourceManager::Runtime::StringKeyEvaluator(m_RateUsRateWindowKey),
                  ResourceManager::Runtime::StringKeyEvaluator(m_RateUsDoneWindowKey),
                  ResourceManager::Runtime::StringKeyEvaluator(m_RateUsRedirectWindowKey)} {}

Korvex::OperationStatus RateUsController::PreInit() {
    // Without a data manager or a stored record the injected m_RateUsData stays in use.
    if (m_DataManager) {
        if (auto result = m_DataManager->GetData("RateUsData"); result.IsExist()) {
            // A failed cast gives null and so also discards the injected record; the flow then has
            // nothing to read or mark.
            m_RateUsData = dynamic_cast<RateUsData*>(result.Object());
            if (!m_RateUsData) {
                Engine::Debug::LogError(
                    "[RateUsController] \"RateUsData\" is a record of another type: the rating "
                    "flow is off");
                m_Refused = true;
            }
        }
    }
    // The templates are requested this early because Instantiate builds synchronously and accepts
    // a template only once it is loaded. A player who is already rated costs no loading.
    if (m_AssetLoader && m_RateUsData && !m_RateUsData->IsRated()) {
        for (const auto& key : m_AssetKeys) {
            m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(key);
        }
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus RateUsController::Initing() {
    // When this test fails Init never runs, m_IsInit stays false and OnDestroy has nothing to
    // undo.
    if (!m_Refused && m_RateUsData && !m_RateUsData->IsRated()) {
        Init();
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus RateUsController::PostInit() {
    return Korvex::OperationStatus::Success();
}

void RateUsController::Init() {
    if (m_EventManager) {
        m_EventManager->Subscribe<RateUsRatedSignal, int32_t>(
            this, [this](int32_t value) { OnRatedSignalReceived(value); });
        m_EventManager->Subscribe<RateUsStoreRequestSignal, bool>(
            this, [this](bool store) { OnStoreRequestSignalReceived(store); });
        m_EventManager->Subscribe<RateUsRequestSupportSignal, bool>(
            this, [this](bool support) { OnRateUsSupportRequestSignalReceived(support); });
    }
    // The request view comes last because it is handed the rate and redirect wrappers by value;
    // built earlier, it would keep null pointers and its buttons would open nothing.
    InitRateView();
    InitDoneView();
    InitRedirectView();
    InitRequestView();
    // Passing the threshold itself (5) always meets the work-number test, so the request opens at
    // this start unless the record says rated. It has to follow the window setup, as it uses
    // m_RequestWindow.
    OnNewWorkAcceptedSignalReceived(m_OpenRateUsAtAcceptedWorkId);
    m_IsInit = true;
}

Engine::Transform* RateUsController::PopupParent() const {
    // Each link from the canvas to the safe area's component may be absent; a null parent is then
    // passed on to InstantiateSync.
    if (auto* canvas = m_PopupCanvas.Get(); canvas && canvas->SafeArea() && canvas->SafeArea()->Self()) {
        return &canvas->SafeArea()->Self()->gameObject().transform();
    }
    return nullptr;
}

template <typename TView>
TView* RateUsController::Instantiate(const ResourceManager::Runtime::StringKeyEvaluator& key) {
    TView* view = nullptr;
    // The load check comes first, so a template that is still loading counts as missing, just like
    // one that failed.
    if (m_AssetLoader && m_AssetLoader->IsAssetLoad<Engine::Assets::TemplateAsset>(key)) {
        view = m_AssetLoader->InstantiateSync<TView>(key, PopupParent());
    }
    if (!view) {
        Engine::Debug::LogError(
            Engine::Format("[RateUsController] the window \"{0}\" is not loaded", key.RuntimeKey()));
    }
    return view;
}

RateUsController::Wrapper RateUsController::Declare(const std::string& key,
                                                    W::Common::IWindowGraphics* view) {
    // A null view gives a null wrapper, which lets the callers pass the result of Instantiate on
    // without testing it.
    if (!m_WindowsManager || !view) {
        return nullptr;
    }
    (void)m_WindowsManager->Unregister(key);
    // The wrapper returned here is what the handlers open and close; the manager keeps it under
    // the same key string that names the template.
    return m_WindowsManager->Declare(key)->Submit(W::GraphicsHandle(view));
}

void RateUsController::InitRateView() {
    auto* view = Instantiate<RateUsRateView>(m_AssetKeys[kRate]);
    m_RateView = Engine::Ref<RateUsRateView>(view);
    if (view) {
        view->Init(m_EventManager);
        // No star is chosen yet, so the view starts with agree switched off until
        // OnRatedSignalReceived allows it.
        view->SetCanAgree(false);
    }
    m_RateWindow = Declare(m_RateUsRateWindowKey, view);
}

void RateUsController::InitDoneView() {
    auto* view = Instantiate<RateUsDoneView>(m_AssetKeys[kDone]);
    m_DoneView = Engine::Ref<RateUsDoneView>(view);
    // Declared before the view's Init, because the view stores this wrapper to close itself on OK.
    m_DoneWindow = Declare(m_RateUsDoneWindowKey, view);
    if (view) {
        view->Init(m_DoneWindow);
    }
}

void RateUsController::InitRedirectView() {
    auto* view = Instantiate<RateUsRedirectView>(m_AssetKeys[kRedirect]);
    m_RedirectView = Engine::Ref<RateUsRedirectView>(view);
    if (view) {
        view->Init(m_EventManager);
    }
    m_RedirectWindow = Declare(m_RateUsRedirectWindowKey, view);
}

void RateUsController::InitRequestView() {
    auto* view = Instantiate<RateUsRequestView>(m_AssetKeys[kRequest]);
    m_RequestView = Engine::Ref<RateUsRequestView>(view);
    m_RequestWindow = Declare(m_RateUsRequestWindowKey, view);
    if (view) {
        // The views' wrappers are shared pointers, so the request view and this controller act on
        // the same windows.
        view->Init(m_RequestWindow, m_RateWindow, m_RedirectWindow);
    }
}

void RateUsController::OnNewWorkAcceptedSignalReceived(int32_t workID) {
    // Work numbers below 5 are ignored: 4 returns here, 5 and 6 go on. The rated test makes a
    // second call harmless once the flow has been shown.
    if (workID < m_OpenRateUsAtAcceptedWorkId || !m_RateUsData || m_RateUsData->IsRated()) {
        return;
    }
    // Marked at opening and not at an answer, so leaving the game halfway through the dialogue
    // still uses up the one showing.
    m_RateUsData->m_IsRated = true;
    if (m_RequestWindow) {
        m_RequestWindow->Open();
    }
}

void RateUsController::OnRatedSignalReceived(int32_t value) {
    if (auto* view = m_RateView.Get()) {
        // The value is the star's zero-based index, not a count: the third star sends 2 and keeps
        // agree off, the fourth sends 3 and enables it.
        view->SetCanAgree(value >= m_MinRatingForMadeStoreRequest);
    }
}

void RateUsController::OnStoreRequestSignalReceived(bool needRedirectToStore) {
    // The rate window closes for both answers; what differs is the window that follows it.
    if (m_RateWindow) {
        m_RateWindow->Close();
    }
    if (!needRedirectToStore) {
        if (m_RedirectWindow) {
            m_RedirectWindow->Open();
        }
        return;
    }
    // The thank-you opens before the address is checked, so it also shows when no page can be
    // opened.
    if (m_DoneWindow) {
        m_DoneWindow->Open();
    }
    const std::string page = Common::Advertisement::KeyMasterHolder::StorePageUrl();
    if (page.rfind("https://", 0) != 0) {
        Engine::Debug::LogError("[RateUsController] the store page is no https address: nothing opened");
        return;
    }
    (void)Engine::Services::UrlOpener::Instance().Open(page);
}

void RateUsController::OnRateUsSupportRequestSignalReceived(bool wantSupportRequest) {
    if (m_RedirectWindow) {
        m_RedirectWindow->Close();
    }
    // Declining just closes the redirect window; only a wish for support is passed on, as a signal
    // without a value.
    if (wantSupportRequest && m_EventManager) {
        m_EventManager->TriggerEvent<Common::SupportMail::SupportRequestSignal>();
    }
}

void RateUsController::OnDestroy() {
    if (!m_IsInit) {
        return;
    }
    // Cleared first, so a second call returns at once.
    m_IsInit = false;
    // m_EventManager is a raw pointer, and the bus may already be gone at teardown; it has to be
    // known alive before anything is called on it.
    if (!App::Core::EventBus::IsLive(m_EventManager)) {
        return;
    }
    // The subscribed lambdas capture this, so they must not outlive the component.
    m_EventManager->UnSubscribe<RateUsRatedSignal>(this);
    m_EventManager->UnSubscribe<RateUsStoreRequestSignal>(this);
    m_EventManager->UnSubscribe<RateUsRequestSupportSignal>(this);
    if (m_AssetLoader) {
        for (const auto& key : m_AssetKeys) {
            m_AssetLoader->UnloadAsset(key);
        }
    }
}

} // namespace Core::RateUs::Controller
