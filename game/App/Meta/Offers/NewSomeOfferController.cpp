/*
 * Takes the offer from template request to final status. PreInit asks for the window template,
 * Init fetches the saved data, and Activate, which needs both, builds, queues and fills the window
 * and starts listening for the buy signal. Each way out removes that listener. The status is kept
 * in the saved data, where a stored Denied or Wasted stops the next Activate.
 */
#include "App/Meta/Offers/NewSomeOfferController.h"

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Meta/Offers/OffersData.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/IWindowsManager.h"

using Meta::Offers::NewSomeOfferController;

DIGSITE_TYPE(Meta::Offers::NewSomeOfferController, "Meta.Offers.NewSomeOfferController")
    .Base<Meta::Offers::OfferControllerBase>()
    .Implements<Meta::Offers::IOfferController>()
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(52));

namespace Meta::Offers {

using Common::OrvanLiveOps::Offers::OfferStatus;

NewSomeOfferController::NewSomeOfferController() : m_NewSomeWindowKeyEvaluator(m_NewSomeWindowKey) {}

// The template is requested this early because Instantiate uses only an asset that is already
// loaded and logs an error otherwise.
Korvex::OperationStatus NewSomeOfferController::PreInit() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(
            m_NewSomeWindowKeyEvaluator);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus NewSomeOfferController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void NewSomeOfferController::Init() {
    m_NewSomeOfferData = TakeData<NewSomeOfferData>("NewSomeOfferData");
}

void NewSomeOfferController::Activate(bool, const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                                      ITriggerController* triggerController) {
    if (m_IsActivated) {
        return;
    }
    // Comes before the early returns below, so that TakeBuy can still accept a restored purchase
    // when the offer is denied or wasted.
    StoreActivation(triggerController);
    m_OfferDto = offerDto;
    if (!m_NewSomeOfferData) {
        Engine::Debug::LogError("[NewSomeOfferController] Error with data");
        return;
    }
    if (HasStatus(OfferStatus::Denied) || HasStatus(OfferStatus::Wasted)) {
        Engine::Debug::Log("[NewSomeOfferController] wasted or denied");
        return;
    }
    SetStatus(OfferStatus::Active);
    m_NewSomeWindow = Engine::Ref<NewSomeOfferWindow>(
        MakeWindow<NewSomeOfferWindow>(m_NewSomeWindowKeyEvaluator, m_NewSomeWindowKey));
    Queue(m_NewSomeWindowKey, 1);
    if (auto* view = m_NewSomeWindow.Get()) {
        view->Init(offerDto, m_EventManager);
    }
    Listen<NewSomeOfferBuySignal>(true, [this] { OnBuyClick(); });
}

// Does nothing without saved data, so Deactivate and Deny can run on a controller whose Init found
// none.
void NewSomeOfferController::SetStatus(int32_t status) {
    if (m_NewSomeOfferData) {
        m_NewSomeOfferData->PutStatus(status);
    }
}

void NewSomeOfferController::Deactivate() {
    Listen<NewSomeOfferBuySignal>(false, {});
    SetStatus(OfferStatus::Wasted);
    CloseWindow(m_NewSomeWindowKey);
}

// Leaves the window alone, which is why OnBuyClick closes it before calling this.
void NewSomeOfferController::Deny() {
    Listen<NewSomeOfferBuySignal>(false, {});
    SetStatus(OfferStatus::Denied);
}

void NewSomeOfferController::OnBuyClick() {
    if (!TakeBuy("NewSomeOfferController", kTrigger)) {
        return;
    }
    CloseWindow(m_NewSomeWindowKey);
    Deny();
}

// Differs from OnBuyClick in the final status, Bought in place of Denied, and in closing no
// window.
void NewSomeOfferController::OnRestorationOffer() {
    if (!TakeBuy("NewSomeOfferController", kTrigger)) {
        return;
    }
    SetStatusBought();
}

void NewSomeOfferController::SetStatusBought() {
    if (!m_NewSomeOfferData) {
        Engine::Debug::LogError("[NewSomeOfferController] NewSomeOfferData is null");
        return;
    }
    Listen<NewSomeOfferBuySignal>(false, {});
    SetStatus(OfferStatus::Bought);
}

// The listener captures this, so it has to go with the component. The status is not touched:
// leaving the scene does not end the offer.
void NewSomeOfferController::OnDestroy() {
    Listen<NewSomeOfferBuySignal>(false, {});
}

} // namespace Meta::Offers
