#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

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
    m_ConstraintCount = std::max(1, count);
    UISystem::MarkDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        minColumns = preferredColumns = m_ConstraintCount;
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(m_ConstraintCount) - 0.001f));
    } else {
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const auto padding = static_cast<float>(m_Padding.horizontal());
    SetLayoutInputForAxis(
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(minColumns) - m_Spacing.x,
        padding + (m_CellSize.x + m_Spacing.x) * static_cast<float>(preferredColumns) - m_Spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(static_cast<float>(count) / static_cast<float>(m_ConstraintCount) - 0.001f));
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        minRows = m_ConstraintCount;
    } else {
        const RectTransform* rt = rectTransform();
        const float width = rt ? rt->rect().width : 0;
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor(
                            (width - static_cast<float>(m_Padding.horizontal()) + m_Spacing.x + 0.001f) /
                            (m_CellSize.x + m_Spacing.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(cellCountX)));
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
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    const RectTransform* self = rectTransform();
    if (!self || children.empty()) {
        return;
    }
    const int n = static_cast<int>(children.size());
    const float width = self->rect().width;
    const float height = self->rect().height;
    int cellCountX = 1, cellCountY = 1;
    if (m_Constraint == GridConstraint::FixedColumnCount) {
        cellCountX = m_ConstraintCount;
        if (n > cellCountX) {
            cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
        }
    } else if (m_Constraint == GridConstraint::FixedRowCount) {
        cellCountY = m_ConstraintCount;
        if (n > cellCountY) {
            cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
        }
    } else {
        if (m_CellSize.x + m_Spacing.x <= 0) {
            cellCountX = INT_MAX;
        } else {
            cellCountX =
                std::max(1, static_cast<int>(std::floor(
                                (width - static_cast<float>(m_Padding.horizontal()) + m_Spacing.x + 0.001f) /
                                (m_CellSize.x + m_Spacing.x))));
        }
        if (m_CellSize.y + m_Spacing.y <= 0) {
            cellCountY = INT_MAX;
        } else {
            cellCountY =
                std::max(1, static_cast<int>(std::floor(
                                (height - static_cast<float>(m_Padding.vertical()) + m_Spacing.y + 0.001f) /
                                (m_CellSize.y + m_Spacing.y))));
        }
    }
    const int cornerX = static_cast<int>(m_StartCorner) % 2;
    const int cornerY = static_cast<int>(m_StartCorner) / 2;
    int cellsPerMainAxis = 0, actualCellCountX = 0, actualCellCountY = 0;
    if (m_StartAxis == GridAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualCellCountX = std::clamp(cellCountX, 1, n);
        actualCellCountY = std::clamp(
            cellCountY, 1,
            static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, n);
        actualCellCountX = std::clamp(
            cellCountX, 1,
            static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(cellsPerMainAxis))));
    }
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
