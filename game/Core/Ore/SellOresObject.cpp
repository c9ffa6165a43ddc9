/*
 * Turns a use of the station into an OnSellOresOpen event, which OreController answers by opening
 * the window; without a registered event manager nothing happens.
 */
#include "Core/Ore/SellOresObject.h"

#include "Common/EventManager/EventManager.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Ore::SellOresObject, "Core.Ore.SellOresObject");

namespace Core::Ore {

void SellOresObject::Action() {
    if (TemplateEvents::EventManager::Registered()) {
        TemplateEvents::EventManager::Trigger<Core::Ore::Data::Events::OnSellOresOpen>();
    }
}

} // namespace Core::Ore
