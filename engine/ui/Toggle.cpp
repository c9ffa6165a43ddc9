/*
 * Keeps an on/off value and enables its graphic to match. Clicks and both setters end in Set,
 * which updates the graphic before it raises the event, so listeners find the two in step.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

DIGSITE_TYPE(Engine::UI::Toggle, "Engine.UI.Toggle")
    .Module("Engine")
    .Base<Engine::UI::Selectable>()
    .Implements<Engine::IClickTarget>()
    .Field("m_IsOn", &Engine::UI::Toggle::m_IsOn)
    .Field("m_Graphic", &Engine::UI::Toggle::m_Graphic);

namespace Engine::UI {

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
    // Setting the same value again raises nothing, so a listener that writes the value back does
    // not recurse.
    if (m_IsOn == on) {
        return;
    }
    m_IsOn = on;
    ShowGraphic();
    if (notify) {
        m_OnValueChanged.Invoke(m_IsOn);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = m_Graphic.Get()) {
        // The check mark is drawn only while the toggle is on.
        g->SetEnabled(m_IsOn);
    }
}

Graphic* Toggle::graphic() const {
    return m_Graphic.Get();
}

void Toggle::SetGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    Click();
}

bool Toggle::CanClick(std::string& why) const {
    if (!enabled() || !IsInteractable()) {
        why = !enabled() ? "the toggle is disabled" : "the toggle is not interactable";
        return false;
    }
    return true;
}

void Toggle::Click() {
    if (!IsActive() || !IsInteractable()) {
        return;
    }
    SetIsOn(!m_IsOn);
}

// The registered field can be filled without passing through Set, so the graphic is matched to it
// before use.
void Toggle::Start() {
    ShowGraphic();
}

} // namespace Engine::UI
