#pragma once
// Whether an injected event bus may still be called from OnDestroy. At shutdown the container (and its
// bus) goes after the scenes' components, so a component's bus is live while it is destroyed; the check
// covers a component that never got one and a container dropped by hand before its scene (tests).
// A listener left behind is harmless: the bus drops listeners whose objects are gone.
#include "Common/EventManager/EventManager.h"

namespace App::Core::EventBus {

[[nodiscard]] inline bool IsLive(const TemplateEvents::IEventManager* bus) {
    return bus && bus == static_cast<const TemplateEvents::IEventManager*>(
                             TemplateEvents::EventManager::Registered());
}

} // namespace App::Core::EventBus
