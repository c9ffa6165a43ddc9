#pragma once
// The full-screen cover after a death: fully opaque for one second, then gone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class CanvasGroup;
}

namespace Core::PlayerDead {

class PlayerDeadOverlayGraphic final : public Engine::Component {
public:
    static constexpr float kShowSeconds = 1;

    // Covers the screen and uncovers it after kShowSeconds; a second Show starts the second again.
    void Show();
    void Hide();

    Engine::Ref<Engine::UI::CanvasGroup> m_CanvasGroup;

private:
    Engine::Routine HideLater();

    Engine::Coroutine m_Routine;
    bool m_Running = false;
};

} // namespace Core::PlayerDead
