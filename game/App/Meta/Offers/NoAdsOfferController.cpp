/*
 * Runs a timed offer whose end is kept as an absolute time in the saved data. Activate fixes that
 * end once, starts the countdown, and only then marks the offer Active, listens for the buy and
 * focus signals and queues the window. Ticks refresh the window's timer text, and a return of
 * focus rebuilds the countdown from the stored end. Deactivate and Deny both go through Finish,
 * which stops everything before the window closes.
 */
#include "App/Meta/Offers/NoAdsOfferController.h"

#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Meta/Offers/OffersData.h"
#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/Seconds.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/Offers/SimpleOffer.h"

using Meta::Offers::NoAdsOfferController;

// The window reference is filled through the FastWindow marker under the same key that Queue and
// CloseWindow use, so Activate makes no window of its own.
DIGSITE_TYPE(Meta::Offers::NoAdsOfferController, "Meta.Offers.NoAdsOfferController")
    .Base<Meta::Offers::OfferControllerBase>()
    .Implements<Meta::Offers::IOfferController>()
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase,
                              App::Core::Investment::WindowService::ProxyWindowFeaturesController>(51))
    .Field("m_NoAdsWindow", &NoAdsOfferController::m_NoAdsWindow,
           App::Core::Investment::WindowService::FastWindow(NoAdsOfferController::m_NoAdsWindowKey));

namespace Meta::Offers {

using Common::OrvanLiveOps::Offers::OfferStatus;

NoAdsOfferController::NoAdsOfferController() = default;
// Defined here because the header only forward-declares TweenTimer, and destroying the unique_ptr
// needs the complete type.
NoAdsOfferController::~NoAdsOfferController() = default;

Korvex::OperationStatus NoAdsOfferController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void NoAdsOfferController::Init() {
    m_NoAdsOfferData = TakeData<NoAdsOfferData>("NoAdsOfferData");
}

void NoAdsOfferController::Activate(bool, const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                                    ITriggerController* triggerController) {
    if (m_IsActivated) {
        return;
    }
    m_OfferDto = offerDto;
    StoreActivation(triggerController);
    if (!m_NoAdsOfferData) {
        Engine::Debug::LogError("[NoAdsOfferController] Error with data");
        return;
    }
    // Zero means that no end was set yet. A later activation finds the stored value and keeps it,
    // so the offer's time is not extended by visiting the scene again.
    if (m_NoAdsOfferData->EndDate() == 0) {
        m_NoAdsOfferData->SetEndDate(UnixNowPlus(kOfferSeconds));
    }
    if (HasStatus(OfferStatus::Denied) || HasStatus(OfferStatus::Wasted)) {
        Engine::Debug::Log("[NoAdsOfferController] wasted or denied");
        return;
    }
    StartTimer();
    // Asked a second time because StartTimer may find the end already reached: OnTimerComplete
    // then stores Wasted through Deactivate, and going on would put Active over it.
    if (HasStatus(OfferStatus::Wasted)) {
        Engine::Debug::LogError("timer just end");
        return;
    }
    m_NoAdsOfferData->PutStatus(OfferStatus::Active);
    Listen<NoAdsBuySignal>(
        true, [this] { OnBuyClick(); }, [this] { OnGetFocus(); });
    Queue(m_NoAdsWindowKey, 2);
    if (auto* view = m_NoAdsWindow.Get()) {
        view->Init(offerDto, m_EventManager);
    }
}

// Safe to call repeatedly, as the old countdown is killed first. The remaining time follows from
// the stored end: with an end at 1500, a restart at 1200 counts down 300 seconds, however long the
// game was out of focus.
void NoAdsOfferController::StartTimer() {
    KillTimer();
    if (!m_NoAdsOfferData) {
        return;
    }
    m_TweenTimer = Common::OrvanLiveOps::Offers::StartCountdown(
        m_DateConverter.UnixTimeStampToDateTime(m_NoAdsOfferData->EndDate()),
        [this] {
            // Empties the member before OnTimerComplete runs, so the KillTimer inside Finish finds
            // nothing to kill, while the local keeps the timer alive until this callback returns.
            const auto done = std::move(m_TweenTimer);
            OnTimerComplete();
        },
        [this](Utils::Timer::TimerStatus status) { OnTimerTick(status); });
}

void NoAdsOfferController::KillTimer() {
    // The move leaves m_TweenTimer null before Kill is called, so TimerRuns is already false by
    // then and a second KillTimer does nothing.
    if (auto timer = std::move(m_TweenTimer)) {
        timer->Kill();
    }
}

void NoAdsOfferController::OnTimerTick(Utils::Timer::TimerStatus status) {
    if (auto* view = m_NoAdsWindow.Get()) {
        view->SetTimer(Utils::Timer::Seconds::ToNotLocalizeString(status.TimeLeft(), true, true));
    }
}

void NoAdsOfferController::OnTimerComplete() {
    // A final status must not be replaced by Wasted when a completion arrives late.
    if (IsOver()) {
        return;
    }
    Engine::Debug::Log("[NoAdsOfferController] timer complete");
    Deactivate();
}

void NoAdsOfferController::OnGetFocus() {
    if (HasStatus(OfferStatus::Active)) {
        StartTimer();
    }
}

// The countdown and the listeners go first, so neither a completion nor a focus return can act on
// the offer once its final status is stored.
void NoAdsOfferController::Finish(int32_t status) {
    KillTimer();
    Listen<NoAdsBuySignal>(false, {});
    if (m_NoAdsOfferData) {
        m_NoAdsOfferData->PutStatus(status);
    }
    CloseWindow(m_NoAdsWindowKey);
}

void NoAdsOfferController::Deactivate() {
    Finish(OfferStatus::Wasted);
}

void NoAdsOfferController::Deny() {
    Finish(OfferStatus::Denied);
}

void NoAdsOfferController::OnBuyClick() {
    if (!TakeBuy("NoAdsOfferController", kTrigger)) {
        return;
    }
    Deny();
}

void NoAdsOfferController::OnRestorationOffer() {
    if (!TakeBuy("NoAdsOfferController", kTrigger)) {
        return;
    }
    SetStatusBought();
}

// Does the same clean-up as Finish but leaves the window as it is.
void NoAdsOfferController::SetStatusBought() {
    if (!m_NoAdsOfferData) {
        Engine::Debug::LogError("[NoAdsOfferController] NoAdsOfferData is null");
        return;
    }
    KillTimer();
    Listen<NoAdsBuySignal>(false, {});
    m_NoAdsOfferData->PutStatus(OfferStatus::Bought);
}

void NoAdsOfferController::OnDestroy() {
    KillTimer();
    Listen<NoAdsBuySignal>(false, {});
}

} // namespace Meta::Offers
