/*
 * Lays out children as equal cells in two passes. The input methods turn the child count and the
 * constraint into the sizes the grid asks for; the layout methods then size the children in the
 * horizontal pass and position them on both axes in the vertical one. CountCells supplies the
 * grid's shape for the positioning. Every setter marks the UI dirty, since each value affects the
 * arrangement.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::GridLayoutGroup, "Engine.UI.GridLayoutGroup")
    .Module("Engine")
    .Base<Engine::UI::LayoutGroup>()
    .Field("m_StartCorner", &Engine::UI::GridLayoutGroup::m_StartCorner)
    .Field("m_StartAxis", &Engine::UI::GridLayoutGroup::m_StartAxis)
    .Field("m_CellSize", &Engine::UI::GridLayoutGroup::m_CellSize)
    .Field("m_Spacing", &Engine::UI::GridLayoutGroup::m_Spacing)
    .Field("m_Constraint", &Engine::UI::GridLayoutGroup::m_Constraint)
    .Field("m_ConstraintCount", &Engine::UI::GridLayoutGroup::m_ConstraintCount);

namespace Engine::UI {

void GridLayoutGroup::SetStartCorner(GridCorner corner) {
    m_StartCorner = corner;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetStartAxis(GridAxis axis) {
    m_StartAxis = axis;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetCellSize(Vector2 size) {
    m_CellSize = size;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    m_Spacing = spacing;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    m_Constraint = constraint;
    UISystem::MarkDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
    // Kept at 1 or more because the count is used as a divisor.
    m_ConstraintCount = std::max(1, count);
    UISystem::MarkDirty();
}

void GridLayoutGroup::OnEnable() {
    // Repairs the field itself before the base class is enabled, so the error is logged once and
    // not on each layout.
    if (m_ConstraintCount < 1) {
        Debug::LogError("GridLayoutGroup: constraint count " + std::to_string(m_ConstraintCount) + " of " +
                        gameObject().GetName() + " is taken as 1");
        m_ConstraintCount = 1;
    }
    LayoutGroup::OnEnable();
}

namespace {
// Rounds up for n >= 0 and d > 0: 7 children in lines of 3 give 3 lines, and 0 children give 0.
int CeilDiv(int n, int d) {
    return n / d + (n % d > 0 ? 1 : 0);
}

// Whole cells of `cell` + `spacing` that fit in `space`; unbounded when a cell takes no room.
int CellsThatFit(float space, float cell, float spacing) {
    // Written as a negated comparison so that NaN also ends up here.
    if (!(cell + spacing > 0)) {
        return INT_MAX;
    }
    // n cells have only n - 1 gaps, so one spacing is added to the space before dividing: 320 wide
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps float rounding
    // from losing a cell that just fits.
    const float fit = std::floor((space + spacing + 0.001f) / (cell + spacing));
    if (!(fit >= 1)) {
        return 1;
    }
    // Converting a float beyond the int range is undefined, so large results are capped first.
    return fit >= static_cast<float>(INT_MAX) ? INT_MAX : static_cast<int>(fit);
}
} // namespace

GridLayoutGroup::CellCounts GridLayoutGroup::CountCells(int n) const {
    CellCounts c;
    const int fixed = SafeConstraintCount();
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        c.x = fixed;
        // Stays at 1 for an empty grid, which keeps the later division by perMainAxis valid.
        c.y = n > fixed ? CeilDiv(n, fixed) : 1;
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        c.y = fixed;
        c.x = n > fixed ? CeilDiv(n, fixed) : 1;
    } else {
        const RectTransform* self = rectTransform();
        const float width = self ? self->rect().width : 0;
        const float height = self ? self->rect().height : 0;
        c.x = CellsThatFit(width - static_cast<float>(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
        c.y = CellsThatFit(height - static_cast<float>(m_Padding.vertical()), m_CellSize.y, m_Spacing.y);
    }
    // Counting at least one child keeps the upper bounds of the clamps below from dropping under
    // 1.
    const int count = std::max(n, 1);
    // Shrinks the grid to the cells in use. Two children where 5 by 4 cells fit, filled along
    // rows, give actualX 2 and actualY 1, while perMainAxis stays 5.
    if (m_StartAxis == GridAxis::Horizontal) {
        c.perMainAxis = c.x;
        c.actualX = std::clamp(c.x, 1, count);
        c.actualY = std::clamp(c.y, 1, CeilDiv(count, c.perMainAxis));
    } else {
        c.perMainAxis = c.y;
        c.actualY = std::clamp(c.y, 1, count);
        c.actualX = std::clamp(c.x, 1, CeilDiv(count, c.perMainAxis));
    }
    return c;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = SafeConstraintCount();
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, SafeConstraintCount());
    } else {
        // Can shrink to a single column but prefers a roughly square grid: 10 children ask for 4
        // columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const auto padding = static_cast<float>(m_Padding.horizontal());
    // The last column has no gap after it, hence the spacing taken off: 3 columns of 100 with
    // spacing 10 ask for 320 plus padding.
    SetLayoutInputForAxis(
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        minRows = CeilDiv(count, SafeConstraintCount());
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        minRows = SafeConstraintCount();
    } else {
        // The row count depends on the current width, so the horizontal pass has to settle that
        // width first.
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0;
        const int cellCountX =
            CellsThatFit(width - static_cast<float>(m_Padding.horizontal()), m_CellSize.x, m_Spacing.x);
        minRows = CeilDiv(count, cellCountX);
    }
    const float minSpace = static_cast<float>(m_Padding.vertical()) +
                           (m_CellSize.y + m_Spacing.y) * static_cast<float>(minRows) - m_Spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    if (axis == 0) {
        for (RectTransform* child : children) {
            // With both anchors on the same point, the upper left corner, the size delta is the
            // child's size itself.
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(m_CellSize);
        }
        // Positions wait for the vertical pass because a flexible grid's CountCells also reads the
        // height.
        return;
    }
    const RectTransform* self = rectTransform();
    if (!self || children.empty()) {
        return;
    }
    const int n = static_cast<int>(children.size());
    const CellCounts cells = CountCells(n);
    // Relies on the numbering of GridCorner: the remainder says right, the quotient says lower.
    // LowerRight is 3 and gives 1 and 1.
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    const int cellsPerMainAxis = cells.perMainAxis;
    const int actualCellCountX = cells.actualX;
    const int actualCellCountY = cells.actualY;
    // Measures the cells in use, not those that would fit, so the alignment offset moves the
    // filled block as a whole.
    const Vector2 requiredSpace(static_cast<float>(actualCellCountX) * m_CellSize.x +
                                    static_cast<float>(actualCellCountX - 1) * m_Spacing.x,
                                static_cast<float>(actualCellCountY) * m_CellSize.y +
                                    static_cast<float>(actualCellCountY - 1) * m_Spacing.y);
    const Vector2 startOffset(GetStartOffset(0, requiredSpace.x), GetStartOffset(1, requiredSpace.y));
    for (int i = 0; i < n; ++i) {
        int positionX = 0, positionY = 0;
        if (m_StartAxis == GridAxis::Horizontal) {
            positionX = i % cellsPerMainAxis;
            positionY = i / cellsPerMainAxis;
        } else {
            positionX = i / cellsPerMainAxis;
            positionY = i % cellsPerMainAxis;
        }
        // Starting from the right mirrors the column within those in use: of 3 columns, 0 becomes
        // 2. Rows do the same from below.
        if (cornerX == 1) {
            positionX = actualCellCountX - 1 - positionX;
        }
        if (cornerY == 1) {
            positionY = actualCellCountY - 1 - positionY;
        }
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                          startOffset.x + (m_CellSize.x + m_Spacing.x) * static_cast<float>(positionX),
                          m_CellSize.x);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          startOffset.y + (m_CellSize.y + m_Spacing.y) * static_cast<float>(positionY),
                          m_CellSize.y);
    }
}

} // namespace Engine::UI
