/*
 * Reads past a row's stored cells give one shared absent cell, while a write lengthens only the
 * row it touches; m_Columns holds the logical width apart from the rows, so short rows need no
 * padding.
 */
#include "Localization/Runtime/TextGrid.h"

#include <algorithm>

namespace TarnPlugins::Localization {

namespace {
const GridCell kAbsent;
}

const GridCell& TextGrid::At(size_t column, size_t row) const {
    if (row >= m_Rows.size() || column >= m_Columns || column >= m_Rows[row].size()) {
        return kAbsent;
    }
    return m_Rows[row][column];
}

void TextGrid::Set(size_t column, size_t row, GridCell value) {
    if (row >= m_Rows.size()) {
        m_Rows.resize(row + 1);
    }
    m_Columns = std::max(m_Columns, column + 1);
    auto& cells = m_Rows[row];
    if (column >= cells.size()) {
        cells.resize(column + 1);
    }
    cells[column] = std::move(value);
}

void TextGrid::Resize(size_t columns, size_t rows) {
    m_Columns = columns;
    m_Rows.resize(rows);
    for (auto& r : m_Rows) {
        // Shorter rows stay as they are: At() reports their missing cells as absent.
        if (r.size() > columns) {
            r.resize(columns);
        }
    }
}

} // namespace TarnPlugins::Localization
