/*
 * Draws one quad over the object's rectangle, tinted with the graphic's colour, with the UV
 * rectangle's corners as texture coordinates.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::RawImage, "Engine.UI.RawImage")
    .Module("Engine")
    .Base<Engine::UI::Graphic>()
    .Field("m_Texture", &Engine::UI::RawImage::m_Texture)
    .Field("m_UVRect", &Engine::UI::RawImage::m_UVRect);

namespace Engine::UI {

void RawImage::SetTexture(std::string key) {
    m_Texture = std::move(key);
    UISystem::MarkDirty();
}

void RawImage::SetUVRect(const Rect& uv) { m_UVRect = uv; }

void RawImage::PopulateMesh(VertexHelper& mesh) const {
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // A UV rectangle of {0.5, 0, 2, 1} makes u run from 0.5 to 2.5 across the quad.
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, m_Color, {m_UVRect.x, m_UVRect.y},
                 {m_UVRect.x + m_UVRect.width, m_UVRect.y + m_UVRect.height});
}

} // namespace Engine::UI
