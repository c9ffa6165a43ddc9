#pragma once
// A parsed table: rows of cells, named row regions and the header values.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Common/VorqCsvParser/CSVException.h"
#include "Common/VorqCsvParser/ParseValue.h"
#include "Common/VorqCsvParser/TableHeaderValues.h"
#include "Common/VorqCsvParser/TableRow.h"
#include "Common/VorqCsvParser/TableRowRange.h"

namespace Common::VorqCsvParser {

class CSVTable : public Internal::IHasCSVColumns {
public:
    CSVTable();
    // Shares the source's header values and holds its rows range.start..range.end, with no regions.
    CSVTable(const CSVTable& source, Internal::Size range);
    CSVTable(const CSVTable& other);
    CSVTable& operator=(const CSVTable& other);
    CSVTable(CSVTable&&) noexcept = default;
    CSVTable& operator=(CSVTable&&) noexcept = default;
    ~CSVTable() override = default;

    [[nodiscard]] const std::vector<TableRow>& Rows() const { return *m_Rows; }
    [[nodiscard]] const std::vector<TableRowRange>& Ranges() const { return ranges; }
    [[nodiscard]] int32_t RowsCount() const { return static_cast<int32_t>(m_Rows->size()); }
    [[nodiscard]] int32_t Width() const { return m_Header->Width; }
    // Null when the table has no title row.
    [[nodiscard]] const ScriptedCell* Title() const { return m_Header->Title ? &*m_Header->Title : nullptr; }
    // The title's name, or the empty text.
    [[nodiscard]] std::string Name() const {
        return m_Header->Title ? m_Header->Title->Name() : std::string();
    }
    [[nodiscard]] const TableLayout& HeaderInfo() const { return m_Header->Info; }
    [[nodiscard]] const Internal::TableHeaderValues& HeaderValues() const { return *m_Header; }
    // Replaces the header values that the table and all its rows answer lookups with.
    void SetHeaderValues(Internal::TableHeaderValues values);

    // Throws CSVException outside the rows.
    [[nodiscard]] const TableRow& GetRow(int32_t row) const;
    // The first region whose name contains `name`; null when none does.
    [[nodiscard]] const TableRowRange* GetRowRange(std::string_view name) const;

    [[nodiscard]] const Cell& GetValue(int32_t column, int32_t row) const;
    [[nodiscard]] const Cell& GetValue(std::string_view columnName, int32_t row) const;
    [[nodiscard]] const Cell& GetValue(std::string_view groupName, std::string_view columnName,
                                       int32_t row) const;
    // `rangeName` names a column group; `columnInGroup` counts within it.
    [[nodiscard]] const Cell& GetValue(std::string_view rangeName, int32_t columnInGroup, int32_t row) const;

    template <typename T> [[nodiscard]] T GetValue(int32_t column, int32_t row) const {
        return Internal::ParseValue::Auto<T>(GetValue(column, row));
    }
    template <typename T> [[nodiscard]] T GetValue(std::string_view columnName, int32_t row) const {
        return Internal::ParseValue::Auto<T>(GetValue(columnName, row));
    }
    template <typename T>
    [[nodiscard]] T GetValue(std::string_view groupName, int32_t column, int32_t row) const {
        return Internal::ParseValue::Auto<T>(GetValue(groupName, column, row));
    }
    template <typename T>
    [[nodiscard]] T GetValue(std::string_view rangeName, std::string_view columnName, int32_t row) const {
        return Internal::ParseValue::Auto<T>(GetValue(rangeName, columnName, row));
    }

    // Rows in order through the selectors; throws CSVException for a repeated key.
    template <typename K, typename V, typename KeyHash = std::hash<K>>
    [[nodiscard]] std::unordered_map<K, V, KeyHash>
    ToDictionary(const std::function<K(const TableRow&)>& keySelector,
                 const std::function<V(const TableRow&)>& valueSelector) const {
        std::unordered_map<K, V, KeyHash> out;
        for (const auto& row : *m_Rows) {
            if (!out.emplace(keySelector(row), valueSelector(row)).second) {
                throw CSVException("ToDictionary: repeated key");
            }
        }
        return out;
    }

    // Records of a registered type, one per row (defined in SmartFormatter.h).
    template <typename T> [[nodiscard]] std::vector<T> ConvertAll() const;

    // Replaces the rows by one row per array of the grid, bound to this table.
    void FillTableByGrid(const std::vector<std::vector<Cell>>& grid);

    [[nodiscard]] int32_t GetColumnIndex(std::string_view columnName) const override;
    [[nodiscard]] int32_t GetColumnIndex(Internal::GroupName groupName,
                                         std::string_view columnName) const override;
    [[nodiscard]] int32_t GetColumnIndexByMapping(std::span<const std::string> path) const override;

    // Used by the parse process while it fills the table.
    void AddRow(std::vector<Cell> cells);
    void AddRange(ScriptedCell title, int32_t start, int32_t end);

private:
    std::shared_ptr<const Internal::TableHeaderValues> m_Header;
    std::shared_ptr<std::vector<TableRow>> m_Rows;
    std::vector<TableRowRange> ranges;
};

} // namespace Common::VorqCsvParser
