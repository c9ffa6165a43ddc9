#pragma once
// Whether an injected event bus may still be called from OnDestroy: at shutdown the container (and its
// bus) can go before the scene's components, so unsubscribing checks that the bus is still the live one.
// A listener left behind is harmless: the bus drops listeners whose objects are gone.
#include "Common/EventManager/EventManager.h"

namespace App::Core::EventBus {

[[nodiscard]] inline bool IsLive(const TemplateEvents::IEventManager* bus) {
    return bus && bus == static_cast<const TemplateEvents::IEventManager*>(TemplateEvents::EventManager::Registered());
}

} // namespace App::Core::EventBus
