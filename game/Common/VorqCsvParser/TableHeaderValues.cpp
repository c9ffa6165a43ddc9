/*
 * Turns the collected header rows into lookup structures and answers which column a name, a group
 * or a mapping path stands for. Build makes the flat column list, the group spans and the mapping
 * tree, with FindGroups cutting both group and mapping rows into spans. The lookups then only read
 * these members. An absent part stays nullopt, which is different from an empty one: name and
 * group lookups throw for it, while mapping lookups return -1 so that a caller can try another
 * way.
 */
#include "Common/VorqCsvParser/TableHeaderValues.h"

#include <algorithm>
#include <limits>

#include "Common/VorqCsvParser/CSVException.h"
#include "Common/VorqCsvParser/CSVTagAttribute.h"

namespace Common::VorqCsvParser::Internal {

namespace {
using MappingMap = std::map<std::string, MappingItem, std::less<>>;

// A missing cell and one with empty text count the same here: neither starts a group.
bool Filled(const Cell& c) {
    return c && !c->empty();
}

// The returned pointer stays valid while siblings are added, because std::map does not move its
// nodes; Build depends on this. Names must be unique only within one map, so the same name may
// appear under different parents.
MappingItem* AddItem(MappingMap& map, const TableColumnGroupInfo& group, int32_t nesting) {
    MappingItem item;
    item.groupInfo = group;
    item.nestingIndex = nesting;
    auto [it, added] = map.emplace(group.title, std::move(item));
    if (!added) {
        throw CSVException("Mapping header repeats the name [" + group.title + "] at level " +
                           std::to_string(nesting));
    }
    return &it->second;
}
} // namespace

// A column without a title prints with nothing before the colon, such as "(:3)".
std::string TableColumnInfo::ToString() const {
    // Built by appends: GCC 12 at -O3 warns falsely on a literal + temporary chain here.
    std::string text(1, '(');
    text.append(title.value_or(std::string())).append(1, ':').append(std::to_string(column)).append(1, ')');
    return text;
}

std::string TableColumnGroupInfo::ToString() const {
    return title + " " + size.ToString();
}

std::string MappingItem::ToString() const {
    return groupInfo.ToString() + " [Nesting: " + std::to_string(nestingIndex) +
           "] [Childs: " + std::to_string(nestedItems.size()) + "]";
}

TableHeaderValues::TableHeaderValues(int32_t width, TableLayout layout, std::optional<ScriptedCell> title,
                                     std::optional<std::vector<TableColumnInfo>> columns,
                                     std::optional<std::vector<TableColumnGroupInfo>> groups,
                                     std::optional<MappingMap> mapping)
    : Width(width), Columns(std::move(columns)), Groups(std::move(groups)), Mapping(std::move(mapping)),
      Info(layout), Title(std::move(title)) {}

// For the cells A, empty, B, empty, empty and the span (0:4) the result is A (0:1) and B (2:4).
// Empty cells before the first filled one belong to no group.
std::vector<TableColumnGroupInfo> TableHeaderValues::FindGroups(const std::vector<Cell>& row, Size span) {
    std::vector<TableColumnGroupInfo> groups;
    // The last index is clipped to the row. The arithmetic is 64-bit and signed, so an empty row
    // gives -1 and the loop does not run.
    const int64_t last = std::min<int64_t>(span.end, static_cast<int64_t>(row.size()) - 1);
    for (int64_t i = std::max<int32_t>(span.start, 0); i <= last; ++i) {
        if (!Filled(row[static_cast<size_t>(i)])) {
            continue;
        }
        // Each group is first stored as running to the end of the span; the next filled cell
        // shortens it to the column just before.
        if (!groups.empty()) {
            groups.back().size.end = static_cast<int32_t>(i - 1);
        }
        groups.push_back({*row[static_cast<size_t>(i)], Size(static_cast<int32_t>(i), span.end)});
    }
    return groups;
}

TableHeaderValues TableHeaderValues::Build(int32_t width, const TableLayout& layout,
                                           std::optional<ScriptedCell> title,
                                           const std::optional<std::vector<Cell>>& columnRow,
                                           const std::optional<std::vector<Cell>>& groupRow,
                                           const std::vector<std::vector<Cell>>& mappingRows) {
    // Spans include their end, hence width - 1. A width of 0 gives (0:-1), in which FindGroups
    // finds nothing.
    const Size whole(0, width - 1);

    std::optional<std::vector<TableColumnInfo>> columns;
    if (columnRow) {
        columns.emplace();
        columns->reserve(columnRow->size());
        // Untitled columns are kept too, so that position and column number stay equal;
        // GetColumnName indexes the list by column number.
        for (size_t i = 0; i < columnRow->size(); ++i) {
            columns->push_back({(*columnRow)[i], static_cast<int32_t>(i)});
        }
    }

    std::optional<std::vector<TableColumnGroupInfo>> groups;
    if (groupRow) {
        groups = FindGroups(*groupRow, whole);
    }

    std::optional<MappingMap> mapping;
    // Declared mapping rows that were not collected are an error here, since later lookups would
    // only report -1 for every path.
    if (layout.HasMapping() && mappingRows.empty()) {
        throw CSVException("The layout declares mapping rows " + layout.MappingSize().ToString() +
                           " but the table has none of them");
    }
    if (!mappingRows.empty()) {
        if (mappingRows.size() > MaxMappingRows) {
            throw CSVException("The mapping header has " + std::to_string(mappingRows.size()) +
                               " rows; at most " + std::to_string(MaxMappingRows) + " are read");
        }
        mapping.emplace();
        // Level by level, so that the depth of the header never becomes the depth of a recursion.
        std::vector<MappingItem*> level;
        // The top level may use the full width; each deeper level is confined to the span of its
        // parent.
        for (const auto& group : FindGroups(mappingRows[0], whole)) {
            level.push_back(AddItem(*mapping, group, 0));
        }
        // Stops early once a level has no names, as there is then no parent to hang deeper rows
        // on.
        for (size_t k = 1; k < mappingRows.size() && !level.empty(); ++k) {
            std::vector<MappingItem*> next;
            for (MappingItem* parent : level) {
                // With Pos, empty, Rot above X, Y, X, the parent Pos (0:1) gets X at column 0 and
                // Y at column 1, and Rot (2:2) gets its own X at column 2.
                for (const auto& group : FindGroups(mappingRows[k], parent->groupInfo.size)) {
                    next.push_back(AddItem(parent->nestedItems, group, static_cast<int32_t>(k)));
                }
            }
            level = std::move(next);
        }
    }
    return TableHeaderValues(width, layout, std::move(title), std::move(columns), std::move(groups),
                             std::move(mapping));
}

const std::vector<TableColumnInfo>& TableHeaderValues::RequireColumns() const {
    if (!Columns) {
        throw CSVException("The table has no column-name row");
    }
    return *Columns;
}

int32_t TableHeaderValues::GetColumnIndex(std::string_view columnName) const {
    return GetColumnIndex(std::nullopt, columnName);
}

// Without a group the whole row is searched and a miss gives column 0; with a group only its span
// is searched and a miss throws. In both cases the leftmost match wins, and a column with no title
// matches nothing.
int32_t TableHeaderValues::GetColumnIndex(GroupName columnGroupName, std::string_view columnName) const {
    if (!columnGroupName) {
        for (const auto& c : RequireColumns()) {
            if (c.title && *c.title == columnName) {
                return c.column;
            }
        }
        // An unknown name reads the first column, as the format always did.
        return 0;
    }
    const Size span = GetColumnGroupSize(columnGroupName);
    const auto& columns = RequireColumns();
    // The span can reach past the column row, so the end is clipped before indexing.
    const int64_t last = std::min<int64_t>(span.end, static_cast<int64_t>(columns.size()) - 1);
    for (int64_t i = std::max<int32_t>(span.start, 0); i <= last; ++i) {
        const auto& c = columns[static_cast<size_t>(i)];
        if (c.title && *c.title == columnName) {
            return c.column;
        }
    }
    throw CSVException("Cant find column name [" + std::string(columnName) + "] in group [" +
                       std::string(*columnGroupName) + " " + span.ToString() + "]");
}

int32_t TableHeaderValues::GetColumnIndex(const CSVTagAttribute& tag) const {
    const auto& group = tag.ColumnGroup();
    return GetColumnIndex(group ? GroupName(*group) : std::nullopt, tag.ColumnName());
}

// The index is checked against the column row, not Width. The result may be an empty optional, for
// a column that has no title.
Cell TableHeaderValues::GetColumnName(int32_t columnIndex) const {
    const auto& columns = RequireColumns();
    if (columnIndex < 0 || static_cast<size_t>(columnIndex) >= columns.size()) {
        throw CSVException("Column " + std::to_string(columnIndex) + " is outside the table's " +
                           std::to_string(columns.size()) + " columns");
    }
    return columns[static_cast<size_t>(columnIndex)].title;
}

Size TableHeaderValues::GetColumnGroupSize(GroupName columnGroupName) const {
    if (!columnGroupName) {
        return FullSize();
    }
    if (!Groups) {
        throw CSVException("The table has no column-group row");
    }
    // Group titles may repeat, unlike mapping names at one level; the leftmost group is the one
    // found.
    for (const auto& g : *Groups) {
        if (g.title == *columnGroupName) {
            return g.size;
        }
    }
    return {0, 0};
}

Cell TableHeaderValues::GetColumnInGroupName(GroupName columnGroupName, int32_t columnInGroupIndex) const {
    return GetColumnName(GetColumnInGroupIndex(columnGroupName, columnInGroupIndex));
}

// Turns a position inside a group into a table column: position 2 in a group that starts at column
// 4 gives 6. The group's end is not checked, and without a group the number is returned as it
// came.
int32_t TableHeaderValues::GetColumnInGroupIndex(GroupName columnGroupName,
                                                 int32_t columnInGroupIndex) const {
    if (!columnGroupName) {
        return columnInGroupIndex;
    }
    // Added in 64 bits and then clamped, so that extreme positions cannot overflow.
    const int64_t index = int64_t{columnInGroupIndex} + GetColumnGroupSize(columnGroupName).start;
    return static_cast<int32_t>(
        std::clamp<int64_t>(index, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Walks from the back of the path, as the tree starts at the outermost name: {"X", "Pos"} looks up
// Pos first and X beneath it.
int32_t TableHeaderValues::GetColumnIndexByMapping(std::span<const std::string> path) const {
    if (!Mapping || path.empty()) {
        return -1;
    }
    auto it = Mapping->find(path.back());
    if (it == Mapping->end()) {
        return -1;
    }
    const MappingItem* item = &it->second;
    // Testing before the decrement lets the unsigned counter end after index 0; a path of one name
    // skips the loop.
    for (size_t k = path.size() - 1; k-- > 0;) {
        auto child = item->nestedItems.find(path[k]);
        if (child == item->nestedItems.end()) {
            return -1;
        }
        item = &child->second;
    }
    // A path may stop at a name that has children; the result is then the first column of its
    // span.
    return item->Column();
}

// The same walk for the opposite order: {"Pos", "X"} finds what GetColumnIndexByMapping finds for
// {"X", "Pos"}.
int32_t TableHeaderValues::GetColumnIndexByMappingStack(const std::vector<std::string>& stack) const {
    if (!Mapping || stack.empty()) {
        return -1;
    }
    auto it = Mapping->find(stack.front());
    if (it == Mapping->end()) {
        return -1;
    }
    const MappingItem* item = &it->second;
    for (size_t k = 1; k < stack.size(); ++k) {
        auto child = item->nestedItems.find(stack[k]);
        if (child == item->nestedItems.end()) {
            return -1;
        }
        item = &child->second;
    }
    return item->Column();
}

} // namespace Common::VorqCsvParser::Internal
