/*
 * Keeps a table as two shared objects, the header values and the row list, and answers a cell
 * lookup by picking the row and then letting the header turn names into a column index. Rows are
 * created with a link to the header and regions with a link to the row list, so whatever replaces
 * one of these objects must bind its dependants again.
 */
#include "Common/VorqCsvParser/CSVTable.h"

namespace Common::VorqCsvParser {

CSVTable::CSVTable()
    : m_Header(std::make_shared<Internal::TableHeaderValues>()),
      m_Rows(std::make_shared<std::vector<TableRow>>()) {}

// Both ends are included: 2..4 copies rows 2, 3 and 4, and an end below the start gives an empty
// table.
CSVTable::CSVTable(const CSVTable& source, Internal::Size range)
    : m_Header(source.m_Header), m_Rows(std::make_shared<std::vector<TableRow>>()) {
    for (int64_t i = range.start; i <= range.end; ++i) {
        m_Rows->push_back(source.GetRow(static_cast<int32_t>(i)));
    }
}

// The copied regions still refer to the source's row list until they are bound to the new one.
CSVTable::CSVTable(const CSVTable& other)
    : m_Header(other.m_Header), m_Rows(std::make_shared<std::vector<TableRow>>(*other.m_Rows)),
      ranges(other.ranges) {
    for (auto& r : ranges) {
        r.Bind(m_Rows);
    }
}

// Copying first and moving afterwards leaves this table as it was if the copy throws.
CSVTable& CSVTable::operator=(const CSVTable& other) {
    if (this != &other) {
        CSVTable copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// A new header object is made, so tables that share the old one keep their lookups.
void CSVTable::SetHeaderValues(Internal::TableHeaderValues values) {
    m_Header = std::make_shared<const Internal::TableHeaderValues>(std::move(values));
    for (auto& row : *m_Rows) {
        row.Bind(m_Header);
    }
}

const TableRow& CSVTable::GetRow(int32_t row) const {
    if (row < 0 || static_cast<size_t>(row) >= m_Rows->size()) {
        throw CSVException("Row " + std::to_string(row) + " is outside the table of " +
                           std::to_string(m_Rows->size()) + " rows");
    }
    return (*m_Rows)[static_cast<size_t>(row)];
}

// The pointer refers into `ranges`, so a later AddRange can invalidate it.
const TableRowRange* CSVTable::GetRowRange(std::string_view name) const {
    for (const auto& r : ranges) {
        if (r.Name().find(name) != std::string::npos) {
            return &r;
        }
    }
    return nullptr;
}

const Cell& CSVTable::GetValue(int32_t column, int32_t row) const {
    return GetRow(row)[column];
}

const Cell& CSVTable::GetValue(std::string_view columnName, int32_t row) const {
    return GetRow(row)[GetColumnIndex(columnName)];
}

const Cell& CSVTable::GetValue(std::string_view groupName, std::string_view columnName, int32_t row) const {
    return GetRow(row)[GetColumnIndex(groupName, columnName)];
}

const Cell& CSVTable::GetValue(std::string_view rangeName, int32_t columnInGroup, int32_t row) const {
    return GetRow(row)[m_Header->GetColumnInGroupIndex(rangeName, columnInGroup)];
}

// The list is refilled in place, not replaced, so regions stay bound to it.
void CSVTable::FillTableByGrid(const std::vector<std::vector<Cell>>& grid) {
    m_Rows->clear();
    m_Rows->reserve(grid.size());
    for (const auto& cells : grid) {
        m_Rows->emplace_back(cells, m_Header);
    }
}

int32_t CSVTable::GetColumnIndex(std::string_view columnName) const {
    return m_Header->GetColumnIndex(columnName);
}

int32_t CSVTable::GetColumnIndex(Internal::GroupName groupName, std::string_view columnName) const {
    return m_Header->GetColumnIndex(groupName, columnName);
}

int32_t CSVTable::GetColumnIndexByMapping(std::span<const std::string> path) const {
    return m_Header->GetColumnIndexByMapping(path);
}

void CSVTable::AddRow(std::vector<Cell> cells) {
    m_Rows->emplace_back(std::move(cells), m_Header);
}

void CSVTable::AddRange(ScriptedCell title, int32_t start, int32_t end) {
    ranges.emplace_back(std::move(title), start, end, m_Rows);
}

} // namespace Common::VorqCsvParser
