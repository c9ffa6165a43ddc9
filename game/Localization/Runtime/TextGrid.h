#pragma once
// A grid of texts indexed (column, row), as the translation parsers return it: row 0 is the header
// (column 0 "KEY", then language codes), every later row a key and its texts. Cells may be absent.
// Rows are stored as long as their filled part, so a ragged file does not cost columns x rows.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace TarnPlugins::Localization {

using GridCell = std::optional<std::string>;

class TextGrid {
public:
    TextGrid() = default;
    TextGrid(size_t columns, size_t rows) : m_Columns(columns), m_Rows(rows) {}

    [[nodiscard]] size_t Columns() const { return m_Columns; }
    [[nodiscard]] size_t Rows() const { return m_Rows.size(); }
    // Absent outside the grid and for cells no line filled.
    [[nodiscard]] const GridCell& At(size_t column, size_t row) const;
    // Grows the grid when needed.
    void Set(size_t column, size_t row, GridCell value);
    // The filled part of a row (may be shorter than Columns()).
    [[nodiscard]] const std::vector<GridCell>& Row(size_t row) const { return m_Rows[row]; }
    [[nodiscard]] std::vector<GridCell>& MutableRow(size_t row) { return m_Rows[row]; }
    void Resize(size_t columns, size_t rows);

private:
    size_t m_Columns = 0;
    std::vector<std::vector<GridCell>> m_Rows;
};

} // namespace TarnPlugins::Localization
