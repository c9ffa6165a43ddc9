#pragma once
// An animated on/off switch: a click flips it, swaps the background sprite and slides the knob to the on
// (b) or off (a) position.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/reflect/Type.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {
class Image;
class RectTransform;
} // namespace Engine::UI

namespace Common::Windows::Elements {

class GameToggle : public Engine::Component, public Engine::UI::IPointerClickHandler {
    DIGSITE_REFLECTED;

public:
    Engine::Event<bool> OnValueChange;

    [[nodiscard]] bool Value() const { return m_Value; }
    // Sets the value and places the knob at once; no event.
    void SetValue(bool value);
    // A click: flips the value, slides the knob and raises OnValueChange.
    void DoChangeValue();

    void OnPointerClick(Engine::UI::PointerEventData& eventData) override;
    void OnDisable() override;

private:
    void ShowSprite();
    [[nodiscard]] Engine::UI::RectTransform* Target() const;

    Engine::Ref<Engine::UI::RectTransform> knob;
    Engine::Ref<Engine::UI::Image> back;
    Engine::Ref<Engine::UI::RectTransform> a;
    Engine::Ref<Engine::UI::RectTransform> b;
    Engine::UI::SpritePtr pressedSprite;
    Engine::UI::SpritePtr notPressedSprite;
    float changeTime = 0.2f;
    Engine::Tween changeTween;
    bool m_Value = false;
};

} // namespace Common::Windows::Elements
