#include "Common/UI/CustomGridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

DIGSITE_TYPE(Utils::UI::CustomGridLayoutGroup, "Utils.UI.CustomGridLayoutGroup")
    .Module("Utils")
    .Base<Engine::UI::GridLayoutGroup>();

namespace Utils::UI {

namespace {
int CeilDiv(int n, int d) {
    return d <= 0 ? n : n / d + (n % d > 0 ? 1 : 0);
}
} // namespace

void CustomGridLayoutGroup::SetCells(int axis) {
    const auto& children = rectChildren();
    if (axis == 0) {
        for (Engine::UI::RectTransform* child : children) {
            child->SetAnchors({0, 1}, {0, 1});
            child->SetSizeDelta(m_CellSize);
        }
        return;
    }
    const Engine::UI::RectTransform* self = rectTransform();
    const int n = static_cast<int>(children.size());
    if (!self || n == 0) {
        return;
    }
    const float width = self->rect().width, height = self->rect().height;
    const float w = m_CellSize.x, h = m_CellSize.y, sx = m_Spacing.x, sy = m_Spacing.y;
    int cellCountX = 1, cellCountY = 1;
    if (m_Constraint == Engine::UI::GridConstraint::FixedColumnCount) {
        cellCountX = m_ConstraintCount;
        cellCountY = n > m_ConstraintCount ? CeilDiv(n, m_ConstraintCount) : 1;
    } else if (m_Constraint == Engine::UI::GridConstraint::FixedRowCount) {
        cellCountY = m_ConstraintCount;
        cellCountX = n > m_ConstraintCount ? CeilDiv(n, m_ConstraintCount) : 1;
    } else {
        cellCountX =
            w + sx <= 0
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor(
                               (width - static_cast<float>(m_Padding.left + m_Padding.right) + sx + 0.001f) /
                               (w + sx))));
        cellCountY =
            h + sy <= 0
                ? INT_MAX
                : std::max(1,
                           static_cast<int>(std::floor(
                               (height - static_cast<float>(m_Padding.top + m_Padding.bottom) + sy + 0.001f) /
                               (h + sy))));
    }
    const bool horizontal = m_StartAxis == Engine::UI::GridAxis::Horizontal;
    int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
    if (horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        actualY = std::clamp(cellCountY, 1, CeilDiv(n, cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, CeilDiv(n, cellsPerMainAxis));
    }
    const Engine::Vector2 startOffset(
        GetStartOffset(0, static_cast<float>(actualX) * w + static_cast<float>(actualX - 1) * sx),
        GetStartOffset(1, static_cast<float>(actualY) * h + static_cast<float>(actualY - 1) * sy));
    const int lastLine = n % cellsPerMainAxis == 0 ? cellsPerMainAxis : n % cellsPerMainAxis;
    Engine::Vector2 lastOffset = startOffset;
    if (horizontal) {
        lastOffset.x =
            GetStartOffset(0, static_cast<float>(lastLine) * w + static_cast<float>(lastLine - 1) * sx);
    } else {
        lastOffset.y =
            GetStartOffset(1, static_cast<float>(lastLine) * h + static_cast<float>(lastLine - 1) * sy);
    }
    const int corner = static_cast<int>(m_StartCorner);
    for (int i = 0; i < n; ++i) {
        int posX = horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int posY = horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        if (corner == 1 || corner == 3) {
            posX = actualX - 1 - posX;
        }
        if (corner == 2 || corner == 3) {
            posY = actualY - 1 - posY;
        }
        const Engine::Vector2 offset = i >= n - lastLine ? lastOffset : startOffset;
        Engine::UI::RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, offset.x + (w + sx) * static_cast<float>(posX), w);
        SetChildAlongAxis(child, 1, offset.y + (h + sy) * static_cast<float>(posY), h);
    }
}

} // namespace Utils::UI
