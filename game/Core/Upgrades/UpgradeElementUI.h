#pragma once
// One row of the upgrade window: icon, progress, the price on its buy button, title and tip.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI
namespace Core::Tech::UI::Elements {
class ButtonUI;
}

namespace Core::Upgrades {

class UpgradeElementUI final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void SetIcon(const Engine::UI::SpritePtr& sprite);
    // The fill, clamped to 0..1 (0 for a value that is not a number).
    void SetProgress(float progress);
    // The caption "{0}$".
    void SetPrice(int64_t price);
    void SetTitle(const std::string& title);
    void SetHint(const std::string& hint);

    // A tap on the buy button while the row is enabled.
    Engine::Event<> OnBuy;

    Engine::Ref<Engine::UI::Image> m_Icon;
    Engine::Ref<Engine::UI::Image> m_Progress;
    Engine::Ref<Core::Tech::UI::Elements::ButtonUI> m_Button;
    Engine::Ref<Engine::UI::Text> m_TextTitle;
    Engine::Ref<Engine::UI::Text> m_TextHint;

private:
    Engine::ScopedConnection m_Click;
};

} // namespace Core::Upgrades
