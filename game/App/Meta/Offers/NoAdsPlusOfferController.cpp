/*
 * Runs a timed offer through an IOffer that Init builds around the saved data, its end time and
 * the two timer callbacks. Activate gives that object the offer record, starts its countdown and,
 * if the offer is not denied, makes and queues the window from the template PreInit requested.
 * Buying, denying, deactivating and running out of time all end in Finish, with Bought or Denied
 * as the final status.
 */
#include "App/Meta/Offers/NoAdsPlusOfferController.h"

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Meta/Offers/OffersData.h"
#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/Seconds.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Meta::Offers::NoAdsPlusOfferController;

DIGSITE_TYPE(Meta::Offers::NoAdsPlusOfferController, "Meta.Offers.NoAdsPlusOfferController")
    .Base<Meta::Offers::OfferControllerBase>()
    .Implements<Meta::Offers::IOfferController>()
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(53));

namespace Meta::Offers {

using Common::OrvanLiveOps::Offers::OfferStatus;

NoAdsPlusOfferController::NoAdsPlusOfferController() : m_NoAdsWindowKeyEvaluator(m_NoAdsWindowKey) {}

Korvex::OperationStatus NoAdsPlusOfferController::PreInit() {
    if (m_AssetLoader) {
        m_AssetLoader->RequestToLoadAddressableAsset<Engine::Assets::TemplateAsset>(
            m_NoAdsWindowKeyEvaluator);
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus NoAdsPlusOfferController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

// Leaves m_Offer null when the data is missing; Activate, OnGetFocus, Finish and OnDestroy test
// for that.
void NoAdsPlusOfferController::Init() {
    m_NoAdsOfferData = TakeData<NoAdsPlusOfferData>("NoAdsPlusOfferData");
    if (!m_NoAdsOfferData) {
        Engine::Debug::LogError("[NoAdsPlusOfferController] Error with data");
        return;
    }
    // The end is fixed here, at start-up, and not on activation, so the time runs even while the
    // offer's rule does not hold. With a start at 1000 the stored end is 1030, and later starts
    // keep it.
    if (m_NoAdsOfferData->EndDate() == 0) {
        m_NoAdsOfferData->SetEndDate(UnixNowPlus(kOfferSeconds));
    }
    Common::OrvanLiveOps::Offers::OfferBuilder builder;
    // The builder gets the end date by value at this point, so it has to be set above first. Both
    // callbacks capture this and rely on the controller outliving the countdown.
    m_Offer = builder.WithKey(m_Key)
                  .WithTimer(
                      m_NoAdsOfferData->EndDate(), [this] { OnTimerComplete(); },
                      [this](Utils::Timer::TimerStatus status) { OnTimerTick(status); })
                  .WithData(m_NoAdsOfferData)
                  .Build();
}

void NoAdsPlusOfferController::Activate(bool, const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                                        ITriggerController* triggerController) {
    if (m_IsActivated) {
        return;
    }
    StoreActivation(triggerController);
    if (!m_Offer) {
        return;
    }
    // Must precede the window's Init below, which reads the record back from m_Offer.
    m_Offer->SetOfferDto(offerDto);
    m_Offer->StartTimer();
    // Checked after StartTimer, since a countdown that is already over denies the offer through
    // OnTimerComplete. Deny then runs Finish, which also removes any listener and window.
    if (m_Offer->IsDenied()) {
        Engine::Debug::LogError("[NoAdsPlusOfferController] timer just end");
        Deny();
        return;
    }
    m_Offer->SetStatus(OfferStatus::Active);
    Listen<NoAdsPlusBuySignal>(
        true, [this] { OnBuyClick(); }, [this] { OnGetFocus(); });
    m_NoAdsWindow = Engine::Ref<NoAdsPlusOfferWindow>(
        MakeWindow<NoAdsPlusOfferWindow>(m_NoAdsWindowKeyEvaluator, m_NoAdsWindowKey));
    Queue(m_NoAdsWindowKey, 2);
    if (auto* view = m_NoAdsWindow.Get()) {
        view->Init(*m_Offer->GetOfferDto(), m_EventManager);
    }
}

void NoAdsPlusOfferController::OnTimerTick(Utils::Timer::TimerStatus status) {
    if (auto* view = m_NoAdsWindow.Get()) {
        view->SetTimer(Utils::Timer::Seconds::ToNotLocalizeString(status.TimeLeft(), true, true));
    }
}

// Finish kills the countdown, but a completion that still arrives must not turn Bought into
// Denied.
void NoAdsPlusOfferController::OnTimerComplete() {
    if (!IsOver()) {
        Deny();
    }
}

// Only an active offer restarts; the countdown aims at the end date given to the builder, so time
// spent out of focus still counts.
void NoAdsPlusOfferController::OnGetFocus() {
    if (m_Offer && m_Offer->IsActive()) {
        m_Offer->StartTimer();
    }
}

// Stops the countdown before the status is set, so that no completion can follow it. Repeating the
// call with the same status is harmless for the listener and the window, as CloseWindow first asks
// whether the window exists.
void NoAdsPlusOfferController::Finish(int32_t status) {
    if (m_Offer) {
        m_Offer->KillTimer();
        m_Offer->SetStatus(status);
    }
    Listen<NoAdsPlusBuySignal>(false, {});
    CloseWindow();
}

void NoAdsPlusOfferController::CloseWindow() {
    // The qualified name is needed because the CloseWindow declared in this class hides the base
    // method that takes a key.
    OfferControllerBase::CloseWindow(m_NoAdsWindowKey);
}

void NoAdsPlusOfferController::Deactivate() {
    Finish(OfferStatus::Denied);
}

void NoAdsPlusOfferController::Deny() {
    Finish(OfferStatus::Denied);
}

void NoAdsPlusOfferController::OnBuyClick() {
    if (!TakeBuy("NoAdsPlusOfferController", kTrigger)) {
        return;
    }
    SetStatusBought();
}

// A restored purchase takes the same path as a click: the trigger is added, the status becomes
// Bought and the window closes.
void NoAdsPlusOfferController::OnRestorationOffer() {
    OnBuyClick();
}

void NoAdsPlusOfferController::SetStatusBought() {
    Finish(OfferStatus::Bought);
}

// Does not go through Finish, so leaving the scene sets no final status.
void NoAdsPlusOfferController::OnDestroy() {
    if (m_Offer) {
        m_Offer->Dispose();
    }
    Listen<NoAdsPlusBuySignal>(false, {});
}

} // namespace Meta::Offers
