/*
 * Recolours a graphic's mesh from two colours and an angle whenever ModifyMesh is called. The
 * setters only store a value and mark the UI system dirty; the colouring itself happens in
 * ModifyMesh.
 */
#include "Common/Windows/UIGradient.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Common::Windows::UIGradient, "Common.Windows.UIGradient")
    .Module("Common")
    .Base<Engine::UI::BaseMeshEffect>()
    .Field("m_color1", &Common::Windows::UIGradient::m_color1)
    .Field("m_color2", &Common::Windows::UIGradient::m_color2)
    .Field("m_angle", &Common::Windows::UIGradient::m_angle)
    .Field("m_ignoreRatio", &Common::Windows::UIGradient::m_ignoreRatio);

namespace Common::Windows {

void UIGradient::ModifyMesh(Engine::UI::VertexHelper& mesh) {
    const auto* rt = Engine::UI::RectTransform::Of(gameObject());
    // Without a RectTransform the gradient is given a default rectangle.
    const Engine::Rect bounds = rt ? rt->rect() : Engine::Rect{};
    Engine::UI::ApplyTwoColorGradient(mesh, bounds, m_color1, m_color2, m_angle, m_ignoreRatio);
}

void UIGradient::SetColor1(const Engine::Color& c) {
    m_color1 = c;
    Engine::UI::UISystem::MarkDirty();
}

void UIGradient::SetColor2(const Engine::Color& c) {
    m_color2 = c;
    Engine::UI::UISystem::MarkDirty();
}

void UIGradient::SetAngle(float degrees) {
    // Out-of-range angles are clamped, not wrapped: 270 becomes 180, not -90. Only this setter
    // clamps; the reflected field is bound straight to m_angle.
    m_angle = std::clamp(degrees, -180.0f, 180.0f);
    Engine::UI::UISystem::MarkDirty();
}

void UIGradient::SetIgnoreRatio(bool ignore) {
    m_ignoreRatio = ignore;
    Engine::UI::UISystem::MarkDirty();
}

} // namespace Common::Windows
