#pragma once
// Components that place their children: the child rectangles are driven by the group (anchors, size and
// position along each axis) every layout pass. The layout asks for the horizontal sizes of a subtree
// bottom-up, then lets each group set its children horizontally top-down, then the same vertically.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UITypes.h"

namespace Engine::UI {

class RectTransform;

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] const RectOffset& padding() const { return m_Padding; }
    void SetPadding(const RectOffset& padding);
    [[nodiscard]] TextAnchor childAlignment() const { return m_ChildAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // Collects the children it places: active, with a rect transform, not ignoring layout.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;

    [[nodiscard]] float minWidth() const override { return m_TotalMin[0]; }
    [[nodiscard]] float preferredWidth() const override { return m_TotalPreferred[0]; }
    [[nodiscard]] float flexibleWidth() const override { return m_TotalFlexible[0]; }
    [[nodiscard]] float minHeight() const override { return m_TotalMin[1]; }
    [[nodiscard]] float preferredHeight() const override { return m_TotalPreferred[1]; }
    [[nodiscard]] float flexibleHeight() const override { return m_TotalFlexible[1]; }

    [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return m_RectChildren; }
    [[nodiscard]] RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The 0..1 position of the alignment on an axis (0 left or top).
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    // Where a block of `requiredSpaceWithoutPadding` starts on an axis, measured from the left or top.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child along an axis, `pos` inward from the left or top edge, with `size` (or its own size).
    void SetChildAlongAxis(RectTransform& rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float scaleFactor) const;
    void SetChildAlongAxisWithScale(RectTransform& rect, int axis, float pos, float size,
                                    float scaleFactor) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    [[nodiscard]] float GetTotalMinSize(int axis) const { return m_TotalMin[axis]; }
    [[nodiscard]] float GetTotalPreferredSize(int axis) const { return m_TotalPreferred[axis]; }
    [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return m_TotalFlexible[axis]; }

    RectOffset m_Padding;
    TextAnchor m_ChildAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> m_RectChildren;
    float m_TotalMin[2] = {0, 0};
    float m_TotalPreferred[2] = {0, 0};
    float m_TotalFlexible[2] = {0, 0};
};

// Children in a row (horizontal) or a column (vertical), with spacing, optionally sized by the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] float spacing() const { return m_Spacing; }
    void SetSpacing(float spacing);
    [[nodiscard]] bool childForceExpandWidth() const { return m_ChildForceExpandWidth; }
    [[nodiscard]] bool childForceExpandHeight() const { return m_ChildForceExpandHeight; }
    [[nodiscard]] bool childControlWidth() const { return m_ChildControlWidth; }
    [[nodiscard]] bool childControlHeight() const { return m_ChildControlHeight; }
    [[nodiscard]] bool childScaleWidth() const { return m_ChildScaleWidth; }
    [[nodiscard]] bool childScaleHeight() const { return m_ChildScaleHeight; }
    void SetChildForceExpand(bool width, bool height);
    void SetChildControlSize(bool width, bool height);
    void SetChildScale(bool width, bool height);

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

    float m_Spacing = 0;
    bool m_ChildForceExpandWidth = true;
    bool m_ChildForceExpandHeight = true;
    bool m_ChildControlWidth = true;
    bool m_ChildControlHeight = true;
    bool m_ChildScaleWidth = false;
    bool m_ChildScaleHeight = false;

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace Engine::UI
