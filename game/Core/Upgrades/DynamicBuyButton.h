#pragma once
// A buy button in a window: while enabled a tap asks for the purchase of its key; its label shows the cost
// text its feature gives it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Button;
class Text;
} // namespace Engine::UI
namespace Core::Health::Data::Events {
class DynamicBuyButtonInfo;
}

namespace Core::Upgrades {

class DynamicBuyButton final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] const std::string& Key() const { return m_Key; }
    void UpdateInfo(const Core::Health::Data::Events::DynamicBuyButtonInfo& info);

    std::string m_Key;
    Engine::Ref<Engine::UI::Text> m_Label;
    Engine::Ref<Engine::UI::Button> m_Buy;

private:
    Engine::ScopedConnection m_Click;
};

} // namespace Core::Upgrades
