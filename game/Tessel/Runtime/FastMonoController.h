#pragma once
// Base of components that configure themselves: one that was inactive when the container registered
// its scene gets its fields filled through the current context when it is first enabled.
// Subclasses that override OnEnable call FastMonoController::OnEnable first.
#include "engine/core/Component.h"

namespace Tessel {

class IApplicationContext;

class FastMonoController : public Engine::Component {
public:
    void SetInactiveOnStart() { m_IsInactiveOnStart = true; }
    void Configure(IApplicationContext& context);
    void OnEnable() override;

    [[nodiscard]] bool IsInactiveOnStart() const { return m_IsInactiveOnStart; }
    [[nodiscard]] bool IsConfigured() const { return m_AlreadyConfigure; }

private:
    bool m_IsInactiveOnStart = false;
    bool m_AlreadyConfigure = false;
};

} // namespace Tessel
