/*
 * Holds the canvas settings and works out the scale in effect. Each setter stores its value
 * unchecked and marks the UI dirty, so an out-of-range match or a factor of zero or less is dealt
 * with on reading, in scaleFactor. The root and the scale are computed afresh on each call, the
 * root by walking up the parents. Enabling and disabling registers and unregisters the canvas with
 * UISystem.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::Canvas, "Engine.UI.Canvas")
    .Module("Engine")
    .Field("m_RenderMode", &Engine::UI::Canvas::m_RenderMode)
    .Field("m_SortingOrder", &Engine::UI::Canvas::m_SortingOrder)
    .Field("m_OverrideSorting", &Engine::UI::Canvas::m_OverrideSorting)
    .Field("m_ScaleMode", &Engine::UI::Canvas::m_ScaleMode)
    .Field("m_ScaleFactor", &Engine::UI::Canvas::m_ScaleFactor)
    .Field("m_ReferenceResolution", &Engine::UI::Canvas::m_ReferenceResolution)
    .Field("m_MatchWidthOrHeight", &Engine::UI::Canvas::m_MatchWidthOrHeight)
    .Field("m_ReferencePixelsPerUnit", &Engine::UI::Canvas::m_ReferencePixelsPerUnit);

namespace Engine::UI {

void Canvas::SetRenderMode(RenderMode mode) {
    m_RenderMode = mode;
    UISystem::MarkDirty();
}

void Canvas::SetSortingOrder(int order) {
    m_SortingOrder = order;
    UISystem::MarkDirty();
}

void Canvas::SetOverrideSorting(bool value) {
    m_OverrideSorting = value;
    UISystem::MarkDirty();
}

void Canvas::SetScaleMode(ScaleMode mode) {
    m_ScaleMode = mode;
    UISystem::MarkDirty();
}

void Canvas::SetReferenceResolution(Vector2 resolution) {
    m_ReferenceResolution = resolution;
    UISystem::MarkDirty();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    m_MatchWidthOrHeight = match;
    UISystem::MarkDirty();
}

void Canvas::SetScaleFactor(float factor) {
    m_ScaleFactor = factor;
    UISystem::MarkDirty();
}

float Canvas::scaleFactor() const {
    // The root has no enabled canvas above it and so is its own root; the recursion goes one level
    // deep.
    const Canvas* root = rootCanvas();
    if (root && root != this) {
        return root->scaleFactor();
    }
    if (m_RenderMode == RenderMode::WorldSpace) {
        return 1;
    }
    // A reference side of zero or less has no usable ratio or logarithm, so such a canvas falls
    // through to the constant factor.
    if (m_ScaleMode == ScaleMode::ScaleWithScreenSize && m_ReferenceResolution.x > 0 &&
        m_ReferenceResolution.y > 0) {
        const float logW = std::log2(static_cast<float>(Screen::width()) / m_ReferenceResolution.x);
        const float logH = std::log2(static_cast<float>(Screen::height()) / m_ReferenceResolution.y);
        const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
        // Blending logarithms gives a geometric mean: a 1600x600 screen against 800x600 has ratios
        // 2 and 1, and match 0.5 gives 2^0.5, about 1.41, not 1.5.
        return std::exp2(logW + (logH - logW) * match);
    }
    return m_ScaleFactor > 0 ? m_ScaleFactor : 1;
}

bool Canvas::isRootCanvas() const {
    return rootCanvas() == this;
}

Canvas* Canvas::rootCanvas() const {
    // The canvas itself is taken without an enabled check, so a disabled one with no enabled
    // canvas above is its own root. Later finds overwrite earlier ones, which leaves the
    // outermost; the break ends only the search within one object.
    const Canvas* found = this;
    for (const Object* o = gameObject().parent(); o; o = o->parent()) {
        for (Canvas* c : o->GetComponents<Canvas>()) {
            if (c->enabled()) {
                found = c;
                break;
            }
        }
    }
    return const_cast<Canvas*>(found);
}

void Canvas::ForceUpdateCanvases() {
    UISystem::ForceUpdate();
}

void Canvas::OnEnable() {
    UISystem::Register(*this);
}
void Canvas::OnDisable() {
    UISystem::Unregister(*this);
}

} // namespace Engine::UI
