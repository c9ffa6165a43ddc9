#pragma once
// The header of a table (column names, column groups, the nested mapping header, the title cell) and
// every column lookup of the reader.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Common/VorqCsvParser/Cell.h"
#include "Common/VorqCsvParser/ScriptedCell.h"
#include "Common/VorqCsvParser/Size.h"
#include "Common/VorqCsvParser/TableLayout.h"

namespace Common::VorqCsvParser {
class CSVTagAttribute;
}

namespace Common::VorqCsvParser::Internal {

// A group name argument; none means "no group".
using GroupName = std::optional<std::string_view>;

struct TableColumnInfo {
    Cell title;
    int32_t column = 0;

    // "(title:column)".
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool operator==(const TableColumnInfo&) const = default;
};

struct TableColumnGroupInfo {
    std::string title;
    Size size;

    [[nodiscard]] int32_t Start() const { return size.start; }
    [[nodiscard]] int32_t End() const { return size.end; }
    [[nodiscard]] int64_t Length() const { return size.Length(); }
    // "title (start:end)".
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] bool operator==(const TableColumnGroupInfo&) const = default;
};

struct MappingItem {
    TableColumnGroupInfo groupInfo;
    int32_t nestingIndex = 0;
    std::map<std::string, MappingItem, std::less<>> nestedItems;

    [[nodiscard]] const std::string& Name() const { return groupInfo.title; }
    [[nodiscard]] int32_t Column() const { return groupInfo.Start(); }
    // "title (start:end) [Nesting: n] [Childs: c]".
    [[nodiscard]] std::string ToString() const;
};

// What tables and rows answer about their columns.
class IHasCSVColumns {
public:
    virtual ~IHasCSVColumns() = default;
    // 0 for a name the header does not hold; throws CSVException without a column-name row.
    [[nodiscard]] virtual int32_t GetColumnIndex(std::string_view columnName) const = 0;
    // Within the group's span; throws CSVException when the group does not hold the name.
    [[nodiscard]] virtual int32_t GetColumnIndex(GroupName groupName, std::string_view columnName) const = 0;
    // Names from the innermost to the top-level one; -1 when the path does not resolve.
    [[nodiscard]] virtual int32_t GetColumnIndexByMapping(std::span<const std::string> path) const = 0;
};

class TableHeaderValues {
public:
    // Mapping headers deeper than this are refused: the mapping tree is a nested value.
    static constexpr size_t MaxMappingRows = 64;

    TableHeaderValues() = default;
    TableHeaderValues(int32_t width, TableLayout layout, std::optional<ScriptedCell> title,
                      std::optional<std::vector<TableColumnInfo>> columns,
                      std::optional<std::vector<TableColumnGroupInfo>> groups,
                      std::optional<std::map<std::string, MappingItem, std::less<>>> mapping);

    // Builds the header from the collected header rows (each as wide as the table); throws
    // CSVException for repeated mapping names or too deep a mapping.
    static TableHeaderValues Build(int32_t width, const TableLayout& layout,
                                   std::optional<ScriptedCell> title,
                                   const std::optional<std::vector<Cell>>& columnRow,
                                   const std::optional<std::vector<Cell>>& groupRow,
                                   const std::vector<std::vector<Cell>>& mappingRows);
    // The groups of `row` within `span`: each starts at a non-empty cell and runs to the next one.
    static std::vector<TableColumnGroupInfo> FindGroups(const std::vector<Cell>& row, Size span);

    int32_t Width = 0;
    std::optional<std::vector<TableColumnInfo>> Columns;
    std::optional<std::vector<TableColumnGroupInfo>> Groups;
    std::optional<std::map<std::string, MappingItem, std::less<>>> Mapping;
    TableLayout Info;
    std::optional<ScriptedCell> Title;

    // (0:Width): note the end is Width itself.
    [[nodiscard]] Size FullSize() const { return {0, Width}; }

    [[nodiscard]] int32_t GetColumnIndex(std::string_view columnName) const;
    [[nodiscard]] int32_t GetColumnIndex(GroupName columnGroupName, std::string_view columnName) const;
    [[nodiscard]] int32_t GetColumnIndex(const CSVTagAttribute& tagAttribute) const;
    [[nodiscard]] Cell GetColumnName(int32_t columnIndex) const;
    [[nodiscard]] Size GetColumnGroupSize(GroupName columnGroupName) const;
    [[nodiscard]] Cell GetColumnInGroupName(GroupName columnGroupName, int32_t columnInGroupIndex) const;
    [[nodiscard]] int32_t GetColumnInGroupIndex(GroupName columnGroupName, int32_t columnInGroupIndex) const;
    // Path from the innermost name (first) to the top-level name (last).
    [[nodiscard]] int32_t GetColumnIndexByMapping(std::span<const std::string> path) const;
    // Stack form: the top (back) is the innermost name.
    [[nodiscard]] int32_t GetColumnIndexByMappingStack(const std::vector<std::string>& stack) const;

private:
    const std::vector<TableColumnInfo>& RequireColumns() const;
};

} // namespace Common::VorqCsvParser::Internal
