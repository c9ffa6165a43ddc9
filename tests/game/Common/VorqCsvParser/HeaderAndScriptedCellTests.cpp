// Header values (groups, the nested mapping header, titles), column lookups and the scripted-cell syntax.
#include <gtest/gtest.h>

#include "Common/VorqCsvParser/CSVMaster.h"
#include "CsvTestSupport.h"

using namespace Common::VorqCsvParser;
using Internal::Size;

namespace {

// In ",A,,B," the name A stands in column 1 and B in column 3, so A covers 1 to 2 and B runs to
// the last column, 4. Column 0 lies before the first name and belongs to neither.
TEST(ColumnGroups, SpanFromOneNamedCellToTheNext) {
    const CSVTable t =
        CSVMaster::ParseCSV(",A,,B,\nc0,c1,c2,c3,c4\n0,1,2,3,4", TableLayout::WithColumnGroups());
    const auto& header = t.HeaderValues();
    ASSERT_TRUE(header.Groups.has_value());
    ASSERT_EQ(header.Groups->size(), 2u);
    EXPECT_EQ((*header.Groups)[0].ToString(), "A (1:2)");
    EXPECT_EQ((*header.Groups)[1].ToString(), "B (3:4)");
    // An unknown group gives 0 and 0 instead of an error. Without a group the span covers the
    // table, and its second number is then 5, the column count, not the last index 4.
    EXPECT_EQ(header.GetColumnGroupSize("Z"), Size(0, 0));
    EXPECT_EQ(header.GetColumnGroupSize(std::nullopt), Size(0, 5));
    // The index counts from the start of the group: B begins at 3, so 3 + 1 = 4.
    EXPECT_EQ(header.GetColumnInGroupIndex("B", 1), 4);
    EXPECT_EQ(header.GetColumnInGroupName("B", 1), "c4");
    EXPECT_EQ(t.GetColumnIndex("A", "c2"), 2);
    EXPECT_EQ(t.GetValue("A", "c1", 0), "1");
    EXPECT_EQ(t.GetValue("B", 1, 0), "4");
    EXPECT_EQ(t.GetValue<int32_t>("B", 1, 0), 4);
    EXPECT_EQ(t.GetValue<int32_t>("A", std::string_view("c2"), 0), 2);
}

TEST(ColumnGroups, GroupedLookupOutsideTheSpanFails) {
    const CSVTable t =
        CSVMaster::ParseCSV(",A,,B,\nc0,c1,c2,c3,c4\n0,1,2,3,4", TableLayout::WithColumnGroups());
    // Column c3 exists in the table, but at index 3, outside A's span. A grouped lookup must not
    // fall back to the whole header.
    try {
        (void)t.GetColumnIndex("A", "c3");
        FAIL() << "expected an error";
    } catch (const CSVException& e) {
        EXPECT_STREQ(e.what(), "Cant find column name [c3] in group [A (1:2)]");
    }
}

TEST(ColumnGroups, LookupsNeedTheirHeaderRows) {
    const CSVTable names = CSVMaster::ParseCSV("id,name\n1,x", TableLayout::WithColumnNames());
    // This layout reads column names but no groups, so naming a group is an error even though "id"
    // exists.
    EXPECT_THROW((void)names.GetColumnIndex("G", "id"), CSVException);
    EXPECT_THROW((void)names.HeaderValues().GetColumnName(5), CSVException);
    EXPECT_EQ(names.HeaderValues().GetColumnName(1), "name");
}

// Header rows "P,,,Q" and "a,b,c,d" above the column names.
const char* const kMapped = "\"##Header{Mapping:2,3|Columns:4|Start:5}!##\",,,\n"
                            "P,,,Q\n"
                            "a,b,c,d\n"
                            "k0,k1,k2,k3\n"
                            "0,1,2,3\n";

TEST(MappingHeader, PathsResolveThroughNestedSpans) {
    const CSVTable t = CSVMaster::ParseCSV(kMapped);
    // Start counts from 1 and the header cell itself is row 1, so Start:5 leaves just the fifth
    // line as data.
    ASSERT_EQ(t.RowsCount(), 1);
    // These paths run from the innermost name outwards, "b" inside "P". The stack variant further
    // down takes the opposite order, {"P", "c"}.
    const std::vector<std::string> bP = {"b", "P"};
    const std::vector<std::string> dQ = {"d", "Q"};
    const std::vector<std::string> cQ = {"c", "Q"};
    const std::vector<std::string> Q = {"Q"};
    EXPECT_EQ(t.GetColumnIndexByMapping(bP), 1);
    EXPECT_EQ(t.GetColumnIndexByMapping(dQ), 3);
    // "c" sits under P, so looking for it under Q finds nothing and gives -1 instead of throwing.
    EXPECT_EQ(t.GetColumnIndexByMapping(cQ), -1);
    // A path that stops at a parent resolves to the first column of its span, here 3.
    EXPECT_EQ(t.GetColumnIndexByMapping(Q), 3);
    EXPECT_EQ(t.HeaderValues().GetColumnIndexByMappingStack({"Q"}), 3);
    EXPECT_EQ(t.HeaderValues().GetColumnIndexByMappingStack({"P", "c"}), 2);
    const auto& p = t.HeaderValues().Mapping->at("P");
    EXPECT_EQ(p.ToString(), "P (0:2) [Nesting: 0] [Childs: 3]");
    EXPECT_EQ(p.nestedItems.at("b").nestingIndex, 1);
    // A table without a mapping header answers -1 as well.
    EXPECT_EQ(CSVMaster::ParseCSV("x").GetColumnIndexByMapping(bP), -1);
}

TEST(MappingHeader, CellsBeforeTheFirstChildBelongToNone) {
    const CSVTable t = CSVMaster::ParseCSV(
        "P,,,Q\n,a,,b\nv,v,v,v",
        TableLayout::WithMappingAndColumnGroups(2).SetGroupsRow(0).SetColumnNamesRow(0).SetStartRow(3));
    const auto& mapping = *t.HeaderValues().Mapping;
    // P covers columns 0 to 2, up to Q. Its child "a" starts at 1 and ends with its parent at 2,
    // so column 0 belongs to P but to no child.
    EXPECT_EQ(mapping.at("P").groupInfo.size, Size(0, 2));
    EXPECT_EQ(mapping.at("P").nestedItems.size(), 1u);
    EXPECT_EQ(mapping.at("P").nestedItems.at("a").groupInfo.size, Size(1, 2));
    EXPECT_EQ(mapping.at("Q").nestedItems.at("b").groupInfo.size, Size(3, 3));
}

TEST(MappingHeader, RepeatedNamesAndDepthAreErrors) {
    // The name repeats on the top level here. In the next check P spans all three columns and "a"
    // appears twice beneath it, which is refused too.
    EXPECT_THROW(
        (void)CSVMaster::ParseCSV("P,P\nv,v", TableLayout::WithMappingAndColumnNames(1).SetColumnNamesRow(0)),
        CSVException);
    EXPECT_THROW((void)CSVMaster::ParseCSV("P,,\na,a,\nv,v,v",
                                           TableLayout::WithMappingAndColumnNames(2).SetColumnNamesRow(0)),
                 CSVException);
    // A deep mapping header is refused instead of building a nested value of that depth.
    std::string deep;
    for (int i = 0; i < 200; ++i) {
        deep += "x\n";
    }
    EXPECT_THROW((void)CSVMaster::ParseCSV(deep, TableLayout(1000, 0, 0, 1, 200)), CSVException);
}

TEST(HeaderCell, NumbersThatDontReadAreZeroAndAMissingStartIsOne) {
    struct Case {
        const char* header;
        int32_t start;
        int32_t columns;
    };
    // Leaving Start out gives 1, but a Start that is present and unreadable gives 0. 99999999999
    // is too large for 32 bits and counts as unreadable, as do "x", an empty value and 1e999.
    // Columns follows the same path: "many" becomes 0.
    const Case cases[] = {
        {"##Header{Columns:2|Start:3}", 3, 2},
        {"##Header{Columns:2}", 1, 2},
        {"##Header{Columns:2|Start:x}", 0, 2},
        {"##Header{Columns:2|Start:}", 0, 2},
        {"##Header{Columns:2|Start:1e999}", 0, 2},
        {"##Header{Columns:2|Start:99999999999}", 0, 2},
        {"##Header{Columns:many|Start:2}", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const TableLayout layout = TableLayout::FromScriptedCell(ScriptedCell(c.header));
        EXPECT_EQ(layout.startRow, c.start);
        EXPECT_EQ(layout.columnRow, c.columns);
    }
}

TEST(TitleRow, IsAScriptedCell) {
    const CSVTable t = CSVMaster::ParseCSV("loot{count:3},\nid,name\n1,x",
                                           TableLayout().SetTitleRow(1).SetColumnNamesRow(2).SetStartRow(3));
    // Title() is a pointer that is dereferenced below, so a null has to end the test here.
    ASSERT_NE(t.Title(), nullptr);
    EXPECT_EQ(t.Name(), "loot");
    EXPECT_EQ(t.Title()->GetValue<int32_t>("count", 0), 3);
    EXPECT_EQ(CSVMaster::ParseCSV("a").Name(), "");
}

TEST(ScriptedCellSyntax, NameOwnValuesAndBlocks) {
    // "count" comes before the first "#" entry and belongs to the cell itself. "#gold" opens a
    // block that takes min and max until "#gem" opens the next one.
    const ScriptedCell cell("loot{count:3|#gold|min:1|max:5|#gem|min:0}");
    EXPECT_EQ(cell.Name(), "loot");
    EXPECT_EQ(cell.Keys(), (std::vector<std::string>{"count"}));
    EXPECT_EQ(*cell.GetRaw("count"), "3");
    EXPECT_TRUE(cell.HasOwnValues());
    EXPECT_EQ(cell.BlockKeys(), (std::vector<std::string>{"#gold", "#gem"}));
    ASSERT_NE(cell.GetBlock("#gold"), nullptr);
    EXPECT_EQ(cell.GetBlock("#gold")->Keys(), (std::vector<std::string>{"min", "max"}));
    EXPECT_EQ(cell.GetBlock("#gold")->GetValue<int32_t>("max", 0), 5);
    // The fallback of 7 proves that the 0 was read from the cell.
    EXPECT_EQ(cell.GetBlock("#gem")->GetValue<int32_t>("min", 7), 0);
    // The "#" is part of the block's key, so the bare name finds nothing.
    EXPECT_EQ(cell.GetBlock("gold"), nullptr);
    EXPECT_EQ(cell.GetAllBlocks().size(), 2u);
}

struct CellCase {
    const char* text;
    const char* name;
    std::vector<std::pair<std::string, std::string>> own;
};

TEST(ScriptedCellSyntax, ReadsTheseCells) {
    // A second colon cuts the value short, so "a:1:2" keeps "1". Text after the closing brace is
    // dropped, an empty key is allowed, spaces around key and value stay, and braces inside a
    // value are kept.
    const std::vector<CellCase> cases = {
        {"plain", "plain", {}},
        {"x{a:1:2}", "x", {{"a", "1"}}},
        {"x{a:1}tail", "x", {{"a", "1"}}},
        {"x{:v}", "x", {{"", "v"}}},
        {"x{ a : b }", "x", {{" a ", " b "}}},
        {"x{a:{1}}", "x", {{"a", "{1}"}}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ScriptedCell cell(c.text);
        EXPECT_EQ(cell.Name(), c.name);
        std::vector<std::pair<std::string, std::string>> own;
        for (const auto& key : cell.Keys()) {
            own.emplace_back(key, *cell.GetRaw(key));
        }
        EXPECT_EQ(own, c.own);
        EXPECT_FALSE(cell.HasBlocks());
    }
}

TEST(ScriptedCellSyntax, RejectsTheseCells) {
    // Refused are empty entries, an entry without a colon, a brace that is missing or in the wrong
    // order, and a key or block name that repeats within its own scope.
    for (const char* text : {"x{a:1|}", "x{a}", "x{}", "x{a:1", "x}{a:1", "x{a:1|a:2}", "x{#b|#b}", "x{|a:1}",
                             "x{#b|k:1|k:2}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ScriptedCell{text}, CSVException);
    }
}

TEST(ScriptedCellSyntax, SameKeyInDifferentBlocksIsFine) {
    // Keys have to be unique per block, not per cell: the three k entries belong to the cell, #a
    // and #b.
    const ScriptedCell cell("x{k:1|#a|k:2|#b|k:3}");
    EXPECT_EQ(*cell.GetRaw("k"), "1");
    EXPECT_EQ(*cell.GetBlock("#a")->GetRaw("k"), "2");
    EXPECT_EQ(*cell.GetBlock("#b")->GetRaw("k"), "3");
}

} // namespace
