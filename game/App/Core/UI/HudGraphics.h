#pragma once
// The HUD views made from the templates "UI/MainWindow" and "UI/MainWindow/Unsafe", and the gold slot.
// Every field is set in the template.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI
namespace Core::Player::PlayerInput {
class PlayerInputBlockGraphic;
class PlayerInputUnsafeGraphic;
} // namespace Core::Player::PlayerInput
namespace Core::GameNotification::External {
class GameNotificationView;
}
namespace Core::Health {
class HealthView;
class HealthDamageView;
} // namespace Core::Health
namespace Core::Ads {
class TemporaryUpgradeShovelAdsView;
}
class TaskViewContainer;

namespace Core::UI::Elements {

// The HUD's one-line hint (the selected ore's name).
class HintUI final : public Engine::Component {
public:
    // Sets the text, then shows the hint.
    void Show(const std::string& text);
    // Hides the hint; the text stays.
    void Hide();

    Engine::Ref<Engine::UI::Text> m_Text;
};

} // namespace Core::UI::Elements

namespace Core::UI {

class CurrencySlotGraphic final : public Engine::Component {
public:
    void SetIcon(Engine::UI::SpritePtr sprite);
    void SetCount(const std::string& count);

    Engine::Ref<Engine::UI::Image> m_Icon;
    Engine::Ref<Engine::UI::Text> m_Count;
};

class CurrenciesGraphic final : public Engine::Component {
public:
    Engine::Ref<CurrencySlotGraphic> Soft;
    Engine::Ref<::TaskViewContainer> TaskViewContainer;
};

class MainWindow final : public Engine::Component {
public:
    Engine::Ref<CurrenciesGraphic> Currencies;
    Engine::Ref<Core::Player::PlayerInput::PlayerInputBlockGraphic> PlayerInputBlock;
    Engine::Ref<Core::GameNotification::External::GameNotificationView> GameNotificationView;
    Engine::Ref<Core::Health::HealthView> HealthView;
    Engine::Ref<Elements::HintUI> Hint;
    Engine::Ref<Core::Ads::TemporaryUpgradeShovelAdsView> ShovelAdsView;
};

class MainWindowUnsafe final : public Engine::Component {
public:
    Engine::Ref<Core::Player::PlayerInput::PlayerInputUnsafeGraphic> PlayerInput;
    Engine::Ref<Core::Health::HealthDamageView> HealthDamageView;
};

} // namespace Core::UI
