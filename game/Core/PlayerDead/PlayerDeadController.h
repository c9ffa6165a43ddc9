#pragma once
// The deathbed. Until its window exists it opens and settles at once: the die handler runs (and announces
// the death), and the deathbed closes again, so a feature that opens it never waits on nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace TemplateEvents {
class IEventManager;
}

namespace Core::PlayerDead {

class PlayerDeadController final : public Engine::Component {
public:
    // Raises OnDeathbed(true) before it returns and OnDeathbed(false) after the handler ran.
    void Deathbed(std::function<void()> onDead, std::function<void(bool)> onRewarded, const std::string& reason);
    [[nodiscard]] bool IsOpen() const { return m_IsOpen; }

    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    std::function<void()> m_OnDead;
    std::function<void(bool)> m_OnRewarded;
    bool m_IsOpen = false;
};

} // namespace Core::PlayerDead
