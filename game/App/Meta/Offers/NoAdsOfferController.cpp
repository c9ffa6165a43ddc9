#include "App/Meta/Offers/NoAdsOfferController.h"

#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Meta/Offers/OffersData.h"
#include "Common/Data/ApplicationQuit/Signals/GetFocusSignal.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/RefSkipableTimer.h"
#include "Utils/Timer/Seconds.h"
#include "Utils/Timer/TimeMaster.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

using Meta::Offers::NoAdsOfferController;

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
    if (m_NoAdsOfferData->EndDate() == 0) {
        m_NoAdsOfferData->SetEndDate(UnixNowPlus(kOfferSeconds));
    }
    if (HasStatus(OfferStatus::Denied) || HasStatus(OfferStatus::Wasted)) {
        Engine::Debug::Log("[NoAdsOfferController] wasted or denied");
        return;
    }
    StartTimer();
    if (HasStatus(OfferStatus::Wasted)) {
        Engine::Debug::LogError("timer just end");
        return;
    }
    m_NoAdsOfferData->PutStatus(OfferStatus::Active);
    Listen(true);
    Queue(m_NoAdsWindowKey, 2);
    if (auto* view = m_NoAdsWindow.Get()) {
        view->Init(offerDto, m_EventManager);
    }
}

void NoAdsOfferController::Listen(bool on) {
    if (!m_EventManager || on == m_Listening) {
        return;
    }
    m_Listening = on;
    if (on) {
        m_EventManager->Subscribe<Common::ApplicationQuit::Signals::GetFocusSignal>(this,
                                                                                    [this] { OnGetFocus(); });
        m_EventManager->Subscribe<NoAdsBuySignal>(this, [this] { OnBuyClick(); });
    } else {
        m_EventManager->UnSubscribe<Common::ApplicationQuit::Signals::GetFocusSignal>(this);
        m_EventManager->UnSubscribe<NoAdsBuySignal>(this);
    }
}

void NoAdsOfferController::StartTimer() {
    KillTimer();
    if (!m_NoAdsOfferData) {
        return;
    }
    const Engine::DateTime end = m_DateConverter.UnixTimeStampToDateTime(m_NoAdsOfferData->EndDate());
    const auto remaining = static_cast<float>((end - Utils::Timer::TimeMaster::UtcNow()).TotalSeconds());
    if (!(remaining > 0)) {
        OnTimerComplete();
        return;
    }
    const Utils::Timer::RefSkipableTimer timer(remaining, Utils::Timer::TimeMaster::Now(), 0);
    m_TweenTimer = std::make_unique<Utils::Timer::TweenTimer>(
        timer,
        [this] {
            const auto done = std::move(m_TweenTimer);
            OnTimerComplete();
        },
        [this](Utils::Timer::TimerStatus status) { OnTimerTick(status); });
}

void NoAdsOfferController::KillTimer() {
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

void NoAdsOfferController::Finish(int32_t status) {
    KillTimer();
    Listen(false);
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
    if (!GuardBuy("NoAdsOfferController")) {
        return;
    }
    if (m_TriggerController) {
        m_TriggerController->AddTrigger(kTrigger);
    }
    Deny();
}

void NoAdsOfferController::OnRestorationOffer() {
    if (!GuardBuy("NoAdsOfferController")) {
        return;
    }
    if (m_TriggerController) {
        m_TriggerController->AddTrigger(kTrigger);
    }
    SetStatusBought();
}

void NoAdsOfferController::SetStatusBought() {
    if (!m_NoAdsOfferData) {
        Engine::Debug::LogError("[NoAdsOfferController] NoAdsOfferData is null");
        return;
    }
    KillTimer();
    Listen(false);
    m_NoAdsOfferData->PutStatus(OfferStatus::Bought);
}

void NoAdsOfferController::OnDestroy() {
    KillTimer();
    Listen(false);
}

} // namespace Meta::Offers
