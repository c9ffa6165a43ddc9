/*
 * Keeps the list of enabled sprite renderers, which each one joins on enable and leaves on
 * disable, and works out from the sprite's size and pivot the matrix that places its quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/render/ComponentList.h"

namespace Engine {

namespace {
Render::ComponentList<SpriteRenderer>& List() {
    static Render::ComponentList<SpriteRenderer> list;
    return list;
}
// Falls back to 1 for an empty rectangle or a zero scale: 200 pixels at 100 per unit give 2, while
// 200 at 0 give infinity and so 1.
float Units(float pixels, float pixelsPerUnit) {
    const float units = pixels / pixelsPerUnit;
    return std::isfinite(units) && units > 0.0f ? units : 1.0f;
}
} // namespace

const std::vector<SpriteRenderer*>& SpriteRenderer::allRenderers() {
    return List().items();
}

Matrix4x4 SpriteRenderer::QuadToWorld() const {
    Vector2 size(1.0f), pivot(0.5f);
    if (const UI::Sprite* s = m_Sprite.get()) {
        size = {Units(s->rect.width, s->pixelsPerUnit), Units(s->rect.height, s->pixelsPerUnit)};
        pivot = s->pivot;
    }
    // A pivot of (0, 0) on a 2 by 1 sprite gives the offset (1, 0.5), which puts the lower-left
    // corner on the object's origin. The offset is already in units, so the size must be applied
    // to the quad before it.
    const Vector3 offset((0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0.0f);
    return glm::scale(glm::translate(transform().localToWorldMatrix(), offset), Vector3(size, 1.0f));
}

void SpriteRenderer::OnEnable() {
    List().Add(this);
}
void SpriteRenderer::OnDisable() {
    List().Remove(this);
}

} // namespace Engine

DIGSITE_TYPE(Engine::SpriteRenderer, "Engine.SpriteRenderer")
    .Module("Engine")
    .Field("m_Sprite", &Engine::SpriteRenderer::m_Sprite)
    .Field("m_Color", &Engine::SpriteRenderer::m_Color);
