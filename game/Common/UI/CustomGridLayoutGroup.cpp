/*
 * Places equal cells in a grid and aligns the last line by its own length. The pass for axis 0
 * fixes only anchors and sizes; the pass for axis 1 takes the grid's shape from CountCells and
 * sets both coordinates.
 */
#include "Common/UI/CustomGridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

DIGSITE_TYPE(Utils::UI::CustomGridLayoutGroup, "Utils.UI.CustomGridLayoutGroup")
    .Module("Utils")
    .Base<Engine::UI::GridLayoutGroup>();

namespace Utils::UI {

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
    const float w = m_CellSize.x, h = m_CellSize.y, sx = m_Spacing.x, sy = m_Spacing.y;
    const CellCounts cells = CountCells(n);
    const bool horizontal = m_StartAxis == Engine::UI::GridAxis::Horizontal;
    const int cellsPerMainAxis = cells.perMainAxis, actualX = cells.actualX, actualY = cells.actualY;
    const Engine::Vector2 startOffset(
        GetStartOffset(0, static_cast<float>(actualX) * w + static_cast<float>(actualX - 1) * sx),
        GetStartOffset(1, static_cast<float>(actualY) * h + static_cast<float>(actualY - 1) * sy));
    // Seven children at three per line leave 7 % 3 = 1 for the last line; with six the remainder 0
    // means a full line of three.
    const int lastLine = n % cellsPerMainAxis == 0 ? cellsPerMainAxis : n % cellsPerMainAxis;
    Engine::Vector2 lastOffset = startOffset;
    if (horizontal) {
        // Only the main axis differs. For cells 10 wide with spacing 2, a single last cell is
        // aligned as 10 wide, not as the 34 of three cells.
        lastOffset.x =
            GetStartOffset(0, static_cast<float>(lastLine) * w + static_cast<float>(lastLine - 1) * sx);
    } else {
        lastOffset.y =
            GetStartOffset(1, static_cast<float>(lastLine) * h + static_cast<float>(lastLine - 1) * sy);
    }
    const int corner = static_cast<int>(m_StartCorner);
    for (int i = 0; i < n; ++i) {
        // At three per line, child 4 lands in column 1 of row 1; a vertical start axis swaps the
        // two formulas.
        int posX = horizontal ? i % cellsPerMainAxis : i / cellsPerMainAxis;
        int posY = horizontal ? i / cellsPerMainAxis : i % cellsPerMainAxis;
        if (corner == 1 || corner == 3) {
            posX = actualX - 1 - posX;
        }
        if (corner == 2 || corner == 3) {
            posY = actualY - 1 - posY;
        }
        // Children are numbered line by line, so the last line is the tail of the list: with seven
        // children and lastLine 1, only i = 6 takes lastOffset.
        const Engine::Vector2 offset = i >= n - lastLine ? lastOffset : startOffset;
        Engine::UI::RectTransform& child = *children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, offset.x + (w + sx) * static_cast<float>(posX), w);
        SetChildAlongAxis(child, 1, offset.y + (h + sy) * static_cast<float>(posY), h);
    }
}

} // namespace Utils::UI
