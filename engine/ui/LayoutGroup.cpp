/*
 * Measures and places the children of a row or column, one axis at a time. The horizontal input
 * step collects the children and adds up their sizes; the vertical one reuses that list, so it
 * must come later in the same pass. For each axis the measured totals are stored in the group,
 * where a parent group can read them as this group's own sizes and the placing step reads them to
 * share out the space. Rows and columns run the same two routines and differ only in a flag that
 * says which axis the children follow.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::RectOffset, "Engine.UI.RectOffset")
    .Module("Engine")
    .Field("left", &Engine::UI::RectOffset::left)
    .Field("right", &Engine::UI::RectOffset::right)
    .Field("top", &Engine::UI::RectOffset::top)
    .Field("bottom", &Engine::UI::RectOffset::bottom);

// The collected children and the totals are left out: each pass works them out again.
DIGSITE_TYPE(Engine::UI::LayoutGroup, "Engine.UI.LayoutGroup")
    .Module("Engine")
    .Implements<Engine::UI::ILayoutElement>()
    .Implements<Engine::UI::ILayoutController>()
    .Field("m_Padding", &Engine::UI::LayoutGroup::m_Padding)
    .Field("m_ChildAlignment", &Engine::UI::LayoutGroup::m_ChildAlignment);

DIGSITE_TYPE(Engine::UI::HorizontalOrVerticalLayoutGroup, "Engine.UI.HorizontalOrVerticalLayoutGroup")
    .Module("Engine")
    .Base<Engine::UI::LayoutGroup>()
    .Field("m_Spacing", &Engine::UI::HorizontalOrVerticalLayoutGroup::m_Spacing)
    .Field("m_ChildForceExpandWidth", &Engine::UI::HorizontalOrVerticalLayoutGroup::m_ChildForceExpandWidth)
    .Field("m_ChildForceExpandHeight", &Engine::UI::HorizontalOrVerticalLayoutGroup::m_ChildForceExpandHeight)
    .Field("m_ChildControlWidth", &Engine::UI::HorizontalOrVerticalLayoutGroup::m_ChildControlWidth)
    .Field("m_ChildControlHeight", &Engine::UI::HorizontalOrVerticalLayoutGroup::m_ChildControlHeight)
    .Field("m_ChildScaleWidth", &Engine::UI::HorizontalOrVerticalLayoutGroup::m_ChildScaleWidth)
    .Field("m_ChildScaleHeight", &Engine::UI::HorizontalOrVerticalLayoutGroup::m_ChildScaleHeight);

DIGSITE_TYPE(Engine::UI::HorizontalLayoutGroup, "Engine.UI.HorizontalLayoutGroup")
    .Module("Engine")
    .Base<Engine::UI::HorizontalOrVerticalLayoutGroup>();

DIGSITE_TYPE(Engine::UI::VerticalLayoutGroup, "Engine.UI.VerticalLayoutGroup")
    .Module("Engine")
    .Base<Engine::UI::HorizontalOrVerticalLayoutGroup>();

namespace Engine::UI {

void LayoutGroup::SetPadding(const RectOffset& padding) {
    m_Padding = padding;
    UISystem::MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    m_ChildAlignment = alignment;
    UISystem::MarkDirty();
}

RectTransform* LayoutGroup::rectTransform() const {
    return RectTransform::Of(gameObject());
}

// The list keeps the order of the children, which becomes their order in the row or column. It
// holds plain pointers that own nothing and stay until the next call clears them.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    m_RectChildren.clear();
    for (const auto& child : gameObject().children()) {
        if (!child->activeInHierarchy()) {
            continue;
        }
        RectTransform* rt = RectTransform::Of(*child);
        if (!rt || !rt->enabled() || LayoutUtility::IgnoresLayout(*rt)) {
            continue;
        }
        m_RectChildren.push_back(rt);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(m_ChildAlignment) : VerticalFraction(m_ChildAlignment);
}

// With 200 available, 10 of padding on each side and a block of 100, the surplus is 80; an
// alignment of 0.5 gives 10 + 40 = 50. A block that is too large makes the surplus negative, so
// any alignment above 0 moves its start back, possibly past the edge.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float requiredSpace = requiredSpaceWithoutPadding +
                                static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const RectTransform* rt = rectTransform();
    const float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top) +
           surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos) const {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

// Keeps the child's size and only moves it. Position is set at the pivot, so the distance from the
// child's near edge to its pivot is added, scaled: pos 10, size 100, pivot 0.5 and scale 2 give x
// = 110.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos,
                                             float scaleFactor) const {
    // Both anchors sit in the parent's top left corner, so positions count from there. As y grows
    // upwards, the vertical position is negated and uses the part of the child above its pivot, 1
    // - pivot.
    rect.SetAnchors({0, 1}, {0, 1});
    Vector2 p = rect.anchoredPosition();
    const float size = rect.sizeDelta()[axis];
    p[axis] = axis == 0 ? pos + size * rect.pivot()[axis] * scaleFactor
                        : -pos - size * (1 - rect.pivot()[axis]) * scaleFactor;
    rect.SetAnchoredPosition(p);
}

// Writes the size unscaled, as the scale only affects how far the pivot lies from the edge. Size
// and position are read whole and changed in one component, which keeps the values of the other
// axis.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size,
                                             float scaleFactor) const {
    rect.SetAnchors({0, 1}, {0, 1});
    Vector2 s = rect.sizeDelta();
    s[axis] = size;
    rect.SetSizeDelta(s);
    Vector2 p = rect.anchoredPosition();
    p[axis] = axis == 0 ? pos + size * rect.pivot()[axis] * scaleFactor
                        : -pos - size * (1 - rect.pivot()[axis]) * scaleFactor;
    rect.SetAnchoredPosition(p);
}

// Index 0 is horizontal and 1 vertical. The width and height getters of the layout element
// interface return these values, which is how nested groups pass their sizes upwards.
void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_TotalMin[axis] = totalMin;
    m_TotalPreferred[axis] = totalPreferred;
    m_TotalFlexible[axis] = totalFlexible;
}

void LayoutGroup::OnEnable() {
    UISystem::MarkDirty();
}
void LayoutGroup::OnDisable() {
    UISystem::MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    m_Spacing = spacing;
    UISystem::MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    m_ChildForceExpandWidth = width;
    m_ChildForceExpandHeight = height;
    UISystem::MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    m_ChildControlWidth = width;
    m_ChildControlHeight = height;
    UISystem::MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildScale(bool width, bool height) {
    m_ChildScaleWidth = width;
    m_ChildScaleHeight = height;
    UISystem::MarkDirty();
}

// A child whose size the group does not control counts with its present size as both minimum and
// preferred. Force expand still applies to it: it gets a larger cell, not a larger size. The
// flexible size is raised to at least 1, so 0 becomes 1 and 3 stays 3.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding =
        static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when this axis runs across the children: the width of a column or the height of a row.
    // There the largest child counts; along the children the sizes add up.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        // The flexible share is scaled too, because placing multiplies the final child size by the
        // scale. At flexible 1 and scale 2 the total is 2, the child grows by half the surplus,
        // and scaling makes that the whole surplus.
        if (useScale) {
            const float scale = child->transform().localScale()[axis];
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + m_Spacing;
            totalPreferred += preferred + m_Spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added one spacing, but there is one gap fewer than children. Padding 20, spacing
    // 5 and three children of 50 give 185, then 180. Without children nothing was added, so
    // nothing is taken off.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= m_Spacing;
        totalPreferred -= m_Spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Needs the totals measured for the same axis in this pass, and the group's own rectangle already
// set on it, since that size is what gets shared out.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const RectTransform* self = rectTransform();
    if (!self) {
        return;
    }
    const float size = axis == 0 ? self->rect().width : self->rect().height;
    const bool controlSize = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    const bool useScale = axis == 0 ? m_ChildScaleWidth : m_ChildScaleHeight;
    const bool forceExpand = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    const float padding = static_cast<float>(axis == 0 ? m_Padding.horizontal() : m_Padding.vertical());
    const auto& children = rectChildren();
    if (alongOtherAxis) {
        const float innerSize = size - padding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float scaleFactor = useScale ? child->transform().localScale()[axis] : 1.0f;
            // With size 200 and padding 20 the inner size is 180: a child with preferred size 50
            // gets 50, a flexible one 180, and one with minimum 190 gets 190 and overflows. The
            // inner max keeps the upper bound from falling below the lower, which std::clamp
            // requires.
            const float requiredSpace =
                std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float startOffset = GetStartOffset(axis, requiredSpace * scaleFactor);
            if (controlSize) {
                SetChildAlongAxisWithScale(*child, axis, startOffset, requiredSpace, scaleFactor);
            } else {
                // The child keeps its size and is aligned within its cell: a child of 100 in a
                // cell of 180 at alignment 0.5 starts 40 further in.
                const float offsetInCell = (requiredSpace - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxisWithScale(*child, axis, startOffset + offsetInCell, scaleFactor);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_Padding.left : m_Padding.top);
    float itemFlexibleMultiplier = 0;
    // Space beyond the preferred total goes either to alignment, when no child is flexible, or to
    // the flexible children. With no surplus the children start at the padding whatever the
    // alignment.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // The padding is taken off because the start offset adds it again.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padding);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // A size of 300 with a preferred total of 180 leaves 120; flexible sizes 1 and 2 make
            // the multiplier 40, so the children grow by 40 and 80.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise this tells how far the group gets from minimum
    // to preferred: size 150 between 100 and 200 gives 0.5, and a child with 20 and 60 gets 40.
    // Below the minimum total the clamp holds children at their minimum, and they run past the far
    // edge.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp =
            std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                       0.0f, 1.0f);
    }
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float scaleFactor = useScale ? child->transform().localScale()[axis] : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(*child, axis, pos, childSize, scaleFactor);
        } else {
            const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxisWithScale(*child, axis, pos + offsetInCell, scaleFactor);
        }
        // Advances by the space the child takes up on screen after scaling, even when the child is
        // smaller than its cell.
        pos += childSize * scaleFactor + m_Spacing;
    }
}

// The base call must come first, as it fills the child list that the measuring step walks.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Height runs across a row, so the tallest child sets it.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Collects the children first, as in the row; here width runs across the children, so the widest
// one sets it.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
// Stacks the children downwards from the top padding, with the spacing and any surplus shared out
// along the height.
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

} // namespace Engine::UI
