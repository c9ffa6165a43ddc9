#pragma once
// Base of the UI controls a pointer can use (buttons, toggles, sliders): whether it is interactable
// (its own flag and every canvas group above it) and the colour tint of its target graphic for the
// states normal, highlighted (pointer over it), pressed and disabled.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
};

enum class SelectableTransition { None = 0, ColorTint = 1 };
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] bool interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // Interactable itself and allowed by every canvas group above it.
    [[nodiscard]] bool IsInteractable() const;
    // Enabled on an active object.
    [[nodiscard]] bool IsActive() const { return isActiveAndEnabled(); }

    [[nodiscard]] SelectableTransition transition() const { return m_Transition; }
    void SetTransition(SelectableTransition transition);
    [[nodiscard]] const ColorBlock& colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    [[nodiscard]] Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    [[nodiscard]] SelectionState currentSelectionState() const;
    [[nodiscard]] bool isPointerInside() const { return m_PointerInside; }
    [[nodiscard]] bool isPointerDown() const { return m_PointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Applies the current state's tint to the target graphic.
    void UpdateVisualState();

    bool m_Interactable = true;
    SelectableTransition m_Transition = SelectableTransition::ColorTint;
    ColorBlock m_Colors;
    Ref<Graphic> m_TargetGraphic;

private:
    bool m_PointerInside = false;
    bool m_PointerDown = false;
};

} // namespace Engine::UI
