#pragma once
// Which rows of a table are header rows. Row numbers count from 1 (the table's first line); 0 means
// the table has no such row. Builder arithmetic saturates at the 32-bit limits instead of wrapping.
#include <cstdint>

#include "Common/VorqCsvParser/Size.h"

namespace Common::VorqCsvParser {

class ScriptedCell;

struct TableLayout {
    int32_t titleRow = 0;
    int32_t groupsRow = 0;
    int32_t columnRow = 0;
    int32_t mappingStartRow = 0;
    int32_t mappingEndRow = 0;
    int32_t startRow = 0;

    TableLayout() = default;
    explicit TableLayout(int32_t startRow);
    TableLayout(int32_t startRow, int32_t columnRow);
    TableLayout(int32_t startRow, int32_t columnRow, int32_t rangeRow);
    TableLayout(int32_t startRow, int32_t columnRow, int32_t rangeRow, int32_t mappingStart,
                int32_t mappingEnd);

    static TableLayout Empty();
    static TableLayout WithColumnNames();
    static TableLayout WithColumnGroups();
    static TableLayout WithSkip(int32_t skip);
    static TableLayout WithColumnNamesAndSkip(int32_t skip);
    static TableLayout WithColumnGroupsAndSkip(int32_t skip);
    static TableLayout WithMappingAndColumnNames(int32_t mappingSize);
    static TableLayout WithColumnNamesAndMapping(int32_t mappingSize);
    static TableLayout WithMappingAndColumnGroups(int32_t mappingSize);
    static TableLayout WithColumnGroupsAndMapping(int32_t mappingSize);
    // The layout that a "##Header{...}" cell describes; throws CSVException for an empty "Mapping".
    static TableLayout FromScriptedCell(const ScriptedCell& cell);

    [[nodiscard]] bool HasTitle() const { return titleRow > 0; }
    [[nodiscard]] bool HasGroups() const { return groupsRow > 0; }
    [[nodiscard]] bool HasColumns() const { return columnRow > 0; }
    [[nodiscard]] bool HasMapping() const { return mappingStartRow > 0 && mappingEndRow >= mappingStartRow; }
    [[nodiscard]] int32_t TitleIndex() const;
    [[nodiscard]] int32_t GroupsIndex() const;
    [[nodiscard]] int32_t ColumnsIndex() const;
    [[nodiscard]] int32_t MappingStartIndex() const;
    [[nodiscard]] int32_t MappingEndIndex() const;
    [[nodiscard]] int32_t StartIndex() const;
    [[nodiscard]] Internal::Size MappingSize() const;

    // Each changes the layout in place and returns a copy of it.
    TableLayout SetStartRow(int32_t row);
    TableLayout SetTitleRow(int32_t row);
    TableLayout SetColumnNamesRow(int32_t row);
    TableLayout SetGroupsRow(int32_t row);
    TableLayout SetMappingSize(int32_t start, int32_t end);

    [[nodiscard]] bool operator==(const TableLayout&) const = default;
};

} // namespace Common::VorqCsvParser
