/*
 * Keeps the working set of triggers and the saved list in step. The set decides whether a call
 * changes anything; only then is the list changed and UpdateOffersSignal raised. The signal comes
 * last, so its handlers read the new state.
 */
#include "App/Meta/Offers/OffersData.h"

#include <algorithm>

#include "Common/EventManager/IEventManager.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Meta::Offers::OffersData, "Meta.Offers.OffersData")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_Triggers", &Meta::Offers::OffersData::m_Triggers);

namespace Meta::Offers {

// A trigger that is not in the list changes nothing. From ["a", "b", "a"], removing "a" leaves
// ["b", "a"].
void OfferDataController::Remove(const std::string& trigger) {
    auto& triggers = m_OffersData.m_Triggers;
    if (const auto found = std::find(triggers.begin(), triggers.end(), trigger); found != triggers.end()) {
        triggers.erase(found);
    }
}

// The set is a copy of the list, so later changes must go through this class to reach both.
TriggerController::TriggerController(IOfferDataController& offersDataController,
                                     TemplateEvents::IEventManager* eventManager)
    : m_Triggers(offersDataController.GetTriggers().begin(), offersDataController.GetTriggers().end()),
      m_OffersDataController(offersDataController), m_EventManager(eventManager) {}

void TriggerController::AddTrigger(const std::string& trigger) {
    if (!m_Triggers.insert(trigger).second) {
        return;
    }
    m_OffersDataController.AddTrigger(trigger);
    if (m_EventManager) {
        m_EventManager->TriggerEvent<UpdateOffersSignal>();
    }
}

void TriggerController::RemoveTrigger(const std::string& trigger) {
    if (m_Triggers.erase(trigger) == 0) {
        return;
    }
    m_OffersDataController.Remove(trigger);
    if (m_EventManager) {
        m_EventManager->TriggerEvent<UpdateOffersSignal>();
    }
}

} // namespace Meta::Offers
