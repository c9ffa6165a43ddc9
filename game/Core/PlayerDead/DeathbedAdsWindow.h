#pragma once
// The deathbed window: the reason text, the die button and the revive-by-ad button.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI

namespace Core::PlayerDead {

class DeathbedAdsWindow final : public Engine::Component {
public:
    // Adds the two actions as the click listeners of the die and the ad button.
    void SetActions(std::function<void()> onDead, std::function<void()> onRewardAds);
    void SetText(const std::string& text);
    void Show();
    void Hide();
    [[nodiscard]] bool IsShown() const;
    void OnDestroy() override;

    Engine::Ref<Engine::UI::Button> m_DeadButton;
    Engine::Ref<Engine::UI::Button> m_RewardAdsButton;
    Engine::Ref<Engine::UI::Text> m_Text;

private:
    Engine::ScopedConnection m_OnDead;
    Engine::ScopedConnection m_OnRewardAds;
};

} // namespace Core::PlayerDead
