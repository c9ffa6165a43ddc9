/*
 * Resolves a cell in two steps: the bound header turns a column name, group and name or mapping
 * stack into an index, then the index operator checks that index against this row and returns the
 * cell.
 */
#include "Common/VorqCsvParser/TableRow.h"

#include "Common/VorqCsvParser/CSVException.h"

namespace Common::VorqCsvParser {

const Cell& TableRow::operator[](int32_t index) const {
    // In a row of 3 cells, 0 to 2 pass while -1 and 3 throw; a default-made row has no cells, so
    // every index throws.
    if (index < 0 || static_cast<size_t>(index) >= row.size()) {
        throw CSVException("Cell " + std::to_string(index) + " is outside the row of " +
                           std::to_string(row.size()) + " cells");
    }
    return row[static_cast<size_t>(index)];
}

const Cell& TableRow::GetValue(std::string_view columnName) const {
    return (*this)[GetColumnIndex(columnName)];
}

const Cell& TableRow::GetValue(Internal::GroupName groupName, std::string_view columnName) const {
    return (*this)[GetColumnIndex(groupName, columnName)];
}

int32_t TableRow::GetColumnIndex(std::string_view columnName) const {
    return Header().GetColumnIndex(columnName);
}

int32_t TableRow::GetColumnIndex(Internal::GroupName groupName, std::string_view columnName) const {
    return Header().GetColumnIndex(groupName, columnName);
}

int32_t TableRow::GetColumnIndexByMapping(std::span<const std::string> mappingStack) const {
    return Header().GetColumnIndexByMapping(mappingStack);
}

const Internal::TableHeaderValues& TableRow::Header() const {
    // A default-made row has no header until Bind supplies one. Lookups by index work without it.
    if (!m_Header) {
        throw CSVException("The row belongs to no table");
    }
    return *m_Header;
}

} // namespace Common::VorqCsvParser
