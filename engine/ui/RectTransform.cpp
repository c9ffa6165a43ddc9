/*
 * Turns anchors, pivot, size and anchored position into a rectangle and a transform position.
 * Setters store values and mark the UI dirty; Resolve then computes the rectangle from the
 * parent's, and SetResolved stores the world map and bounds. Resolve remembers the reference point
 * and the position it wrote, so that a later difference in the transform can be read as a move
 * made from outside.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::RectTransform, "Engine.UI.RectTransform")
    .Module("Engine")
    .Field("m_AnchorMin", &Engine::UI::RectTransform::m_AnchorMin)
    .Field("m_AnchorMax", &Engine::UI::RectTransform::m_AnchorMax)
    .Field("m_Pivot", &Engine::UI::RectTransform::m_Pivot)
    .Field("m_SizeDelta", &Engine::UI::RectTransform::m_SizeDelta)
    .Field("m_AnchoredPosition", &Engine::UI::RectTransform::m_AnchoredPosition);

namespace Engine::UI {

// Returns false for a nearly singular matrix and leaves out untouched. Pass a different object as
// out: its fields are written while this one's are still being read.
bool Affine2::Inverse(Affine2& out) const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) {
        return false;
    }
    const float inv = 1.0f / det;
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    // The translation uses the inverted linear part, so it has to come after it.
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

RectTransform* RectTransform::Of(const Object& object) {
    return object.GetComponent<RectTransform>();
}

RectTransform& RectTransform::Ensure(Object& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) {
        return *rt;
    }
    return *object.AddComponent<RectTransform>();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    m_AnchorMin = v;
    UISystem::MarkDirty();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    m_AnchorMax = v;
    UISystem::MarkDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
    UISystem::MarkDirty();
}

void RectTransform::SetPivot(Vector2 v) {
    m_Pivot = v;
    UISystem::MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    m_SizeDelta = v;
    UISystem::MarkDirty();
}

// Includes outside moves that Resolve has not folded in yet. With a stored value of (10, 0), a
// last written position of (100, 50) and the transform now at (130, 50), the result is (40, 0).
// Before the first Resolve there is nothing to compare with, so the stored value is returned.
Vector2 RectTransform::anchoredPosition() const {
    if (!m_HasReference) {
        return m_AnchoredPosition;
    }
    const Vector3& lp = transform().localPosition();
    const Vector2 now(lp.x, lp.y);
    return now == m_LastWritten ? m_AnchoredPosition : m_AnchoredPosition + (now - m_LastWritten);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_AnchoredPosition = v;
    if (m_HasReference) {
        const Vector3 lp = transform().localPosition();
        // m_LastWritten has to match what the transform receives, or the next read would take this
        // write for an outside move and add it again.
        m_LastWritten = m_Reference + v;
        transform().SetLocalPosition({m_LastWritten.x, m_LastWritten.y, lp.z});
    }
    UISystem::MarkDirty();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_SizeDelta * m_Pivot;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_SizeDelta * (Vector2(1, 1) - m_Pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size delta 100 and
// position 0, going from -50 to -30 gives size delta 80 and position 10, so the upper offset stays
// 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - offsetMin();
    m_SizeDelta -= offset;
    SetAnchoredPosition(anchoredPosition() + offset * (Vector2(1, 1) - m_Pivot));
}

// The mirror case: the position shifts by the pivot's share of the change, which keeps offsetMin
// in place.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - offsetMax();
    m_SizeDelta += offset;
    SetAnchoredPosition(anchoredPosition() + offset * m_Pivot);
}

// Uses the parent's rectangle from its last layout, or 0 without a parent rect transform. With
// anchors 0 and 1 in a parent 800 wide, a size of 300 gives a size delta of -500.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int i = static_cast<int>(axis);
    Transform* parent = transform().parent();
    const RectTransform* parentRect = parent ? Of(parent->gameObject()) : nullptr;
    const float parentSize =
        parentRect ? parentRect->m_Rect.width * (i == 0) + parentRect->m_Rect.height * (i == 1) : 0;
    m_SizeDelta[i] = size - parentSize * (m_AnchorMax[i] - m_AnchorMin[i]);
    UISystem::MarkDirty();
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = end ? 1.0f : 0.0f;
    m_AnchorMin[axis] = anchor;
    m_AnchorMax[axis] = anchor;
    m_SizeDelta[axis] = size;
    Vector2 p = anchoredPosition();
    // For the right edge with inset 10, size 100 and pivot 0.5, this is -10 - 50 = -60, which puts
    // the right side 10 inside the parent.
    p[axis] = end ? -inset - size * (1 - m_Pivot[axis]) : inset + size * m_Pivot[axis];
    // This still places the transform against the old reference point; the next Resolve applies
    // the new anchors and keeps the anchored position.
    SetAnchoredPosition(p);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Vector2 local[4] = {{m_Rect.x, m_Rect.y},
                              {m_Rect.x, m_Rect.y + m_Rect.height},
                              {m_Rect.x + m_Rect.width, m_Rect.y + m_Rect.height},
                              {m_Rect.x + m_Rect.width, m_Rect.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 w = m_LocalToWorld.Apply(local[i]);
        corners[i] = {w.x, w.y, 0};
    }
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    Affine2 inv;
    if (!m_LocalToWorld.Inverse(inv)) {
        return false;
    }
    local = inv.Apply(screen);
    return true;
}

void RectTransform::Resolve(const Rect& parentRect) {
    const Vector3 lp = transform().localPosition();
    const Vector2 now(lp.x, lp.y);
    // Outside moves are folded in first, because the target computed below would otherwise
    // overwrite them.
    if (m_HasReference && now != m_LastWritten) {
        m_AnchoredPosition += now - m_LastWritten;
    }
    const Vector2 parentSize(parentRect.width, parentRect.height);
    const Vector2 size = SizeIn(parentSize);
    m_Rect = Rect{-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y};
    // In a parent rectangle {-400, -300, 800, 600}, anchors at (1, 1) give the reference (400,
    // 300), the parent's upper-right corner.
    const Vector2 reference = Vector2(parentRect.x, parentRect.y) +
                              parentSize * (m_AnchorMin + (m_AnchorMax - m_AnchorMin) * m_Pivot);
    const Vector2 target = reference + m_AnchoredPosition;
    // The transform is left alone when it already stands at the target, except on the first pass.
    if (!m_HasReference || target != now) {
        transform().SetLocalPosition({target.x, target.y, lp.z});
    }
    m_Reference = reference;
    m_LastWritten = target;
    m_HasReference = true;
}

void RectTransform::SetResolved(const Rect& rect, const Affine2& localToWorld) {
    m_Rect = rect;
    m_LocalToWorld = localToWorld;
    // Corners may change order under rotation or a negative scale, so the bounds come from all
    // four.
    Vector3 c[4];
    GetWorldCorners(c);
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    m_WorldRect = Rect{minX, minY, maxX - minX, maxY - minY};
}

void RectTransform::OnEnable() {
    UISystem::MarkDirty();
}
void RectTransform::OnDisable() {
    UISystem::MarkDirty();
}

} // namespace Engine::UI
