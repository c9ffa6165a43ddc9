#pragma once
// One day tile of the daily bonus window: locked, unlocked or done, with the day's reward.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace Engine {
class Object;
}
namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI

namespace Core::DailyBonus::Runtime {

enum class DayState { Locked, Unlocked, Done };

class DailyBonusDayView final : public Engine::Component {
public:
    static constexpr float kDoneItemAlpha = 0.3f;

    void SetDay(const std::string& text);
    void SetReward(const Engine::UI::SpritePtr& icon, const std::string& money);
    // Shows exactly the state's image and texts; the reward is faded when done.
    void SetState(DayState state);
    [[nodiscard]] DayState State() const { return m_State; }

    Engine::Ref<Engine::Object> m_Locked, m_Unlocked, m_Done, m_DoneBG;
    Engine::Ref<Engine::UI::Image> m_Item;
    // Every state's money and day texts, shadows included.
    std::vector<Engine::Ref<Engine::UI::Text>> m_MoneyTexts;
    std::vector<Engine::Ref<Engine::UI::Text>> m_DayTexts;

private:
    DayState m_State = DayState::Locked;
};

} // namespace Core::DailyBonus::Runtime
