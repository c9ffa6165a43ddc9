/*
 * Tracks whether the pointer is over a control and whether it is pressed, and turns that into a
 * tint on a target graphic. The pointer handlers and setters change the stored state and then call
 * UpdateVisualState, which asks currentSelectionState for the state and picks the colour. The
 * state is derived on each call, not stored, so any new input to it must be followed by
 * UpdateVisualState to show.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::ColorBlock, "Engine.UI.ColorBlock")
    .Module("Engine")
    .Field("m_NormalColor", &Engine::UI::ColorBlock::normalColor)
    .Field("m_HighlightedColor", &Engine::UI::ColorBlock::highlightedColor)
    .Field("m_PressedColor", &Engine::UI::ColorBlock::pressedColor)
    .Field("m_SelectedColor", &Engine::UI::ColorBlock::selectedColor)
    .Field("m_DisabledColor", &Engine::UI::ColorBlock::disabledColor)
    .Field("m_ColorMultiplier", &Engine::UI::ColorBlock::colorMultiplier)
    .Field("m_FadeDuration", &Engine::UI::ColorBlock::fadeDuration);

DIGSITE_TYPE(Engine::UI::Selectable, "Engine.UI.Selectable")
    .Module("Engine")
    .Field("m_Interactable", &Engine::UI::Selectable::m_Interactable)
    .Field("m_Transition", &Engine::UI::Selectable::m_Transition)
    .Field("m_Colors", &Engine::UI::Selectable::m_Colors)
    .Field("m_TargetGraphic", &Engine::UI::Selectable::m_TargetGraphic);

namespace Engine::UI {

void Selectable::SetInteractable(bool interactable) {
    if (m_Interactable != interactable) {
        m_Interactable = interactable;
        if (!interactable) {
            // Drops a press in progress, so the control doesn't come back as pressed when it is
            // made interactable again. The hover flag stays, as the pointer may still be over it.
            m_PointerDown = false;
        }
        UpdateVisualState();
        UISystem::MarkDirty();
    }
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::SetTransition(SelectableTransition transition) {
    m_Transition = transition;
    UpdateVisualState();
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    UpdateVisualState();
}

Graphic* Selectable::targetGraphic() const {
    return m_TargetGraphic.Get();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    m_TargetGraphic = graphic;
    UpdateVisualState();
}

// The order of the tests is the priority: disabled hides a press, and a press hides the hover. A
// held control therefore stays pressed when the pointer slides off it.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (m_PointerDown) {
        return SelectionState::Pressed;
    }
    if (m_PointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::UpdateVisualState() {
    Graphic* g = m_TargetGraphic.Get();
    if (!g || m_Transition != SelectableTransition::ColorTint) {
        return;
    }
    Color c = m_Colors.normalColor;
    switch (currentSelectionState()) {
    case SelectionState::Normal:
        c = m_Colors.normalColor;
        break;
    case SelectionState::Highlighted:
        c = m_Colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        c = m_Colors.pressedColor;
        break;
    case SelectionState::Selected:
        c = m_Colors.selectedColor;
        break;
    case SelectionState::Disabled:
        c = m_Colors.disabledColor;
        break;
    }
    // The multiplier scales alpha along with the colour: 0.5 turns the default disabled alpha of
    // about 0.5 into 0.25.
    const float k = m_Colors.colorMultiplier;
    g->SetTintColor(Color(c.r * k, c.g * k, c.b * k, c.a * k));
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) {
        return;
    }
    m_PointerDown = true;
    UpdateVisualState();
}

// Unlike the press, the release isn't refused when the control is not interactable; otherwise one
// blocked while held would stay pressed.
void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) {
        return;
    }
    m_PointerDown = false;
    UpdateVisualState();
}

// Recorded even while the control is not interactable, so the highlight is right once it becomes
// usable under a resting pointer.
void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
    UpdateVisualState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
    UpdateVisualState();
}

void Selectable::Awake() {
    // A graphic that was already assigned wins over the one on this object.
    if (m_TargetGraphic.IsNull()) {
        m_TargetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    UpdateVisualState();
    UISystem::MarkDirty();
}

void Selectable::OnDisable() {
    // Both flags are cleared so that the control doesn't return highlighted or pressed from before
    // it was disabled. The tint goes back to white until OnEnable applies the state's colour
    // again.
    m_PointerDown = false;
    m_PointerInside = false;
    if (Graphic* g = m_TargetGraphic.Get(); g && m_Transition == SelectableTransition::ColorTint) {
        g->SetTintColor(Color::White());
    }
    UISystem::MarkDirty();
}

} // namespace Engine::UI
