/*
 * Fills the offer windows and turns their button presses into signals. A controller passes the
 * offer and the event bus through Init; a buy press then raises the window's own signal on that
 * bus, while a close press goes through the window's SignalEventsProducer. The signals carry no
 * data, so their type alone tells which offer was pressed.
 */
#include "App/Meta/Offers/OfferWindows.h"

#include "Common/EventManager/IEventManager.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

namespace M = Meta::Offers;

DIGSITE_TYPE(M::OfferWindowBase, "Meta.Offers.OfferWindowBase")
    .Field("m_CloseButton", &M::OfferWindowBase::m_CloseButton)
    .Field("m_BuyButton", &M::OfferWindowBase::m_BuyButton)
    .Field("m_OfferInformationText", &M::OfferWindowBase::m_OfferInformationText);
DIGSITE_TYPE(M::TimedOfferWindowBase, "Meta.Offers.TimedOfferWindowBase")
    .Base<M::OfferWindowBase>()
    .Field("m_TimerText", &M::TimedOfferWindowBase::m_TimerText);
DIGSITE_TYPE(M::NoAdsWindow, "Meta.Offers.NoAdsWindow")
    .Base<M::TimedOfferWindowBase>()
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>();
DIGSITE_TYPE(M::NoAdsPlusOfferWindow, "Meta.Offers.NoAdsPlusOfferWindow")
    .Base<M::TimedOfferWindowBase>()
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>();
DIGSITE_TYPE(M::NewSomeOfferWindow, "Meta.Offers.NewSomeOfferWindow")
    .Base<M::OfferWindowBase>()
    .Implements<App::Core::Windows::Runtime::Common::IWindowGraphics>();

namespace Meta::Offers {

// The producer is made with the object, so SignalEvents has one to return even before Awake or
// Init.
OfferWindowBase::OfferWindowBase()
    : m_SignalEventsProducer(std::make_shared<App::Core::Windows::Runtime::Common::SignalEventsProducer>()) {}

void OfferWindowBase::Awake() {
    Bind();
}

// Both Awake and Init call this, in whichever order they run. Removing the old listener first
// leaves one listener per button, so a press is handled once. An unset button is skipped.
void OfferWindowBase::Bind() {
    if (auto* close = m_CloseButton.Get()) {
        close->onClick().RemoveListener(m_CloseConnection);
        m_CloseConnection = close->onClick().AddListener([this] { OnCloseClick(); });
    }
    if (auto* buy = m_BuyButton.Get()) {
        buy->onClick().RemoveListener(m_BuyConnection);
        m_BuyConnection = buy->onClick().AddListener([this] { OnBuyClick(); });
    }
}

// The listeners capture this, so they are taken off in case a button outlives the window.
void OfferWindowBase::OnDestroy() {
    if (auto* close = m_CloseButton.Get()) {
        close->onClick().RemoveListener(m_CloseConnection);
    }
    if (auto* buy = m_BuyButton.Get()) {
        buy->onClick().RemoveListener(m_BuyConnection);
    }
}

std::string OfferWindowBase::InformationText(const Common::OrvanLiveOps::Offers::OfferDto& offerDto) {
    return std::string("Cost: ")
        .append(std::to_string(offerDto.Cost()))
        .append("\nDiscount: ")
        .append(std::to_string(offerDto.Discount()))
        .append("\nTittle: ")
        .append(offerDto.TitleKey());
}

void OfferWindowBase::Init(const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                           TemplateEvents::IEventManager* eventManager) {
    Bind();
    if (auto* text = m_OfferInformationText.Get()) {
        text->SetText(InformationText(offerDto));
    }
    // Until this is set, a buy press does nothing, as each OnBuyClick checks for the bus.
    m_EventManager = eventManager;
}

void OfferWindowBase::OnCloseClick() {
    m_SignalEventsProducer->ProduceCloseSignal();
}

void OfferWindowBase::SetActive(bool isActive) {
    gameObject().SetActive(isActive);
}

void TimedOfferWindowBase::SetTimer(const std::string& time) {
    // The time is dropped, not kept for later, so a window that becomes active again shows its old
    // text until the next call.
    if (!gameObject().activeInHierarchy()) {
        return;
    }
    if (auto* text = m_TimerText.Get()) {
        text->SetText(time);
    }
}

void NoAdsWindow::OnBuyClick() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<NoAdsBuySignal>();
    }
}

void NoAdsPlusOfferWindow::OnBuyClick() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<NoAdsPlusBuySignal>();
    }
}

void NewSomeOfferWindow::OnBuyClick() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<NewSomeOfferBuySignal>();
    }
}

} // namespace Meta::Offers
