#pragma once
// The flashlight: an on flag the player reads. Until its levels exist it costs nothing and lights nothing.
#include "engine/core/Component.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Core::Flashlight {

// bool: the flashlight's new state.
struct OnFlashlightToggle {};

class FlashlightController final : public Engine::Component {
public:
    void Toggle();
    // Battery cost per second while on.
    [[nodiscard]] float GetEnergy() const { return 0.0f; }

    bool m_FlagActive = false;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
};

} // namespace Core::Flashlight
