/*
 * Raises the click event through one gate: pointer clicks with the left button end in Press, which
 * silently drops the press when the button is inactive or not interactable, while CanClick gives
 * the reason as text.
 */
#include "engine/ui/Button.h"

DIGSITE_TYPE(Engine::UI::Button, "Engine.UI.Button")
    .Module("Engine")
    .Base<Engine::UI::Selectable>()
    .Implements<Engine::IClickTarget>();

namespace Engine::UI {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    m_OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    Press();
}

bool Button::CanClick(std::string& why) const {
    if (!enabled()) {
        why = "the button is disabled";
        return false;
    }
    if (!interactable()) {
        why = "the button is not interactable";
        return false;
    }
    // The button's own flag is tested first, so the group is blamed only when that flag is on.
    if (!IsInteractable()) {
        why = "a canvas group above it is not interactable";
        return false;
    }
    return true;
}

} // namespace Engine::UI
