/*
 * Links a buy stand in the world to the purchase logic through the event bus. Action only raises
 * the request with the stand's key; whoever listens for that key decides and takes payment, then
 * sends the new label back through UpdateInfo.
 */
#include "Core/Health/Data/Events/BuyInteractiveObject.h"

#include "Common/EventManager/EventManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Text.h"

DIGSITE_TYPE(Core::Health::Data::Events::BuyInteractiveObject, "Core.Health.Data.Events.BuyInteractiveObject")
    .Field("m_Key", &Core::Health::Data::Events::BuyInteractiveObject::m_Key)
    .Field("m_TMPText", &Core::Health::Data::Events::BuyInteractiveObject::m_TMPText);

namespace Core::Health::Data::Events {

void BuyInteractiveObject::Action() {
    if (auto* bus = TemplateEvents::EventManager::Registered()) {
        bus->TriggerEvent<OnBuy, std::string>(m_Key);
    }
}

// When several stands share a key, the first one found is returned and the others are left alone.
Engine::Ref<BuyInteractiveObject> BuyInteractiveObject::Find(const std::string& key) {
    for (auto* stand : Engine::FindObjectsOfType<BuyInteractiveObject>(true)) {
        if (stand->Key() == key) {
            return Engine::Ref<BuyInteractiveObject>(stand);
        }
    }
    return {};
}

// The key inside info is not compared with this stand's own. The text is kept even without a
// label, so CostText still answers.
void BuyInteractiveObject::UpdateInfo(const DynamicBuyButtonInfo& info) {
    m_CostText = info.m_CostText;
    if (m_TMPText) {
        m_TMPText->SetText(m_CostText);
    }
}

} // namespace Core::Health::Data::Events
