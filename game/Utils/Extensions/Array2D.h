/*
 * Keeps all cells in one vector and turns a row and column into a position in it. Element access
 * does no range check, so callers test doubtful indices with Contains first.
 */
#pragma once
// A rectangular two-dimensional array, row by row.
#include <cstddef>
#include <vector>

namespace Utils::Extensions {

template <typename T> class Array2D {
public:
    Array2D() = default;
    Array2D(int rows, int columns, const T& value = T{})
        : m_Rows(rows < 0 ? 0 : rows), m_Columns(columns < 0 ? 0 : columns),
          m_Data(static_cast<size_t>(m_Rows) * static_cast<size_t>(m_Columns), value) {}

    // Length of the first (rows) and second (columns) dimension.
    [[nodiscard]] int GetLength(int dimension) const { return dimension == 0 ? m_Rows : m_Columns; }
    [[nodiscard]] bool Contains(int row, int column) const {
        return row >= 0 && row < m_Rows && column >= 0 && column < m_Columns;
    }
    T& operator()(int row, int column) { return m_Data[Index(row, column)]; }
    const T& operator()(int row, int column) const { return m_Data[Index(row, column)]; }

private:
    // With 4 columns, (2, 1) is 2 * 4 + 1 = 9. A column of 5 in row 0 would land on (1, 1).
    [[nodiscard]] size_t Index(int row, int column) const {
        return static_cast<size_t>(row) * static_cast<size_t>(m_Columns) + static_cast<size_t>(column);
    }
    // Both sizes must stay declared before m_Data, whose initializer reads them.
    int m_Rows = 0;
    int m_Columns = 0;
    std::vector<T> m_Data;
};

} // namespace Utils::Extensions
