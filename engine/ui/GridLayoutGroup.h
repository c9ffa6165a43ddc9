#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner; the
// grid as a whole is placed by the child alignment.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] GridCorner startCorner() const { return m_StartCorner; }
    void SetStartCorner(GridCorner corner);
    [[nodiscard]] GridAxis startAxis() const { return m_StartAxis; }
    void SetStartAxis(GridAxis axis);
    [[nodiscard]] Vector2 cellSize() const { return m_CellSize; }
    void SetCellSize(Vector2 size);
    [[nodiscard]] Vector2 spacing() const { return m_Spacing; }
    void SetSpacing(Vector2 spacing);
    [[nodiscard]] GridConstraint constraint() const { return m_Constraint; }
    void SetConstraint(GridConstraint constraint);
    [[nodiscard]] int constraintCount() const { return m_ConstraintCount; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Sizes (axis 0), then positions (axis 1) of every child.
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // A count below 1 read from a scene file is taken as 1 (with an error line): the grid divides by it.
    void OnEnable() override;

protected:
    // How `n` children fill the grid in the current rect: the cells a row and a column could hold, how
    // many go along the start axis before the next line begins, and the rows and columns actually used.
    struct CellCounts {
        int x = 1;
        int y = 1;
        int perMainAxis = 1;
        int actualX = 1;
        int actualY = 1;
    };
    [[nodiscard]] CellCounts CountCells(int n) const;
    // The constraint count as the layout uses it: never below 1, whatever was written into the field.
    [[nodiscard]] int SafeConstraintCount() const { return m_ConstraintCount < 1 ? 1 : m_ConstraintCount; }

    // The standard placement: axis 0 sets the children's anchors and sizes, axis 1 their positions.
    void SetCellsAlongAxis(int axis);

    GridCorner m_StartCorner = GridCorner::UpperLeft;
    GridAxis m_StartAxis = GridAxis::Horizontal;
    Vector2 m_CellSize{100, 100};
    Vector2 m_Spacing{0, 0};
    GridConstraint m_Constraint = GridConstraint::Flexible;
    int m_ConstraintCount = 2;
};

} // namespace Engine::UI
