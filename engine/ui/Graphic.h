#pragma once
// Base of everything the UI draws (images, raw images, texts): a colour, whether pointers can hit it,
// and the mesh it draws in its rectangle.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/ui/MeshEffect.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

class Graphic : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] const Color& color() const { return m_Color; }
    void SetColor(const Color& color);
    [[nodiscard]] bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target);
    // The colour a selectable's state transition multiplies in (white when none).
    [[nodiscard]] const Color& tintColor() const { return m_TintColor; }
    void SetTintColor(const Color& tint);
    // Colour times tint times the canvas groups' alpha: what is drawn.
    [[nodiscard]] Color effectiveColor() const;

    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] Canvas* canvas() const;
    // Draw order among all graphics as of the last layout (higher is on top); -1 when not drawn.
    [[nodiscard]] int depth() const { return m_Depth; }
    void SetDepth(int depth) { m_Depth = depth; }

    // The mesh in the rectangle's space: the graphic's own, then every enabled mesh effect on its object.
    void BuildMesh(VertexHelper& mesh) const;
    // Whether a point (in the rectangle's space, inside the rectangle) hits this graphic.
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 /*local*/) const { return true; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The default draws the rectangle in the graphic's colour.
    virtual void PopulateMesh(VertexHelper& mesh) const;

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;

private:
    Color m_TintColor = Color::White();
    int m_Depth = -1;
};

} // namespace Engine::UI
