#pragma once
// The settings window's position-reset button: a free face and a rewarded-ad face.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
}

class ResetPlayerPositionButton final : public Engine::Component {
public:
    void AddListener(std::function<void()> action);
    // The ad face when true, the free face otherwise.
    void SetView(bool isRewardView);
    [[nodiscard]] bool IsRewardView() const { return m_IsRewardView; }

    Engine::Ref<Engine::Object> m_FreeView;
    Engine::Ref<Engine::Object> m_AdsView;
    Engine::Ref<Engine::UI::Button> m_Button;

private:
    std::vector<Engine::ScopedConnection> m_Clicks;
    bool m_IsRewardView = false;
};
