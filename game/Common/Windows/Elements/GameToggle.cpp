/*
 * Keeps a switch's value, background sprite and knob position in step. SetValue places the knob
 * directly, while a click goes through DoChangeValue, which slides it with a tween and raises the
 * event. Both stop the previous slide first, since changeTween is shared.
 */
#include "Common/Windows/Elements/GameToggle.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

DIGSITE_TYPE(Common::Windows::Elements::GameToggle, "Common.Windows.Elements.GameToggle")
    .Module("Common")
    .Field("knob", &Common::Windows::Elements::GameToggle::knob)
    .Field("back", &Common::Windows::Elements::GameToggle::back)
    .Field("a", &Common::Windows::Elements::GameToggle::a)
    .Field("b", &Common::Windows::Elements::GameToggle::b)
    .Field("pressedSprite", &Common::Windows::Elements::GameToggle::pressedSprite)
    .Field("notPressedSprite", &Common::Windows::Elements::GameToggle::notPressedSprite)
    .Field("changeTime", &Common::Windows::Elements::GameToggle::changeTime)
    .Field("Value", &Common::Windows::Elements::GameToggle::m_Value);

namespace Common::Windows::Elements {

Engine::UI::RectTransform* GameToggle::Target() const {
    return m_Value ? b.Get() : a.Get();
}

// Reads m_Value, so callers assign the new value before calling it.
void GameToggle::ShowSprite() {
    if (Engine::UI::Image* image = back.Get()) {
        image->SetSprite(m_Value ? pressedSprite : notPressedSprite);
    }
}

void GameToggle::SetValue(bool value) {
    // Otherwise a running slide would go on moving the knob after it has been placed.
    changeTween.Kill(false);
    m_Value = value;
    ShowSprite();
    Engine::UI::RectTransform* k = knob.Get();
    if (Engine::UI::RectTransform* target = Target(); k && target) {
        k->SetAnchoredPosition(target->anchoredPosition());
    }
}

void GameToggle::DoChangeValue() {
    // Stopped where it is, so a quick second click slides the knob back from its current spot
    // without a jump.
    changeTween.Kill(false);
    m_Value = !m_Value;
    ShowSprite();
    Engine::UI::RectTransform* k = knob.Get();
    Engine::UI::RectTransform* target = Target();
    if (k && target) {
        // The tween's callbacks hold a Ref and test it on every use, because the knob may be
        // destroyed during the slide.
        Engine::Ref<Engine::UI::RectTransform> ref(k);
        changeTween =
            Engine::Tweens::To([ref] { return ref ? ref->anchoredPosition() : Engine::Vector2(0, 0); },
                               [ref](Engine::Vector2 p) {
                                   if (ref) {
                                       ref->SetAnchoredPosition(p);
                                   }
                               },
                               target->anchoredPosition(), changeTime)
                .SetTarget(k)
                .SetLink(k);
    }
    // Raised as the slide starts, not when it ends, and even when the knob or target is missing.
    OnValueChange.Invoke(m_Value);
}

void GameToggle::OnPointerClick(Engine::UI::PointerEventData&) {
    DoChangeValue();
}

void GameToggle::OnDisable() {
    // Completes the slide, so a toggle disabled halfway has its knob at the target when shown
    // again.
    changeTween.Kill(true);
}

} // namespace Common::Windows::Elements
