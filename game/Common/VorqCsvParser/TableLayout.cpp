/*
 * Builds and adjusts the description of which table rows are header rows and where the data
 * starts. A layout comes from a constructor, from one of the presets, which stack the header rows
 * without gaps, or from a scripted header cell. It keeps row numbers that count from 1, and the
 * Index methods turn them into positions that count from 0. No row order is checked here, so
 * overlapping rows are accepted as given.
 */
#include "Common/VorqCsvParser/TableLayout.h"

#include <algorithm>
#include <limits>

#include "Common/VorqCsvParser/CSVConst.h"
#include "Common/VorqCsvParser/CSVException.h"
#include "Common/VorqCsvParser/ParseValue.h"
#include "Common/VorqCsvParser/ScriptedCell.h"

namespace Common::VorqCsvParser {

namespace {
int32_t Saturate(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
// Widens before adding, so the sum cannot overflow: the largest int32_t plus 1 stays at the
// largest int32_t.
int32_t Add(int32_t a, int64_t b) {
    return Saturate(int64_t{a} + b);
}

// All six arguments have the same type, so a swapped pair would still compile; the order is title,
// groups, columns, mapping start, mapping end, data start.
TableLayout Make(int32_t title, int32_t groups, int32_t columns, int32_t mapStart, int32_t mapEnd,
                 int32_t start) {
    TableLayout l;
    l.titleRow = title;
    l.groupsRow = groups;
    l.columnRow = columns;
    l.mappingStartRow = mapStart;
    l.mappingEndRow = mapEnd;
    l.startRow = start;
    return l;
}
} // namespace

// The constructors take the data row first, although it is the last field.
TableLayout::TableLayout(int32_t startRow) : startRow(startRow) {}
TableLayout::TableLayout(int32_t startRow, int32_t columnRow) : columnRow(columnRow), startRow(startRow) {}
TableLayout::TableLayout(int32_t startRow, int32_t columnRow, int32_t rangeRow)
    : groupsRow(rangeRow), columnRow(columnRow), startRow(startRow) {}
TableLayout::TableLayout(int32_t startRow, int32_t columnRow, int32_t rangeRow, int32_t mappingStart,
                         int32_t mappingEnd)
    : groupsRow(rangeRow), columnRow(columnRow), mappingStartRow(mappingStart), mappingEndRow(mappingEnd),
      startRow(startRow) {}

TableLayout TableLayout::Empty() {
    return Make(0, 0, 0, 0, 0, 1);
}
TableLayout TableLayout::WithColumnNames() {
    return Make(0, 0, 1, 0, 0, 2);
}
TableLayout TableLayout::WithColumnGroups() {
    return Make(0, 1, 2, 0, 0, 3);
}
TableLayout TableLayout::WithSkip(int32_t s) {
    return Make(0, 0, 0, 0, 0, Add(s, 1));
}
// A skip of 2 puts the names in row 3 and the data from row 4.
TableLayout TableLayout::WithColumnNamesAndSkip(int32_t s) {
    return Make(0, 0, Add(s, 1), 0, 0, Add(s, 2));
}
TableLayout TableLayout::WithColumnGroupsAndSkip(int32_t s) {
    return Make(0, Add(s, 1), Add(s, 2), 0, 0, Add(s, 3));
}
// Two mapping rows give mapping 1 to 2, names in 3 and data from 4. With 0 the mapping would end
// before it starts, which HasMapping reads as none.
TableLayout TableLayout::WithMappingAndColumnNames(int32_t m) {
    return Make(0, 0, Add(m, 1), 1, m, Add(m, 2));
}
TableLayout TableLayout::WithColumnNamesAndMapping(int32_t m) {
    return Make(0, 0, 1, 2, Add(m, 1), Add(m, 2));
}
TableLayout TableLayout::WithMappingAndColumnGroups(int32_t m) {
    return Make(0, Add(m, 1), Add(m, 2), 1, m, Add(m, 3));
}
// Two mapping rows give groups in 1, names in 2, mapping 3 to 4 and data from 5.
TableLayout TableLayout::WithColumnGroupsAndMapping(int32_t m) {
    return Make(0, 1, 2, 3, Add(m, 2), Add(m, 3));
}

TableLayout TableLayout::FromScriptedCell(const ScriptedCell& cell) {
    using Internal::CSVConst;
    TableLayout l;
    l.titleRow = cell.GetValue<int32_t>(CSVConst::AUTO_HEADER_TITLE, 0);
    l.columnRow = cell.GetValue<int32_t>(CSVConst::AUTO_HEADER_COLUMNS, 0);
    l.groupsRow = cell.GetValue<int32_t>(CSVConst::AUTO_HEADER_GROUPS, 0);
    // A missing "Start" means row 1; one that is there but doesn't read is 0, like the other numbers.
    l.startRow = cell.HasKey(CSVConst::AUTO_HEADER_START) ? cell.GetValue<int32_t>(CSVConst::AUTO_HEADER_START, 0) : 1;
    // The key is tested first so that a cell without a mapping is accepted, while one with an
    // empty list throws.
    if (cell.HasKey(CSVConst::AUTO_HEADER_MAPPING)) {
        const auto mapping = cell.GetValue<std::vector<int32_t>>(CSVConst::AUTO_HEADER_MAPPING, {});
        if (mapping.empty()) {
            throw CSVException("Header \"Mapping\" holds no row numbers");
        }
        l.mappingStartRow = mapping[0];
        // The end row is included: 2 and 4 mean rows 2 to 4, a single 3 means row 3 alone, and
        // numbers after the second are ignored.
        l.mappingEndRow = mapping.size() > 1 ? mapping[1] : mapping[0];
    }
    return l;
}

// Row 1 becomes index 0, and an absent row (0) becomes -1, so ask HasTitle before using the index.
// The other Index methods work alike.
int32_t TableLayout::TitleIndex() const {
    return Add(titleRow, -1);
}
int32_t TableLayout::GroupsIndex() const {
    return Add(groupsRow, -1);
}
int32_t TableLayout::ColumnsIndex() const {
    return Add(columnRow, -1);
}
int32_t TableLayout::MappingStartIndex() const {
    return Add(mappingStartRow, -1);
}
int32_t TableLayout::MappingEndIndex() const {
    return Add(mappingEndRow, -1);
}
int32_t TableLayout::StartIndex() const {
    return Add(startRow, -1);
}
Internal::Size TableLayout::MappingSize() const {
    return {MappingStartIndex(), MappingEndIndex()};
}

// In a chain of setters, only the first call changes this object; later ones change the returned
// copies, so keep the chain's result.
TableLayout TableLayout::SetStartRow(int32_t row) {
    startRow = row;
    return *this;
}
TableLayout TableLayout::SetTitleRow(int32_t row) {
    titleRow = row;
    return *this;
}
TableLayout TableLayout::SetColumnNamesRow(int32_t row) {
    columnRow = row;
    return *this;
}
TableLayout TableLayout::SetGroupsRow(int32_t row) {
    groupsRow = row;
    return *this;
}
TableLayout TableLayout::SetMappingSize(int32_t start, int32_t end) {
    mappingStartRow = start;
    mappingEndRow = end;
    return *this;
}

} // namespace Common::VorqCsvParser
