/*
 * Holds a graphic's colour state and builds its mesh. BuildMesh starts from an empty mesh, lets
 * the virtual PopulateMesh fill it, then passes it through the enabled effects. Changes to the
 * raycast flag or the enabled state mark the UI dirty.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::Graphic, "Engine.UI.Graphic")
    .Module("Engine")
    .Field("m_Color", &Engine::UI::Graphic::m_Color)
    .Field("m_RaycastTarget", &Engine::UI::Graphic::m_RaycastTarget);

namespace Engine::UI {

// Colours only change what is drawn, not where: no new layout.
void Graphic::SetColor(const Color& color) { m_Color = color; }

void Graphic::SetRaycastTarget(bool target) {
    m_RaycastTarget = target;
    UISystem::MarkDirty();
}

void Graphic::SetTintColor(const Color& tint) { m_TintColor = tint; }

// Multiplies channel by channel: alpha 0.8 with tint alpha 0.5 under a group alpha of 0.5 gives
// 0.2.
Color Graphic::effectiveColor() const {
    const float alpha = CanvasGroup::EffectiveAlpha(gameObject());
    return {m_Color.r * m_TintColor.r, m_Color.g * m_TintColor.g, m_Color.b * m_TintColor.b,
            m_Color.a * m_TintColor.a * alpha};
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

Canvas* Graphic::canvas() const {
    return UISystem::CanvasOf(gameObject());
}

void Graphic::PopulateMesh(VertexHelper& mesh) const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // Vertices carry the plain colour; tint and group alpha enter only through effectiveColor.
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, m_Color);
}

void Graphic::BuildMesh(VertexHelper& mesh) const {
    mesh.Clear();
    PopulateMesh(mesh);
    // Each effect gets the mesh as the one before left it, so their order matters.
    for (BaseMeshEffect* effect : gameObject().GetComponents<BaseMeshEffect>()) {
        if (effect->enabled()) {
            effect->ModifyMesh(mesh);
        }
    }
}

void Graphic::OnEnable() {
    UISystem::MarkDirty();
}
void Graphic::OnDisable() {
    UISystem::MarkDirty();
}

} // namespace Engine::UI
