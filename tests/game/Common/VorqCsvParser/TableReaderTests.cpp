// The table grammar: cells, quotes, line ends, width, skip policies, regions and several tables.
#include <gtest/gtest.h>

#include <array>
#include <limits>

#include "Common/VorqCsvParser/CSVMaster.h"
#include "CsvTestSupport.h"
#include "engine/core/Log.h"

using namespace Common::VorqCsvParser;
using CsvTest::Null;
using CsvTest::Row;
using CsvTest::RowsOf;

namespace {

// The name becomes part of the test's name, so it must be unique within its list and hold just
// letters, digits and underscores. In rows, "" is a cell that is present but empty, while Null is
// a cell its line never reached.
struct GrammarCase {
    const char* name;
    std::string text;
    int32_t width;
    std::vector<Row> rows;
};

class TableGrammar : public ::testing::TestWithParam<GrammarCase> {};

// ParseCSV gets no layout, so with no header cell in the text the data starts at the first line.
// That line sets the width: shorter lines are filled up with nulls, and a longer one is an error
// covered by TableErrors.
TEST_P(TableGrammar, ReadsRows) {
    const auto& c = GetParam();
    const CSVTable table = CSVMaster::ParseCSV(c.text);
    EXPECT_EQ(table.Width(), c.width);
    EXPECT_EQ(RowsOf(table), c.rows);
}

// A quote closes its cell when a comma, a line end or the end of the text follows. In "a"b",c the
// second quote is followed by b and stays as content, while the third is followed by a comma and
// closes, which gives a"b. A doubled quote stands for one quote. A comma at the end of a line
// opens one more cell, which is empty and not null.
INSTANTIATE_TEST_SUITE_P(
    Cells, TableGrammar,
    ::testing::Values(
        GrammarCase{"TwoLines", "a,b\nc,d", 2, {{"a", "b"}, {"c", "d"}}},
        GrammarCase{"CrLf", "a,b\r\nc,d\r\n", 2, {{"a", "b"}, {"c", "d"}}},
        GrammarCase{"EmptyMiddleCell", "a,,b", 3, {{"a", "", "b"}}},
        GrammarCase{"EmptyFirstCell", ",x", 2, {{"", "x"}}},
        GrammarCase{
            "EmptyLineIsOneEmptyCellThenNulls", "a,b\n\nc,d", 2, {{"a", "b"}, {"", Null}, {"c", "d"}}},
        GrammarCase{"ShortLineLeavesNulls", "a,b,c\nx", 3, {{"a", "b", "c"}, {"x", Null, Null}}},
        GrammarCase{"WhiteSpaceBelongsToTheCell", " a , b", 2, {{" a ", " b"}}},
        GrammarCase{"QuotedCommaAndDoubledQuotes",
                    "\"x,y\",\"say \"\"hi\"\" \"\"there\"\"\"",
                    2,
                    {{"x,y", "say \"hi\" \"there\""}}},
        GrammarCase{"LineBreakInsideQuotes", "\"one\ntwo\",b\nc,d", 2, {{"one\ntwo", "b"}, {"c", "d"}}},
        GrammarCase{"CrLfInsideQuotes", "\"one\r\ntwo\",b", 2, {{"one\r\ntwo", "b"}}},
        GrammarCase{"QuotedCellEndsLine", "\"a\"\nb", 1, {{"a"}, {"b"}}},
        GrammarCase{"QuotedCellEndsCrLfLine", "\"a\"\r\nb", 1, {{"a"}, {"b"}}},
        GrammarCase{"QuoteInsideUnquotedCell", "a\"b,c", 2, {{"a\"b", "c"}}},
        GrammarCase{"QuoteFollowedByOtherCharIsContent", "\"a\"b\",c", 2, {{"a\"b", "c"}}},
        GrammarCase{"TrailingCommaOnLastLine", "a,b,c\n1,2,", 3, {{"a", "b", "c"}, {"1", "2", ""}}},
        GrammarCase{"TrailingCommaOnOnlyLine", "a,b,", 3, {{"a", "b", ""}}},
        GrammarCase{"TrailingCommaAfterQuotedCell", "a,b,c\n\"1\",2,", 3, {{"a", "b", "c"}, {"1", "2", ""}}},
        GrammarCase{"FinalLineEndAddsNoRow", "a\nb\n", 1, {{"a"}, {"b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A CR that is not part of CR LF ends its line and no character after it is lost; a CR or an open
// quote at the very end of the text never reads past it.
INSTANTIATE_TEST_SUITE_P(
    EndOfTextAndLoneCr, TableGrammar,
    ::testing::Values(GrammarCase{"LoneCrEndsLine", "a,b\rc,d", 2, {{"a", "b"}, {"c", "d"}}},
                      GrammarCase{"LoneCrAfterQuotedCell", "\"a\",b\rc,d", 2, {{"a", "b"}, {"c", "d"}}},
                      GrammarCase{"CrAtEnd", "a,b\r", 2, {{"a", "b"}}},
                      GrammarCase{"CrCrAtEnd", "\r\r", 1, {{""}, {""}}},
                      GrammarCase{"LoneQuote", "\"", 1, {{""}}},
                      GrammarCase{"QuoteAtEnd", "a,\"", 2, {{"a", ""}}},
                      GrammarCase{"OneCharAfterOpenQuote", "\"x", 1, {{""}}},
                      // The last character stands for the missing closing quote.
                      GrammarCase{"UnterminatedQuote", "a,\"bc", 2, {{"a", "b"}}},
                      GrammarCase{"UnterminatedQuoteEndingInComma", "\"a,", 2, {{"a", ""}}},
                      GrammarCase{"DoubledQuotesAtEnd", "\"\"\"\"", 1, {{"\""}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::string text;
};

class TableErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TableErrors, Throw) {
    EXPECT_THROW((void)CSVMaster::ParseCSV(GetParam().text), CSVException);
}

// A line longer than the first one breaks the width: "1,2," has three cells, the third empty,
// against two in "a,b". A thousand commas make 1001 cells, one over the limit. In
// HeaderWiderThanItsLine the header line has one cell and "id,name" has two.
INSTANTIATE_TEST_SUITE_P(
    Malformed, TableErrors,
    ::testing::Values(ErrorCase{"EmptyText", ""}, ErrorCase{"LongerLaterLine", "a\nb,c"},
                      ErrorCase{"TrailingCommaOnLaterLine", "a,b\n1,2,\n3,4"},
                      ErrorCase{"FirstLineOver1000Cells", std::string(1000, ',')},
                      ErrorCase{"HeaderWithoutStopTag", "##Header{Start:2}\nx"},
                      ErrorCase{"HeaderWithEmptyMapping", "##Header{Mapping:}!##\nx"},
                      ErrorCase{"HeaderWiderThanItsLine", "##Header{Columns:2|Start:3}!##\nid,name\n1,x"},
                      ErrorCase{"BrokenHeaderCell", "##Header{Start:2|Start}!##\nx"},
                      ErrorCase{"DeclaredMappingRowsMissing", "##Header{Mapping:5,6|Start:2}!##\nx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableWidth, ThousandCellsAreTheLimit) {
    const CSVTable table = CSVMaster::ParseCSV(std::string(999, ','));
    EXPECT_EQ(table.Width(), 1000);
    EXPECT_EQ(table.GetRow(0).Values().size(), 1000u);
}

// Rows and cells count from 0, so index 1 is the first row past this one-row table and 2 the first
// cell past "a,b". A lookup out of range throws and does not return a null cell.
TEST(TableRows, LookupsOutsideTheTableThrow) {
    const CSVTable table = CSVMaster::ParseCSV("a,b");
    EXPECT_THROW((void)table.GetRow(1), CSVException);
    EXPECT_THROW((void)table.GetRow(-1), CSVException);
    EXPECT_THROW((void)table.GetRow(0)[2], CSVException);
    // Without a column-name row a name lookup is an error.
    EXPECT_THROW((void)table.GetValue("a", 0), CSVException);
}

// Columns and Start count from 1 with the header line as row 1, so the names are in row 2 and data
// begins in row 3. The comma after the header cell gives the table its width of 2. An unknown name
// gives index 0, which cannot be told from a hit on the first column.
TEST(HeaderCell, SetsLayoutAndStaysTheFirstCell) {
    const CSVTable table = CSVMaster::ParseCSV("##Header{Columns:2|Start:3}!##,\nid,name\n1,x");
    EXPECT_EQ(table.Width(), 2);
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"1", "x"}}));
    EXPECT_EQ(table.GetColumnIndex("name"), 1);
    EXPECT_EQ(table.GetColumnIndex("missing"), 0);
    EXPECT_EQ(table.GetValue("name", 0), "x");
    EXPECT_EQ(table.HeaderInfo().columnRow, 2);
    EXPECT_EQ(table.HeaderInfo().startRow, 3);
}

TEST(HeaderCell, IsAnOrdinaryCellWhenTheLayoutIsGiven) {
    const CSVTable table =
        CSVMaster::ParseCSV("##Header{Columns:2|Start:3}!##,\nid,name", TableLayout::Empty());
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"##Header{Columns:2|Start:3}!##", ""}, {"id", "name"}}));
}

TEST(HeaderCell, WithoutStartTheHeaderLineIsData) {
    const CSVTable table = CSVMaster::ParseCSV("##Header{Title:0}!##\nx");
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"##Header{Title:0}!##"}, {"x"}}));
}

TEST(HeaderCell, OneLeadingQuoteIsAllowed) {
    const CSVTable table = CSVMaster::ParseCSV("\"##Header{Columns:2|Start:3}!##\",\nid,name\n1,x");
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"1", "x"}}));
}

// Row numbers are clamped instead of wrapping. A start far below 1 reads from the first line, so
// both lines are rows. With a skip of 2 the groups layout starts at 5, so a skip of 2147483647
// would need three more and stays at the int32 maximum; in the same way StartIndex stays at the
// minimum.
TEST(HeaderCell, ExtremeRowNumbersDoNotOverflow) {
    const CSVTable table = CSVMaster::ParseCSV("##Header{Start:-2147483648|Columns:2147483647}!##\nx");
    EXPECT_EQ(table.RowsCount(), 2);
    EXPECT_EQ(TableLayout::WithColumnGroupsAndSkip(2147483647).startRow, 2147483647);
    EXPECT_EQ(TableLayout(std::numeric_limits<int32_t>::min()).StartIndex(),
              std::numeric_limits<int32_t>::min());
}

// Row numbers count from 1, and 0 means that the layout has no such row.
// WithMappingAndColumnGroups(2) puts the mapping in rows 1 and 2, groups in 3, columns in 4 and
// data from 5. The constructor takes start, columns and groups in that order, then the mapping's
// first and last row.
TEST(TableLayoutBuilders, MatchTheirRowNumbers) {
    struct Case {
        TableLayout layout;
        std::array<int32_t, 6> rows; // title, groups, columns, mapStart, mapEnd, start
    };
    const auto rowsOf = [](const TableLayout& l) {
        return std::array<int32_t, 6>{l.titleRow,        l.groupsRow,     l.columnRow,
                                      l.mappingStartRow, l.mappingEndRow, l.startRow};
    };
    const std::vector<Case> cases = {
        {TableLayout::Empty(), {0, 0, 0, 0, 0, 1}},
        {TableLayout::WithColumnNames(), {0, 0, 1, 0, 0, 2}},
        {TableLayout::WithColumnGroups(), {0, 1, 2, 0, 0, 3}},
        {TableLayout::WithSkip(2), {0, 0, 0, 0, 0, 3}},
        {TableLayout::WithColumnNamesAndSkip(2), {0, 0, 3, 0, 0, 4}},
        {TableLayout::WithColumnGroupsAndSkip(2), {0, 3, 4, 0, 0, 5}},
        {TableLayout::WithMappingAndColumnNames(2), {0, 0, 3, 1, 2, 4}},
        {TableLayout::WithColumnNamesAndMapping(2), {0, 0, 1, 2, 3, 4}},
        {TableLayout::WithMappingAndColumnGroups(2), {0, 3, 4, 1, 2, 5}},
        {TableLayout::WithColumnGroupsAndMapping(2), {0, 1, 2, 3, 4, 5}},
        {TableLayout(7, 2, 1, 3, 4), {0, 1, 2, 3, 4, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowsOf(c.layout), c.rows);
    }
    EXPECT_FALSE(TableLayout(1, 0, 0, 3, 2).HasMapping());
}

// Empty rows are dropped and counted over the whole table, not just when adjacent. The first empty
// line makes 1 and the one after b makes 2, which reaches the factor, so c and d are not read.
TEST(SkipPolicy, NoEmptyEndsTheTableAfterTheBreakFactor) {
    const CSVTable table = CSVMaster::ParseCSV("a\n\nb\n\nc\nd", SkipInfo::NoEmpty(2));
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"a"}, {"b"}}));
}

TEST(SkipPolicy, ZeroBreakFactorReadsOneRow) {
    const CSVTable table = CSVMaster::ParseCSV("a\nb\nc", SkipInfo::NoEmpty(0));
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"a"}}));
}

TEST(SkipPolicy, CustomCheckDropsRows) {
    const auto skip = SkipInfo::Custom([](const std::vector<Cell>& r) { return r[0] == "x"; }, true);
    const CSVTable table = CSVMaster::ParseCSV("a\nx\nb", skip);
    EXPECT_EQ(RowsOf(table), (std::vector<Row>{{"a"}, {"b"}}));
}

// "pre" comes before a listed marker and is dropped. ##Other is not in the list, so it opens no
// region: its own line is left out, but r2 still belongs to Bonus. Start and End count table rows
// from 0, and both ends belong to the region.
TEST(Regions, MarkerRowsOpenListedRegions) {
    const std::string text = "pre\n##Bonus{x:1}\nr1\n##Other\nr2";
    {
        CSVTable t = CSVMaster::Parsing().SetCSV(text).SetRegionsToParse(true, {"Bonus"}).ParseTable();
        EXPECT_EQ(RowsOf(t), (std::vector<Row>{{"##Bonus{x:1}"}, {"r1"}, {"r2"}}));
        ASSERT_EQ(t.Ranges().size(), 1u);
        EXPECT_EQ(t.Ranges()[0].Name(), "##Bonus");
        EXPECT_EQ(t.Ranges()[0].Start, 0);
        EXPECT_EQ(t.Ranges()[0].End, 2);
        EXPECT_EQ(t.Ranges()[0].Title.GetValue<int32_t>("x", 0), 1);
    }
    {
        // With false the marker row is left out of the table, so the range shrinks from 0..2 to
        // 0..1. Names match with or without leading hashes: the list says "#Bonus" and the lookup
        // "Bonus".
        CSVTable t = CSVMaster::Parsing().SetCSV(text).SetRegionsToParse(false, {"#Bonus"}).ParseTable();
        EXPECT_EQ(RowsOf(t), (std::vector<Row>{{"r1"}, {"r2"}}));
        const TableRowRange* range = t.GetRowRange("Bonus");
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->Start, 0);
        EXPECT_EQ(range->End, 1);
        std::vector<std::string> seen;
        range->ForEach([&](const TableRow& r) { seen.push_back(*r[0]); });
        EXPECT_EQ(seen, (std::vector<std::string>{"r1", "r2"}));
        EXPECT_EQ(t.GetRowRange("Nope"), nullptr);
    }
}

// End is inclusive, so a region without rows has its End one below its Start: B follows A at once,
// which leaves A at 0 and -1. B starts at the same 0 and holds "x". Code that loops from Start to
// End must allow for this.
TEST(Regions, EmptyRegionEndsBeforeItStarts) {
    CSVTable t = CSVMaster::Parsing().SetCSV("##A\n##B\nx").SetRegionsToParse(false, {"A", "B"}).ParseTable();
    ASSERT_EQ(t.Ranges().size(), 2u);
    EXPECT_EQ(t.Ranges()[0].Start, 0);
    EXPECT_EQ(t.Ranges()[0].End, -1);
    EXPECT_TRUE(t.Ranges()[0].GetRows().empty());
    EXPECT_EQ(t.Ranges()[1].Start, 0);
    EXPECT_EQ(t.Ranges()[1].End, 0);
}

TEST(Regions, BrokenMarkerCellThrows) {
    EXPECT_THROW((void)CSVMaster::Parsing().SetCSV("##A{x\nr").SetRegionsToParse({"A"}).ParseTable(),
                 CSVException);
}

// The range comes from a copy of a table that has since been replaced, and then the copy goes away
// too. It still finds its rows, so a range must keep its data alive by itself.
TEST(Regions, RangesSurviveCopiesAndTheTable) {
    std::optional<TableRowRange> kept;
    {
        CSVTable t = CSVMaster::Parsing().SetCSV("##A\nr1\nr2").SetRegionsToParse(false, {"A"}).ParseTable();
        CSVTable copy = t;
        t = CSVTable();
        kept = copy.Ranges()[0];
    }
    ASSERT_EQ(kept->GetRows().size(), 2u);
    EXPECT_EQ(*(*kept->GetRows()[1])[0], "r2");
}

// Start and Columns count from each table's own header line, so the second table's names are in
// the line after its header. Empty text gives an empty list here, while ParseCSV throws on it.
TEST(MultiTable, EachHeaderCellStartsATable) {
    const auto tables =
        CSVMaster::ParseMultiCSV("##Header{Start:2}!##\na\nb\n##Header{Columns:2|Start:3}!##,\nid,name\n1,x");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(RowsOf(tables[0]), (std::vector<Row>{{"a"}, {"b"}}));
    EXPECT_EQ(RowsOf(tables[1]), (std::vector<Row>{{"1", "x"}}));
    EXPECT_EQ(tables[1].GetValue("id", 0), "1");
    EXPECT_TRUE(CSVMaster::ParseMultiCSV("").empty());
}

TEST(MultiTable, BreakFactorIsSharedByAllTables) {
    const auto tables = CSVMaster::Parsing()
                            .SetCSV("##Header{Start:1}!##\n\nx\n##Header{Start:1}!##\n\ny")
                            .SetSkip(SkipInfo::NoEmpty(1))
                            .ParseMultiTable();
    // The first table uses up the budget on its empty row; every later table then reads one row.
    ASSERT_GE(tables.size(), 2u);
    EXPECT_EQ(RowsOf(tables[0]), (std::vector<Row>{{"##Header{Start:1}!##"}}));
}

// With true as the last argument the keys are lowercased, so "Hello" and "hello" collide: the
// first value, "Hi", is kept and the repeat is logged. With false both stay. A row with an empty
// key is left out either way.
TEST(Localization, ReadsKeyAndLocaleColumns) {
    const std::string text = "KEY,EN\nHello,Hi\nhello,Hey\n,skipped";
    {
        Engine::LogCapture log;
        const auto map = CSVMaster::ParseLocalization(text, "KEY", "EN", true);
        EXPECT_EQ(map, (std::map<std::string, std::string>{{"hello", "Hi"}}));
        EXPECT_TRUE(log.Contains("Localization contains key hello"));
    }
    const auto map = CSVMaster::ParseLocalization(text, "KEY", "EN", false);
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"Hello", "Hi"}, {"hello", "Hey"}}));
}

// Start:2 gives source the rows v, a, b and c at 0 to 3, so the copied range 1, 2 is a and b,
// while 2, 5 runs past the end and throws.
TEST(Tables, FillByGridAndRangeCopy) {
    CSVTable source = CSVMaster::ParseCSV("##Header{Columns:1|Start:2}!##\nv\na\nb\nc");
    // Row 1 holds the header cell as the column name.
    CSVTable middle(source, Internal::Size(1, 2));
    EXPECT_EQ(RowsOf(middle), (std::vector<Row>{{"a"}, {"b"}}));
    EXPECT_EQ(middle.Width(), 1);
    middle.FillTableByGrid({{"x"}, {"y"}, {"z"}});
    EXPECT_EQ(middle.RowsCount(), 3);
    EXPECT_EQ(middle.GetValue(0, 2), "z");
    EXPECT_THROW(CSVTable(source, Internal::Size(2, 5)), CSVException);
}

// The name lookup needs the column names as well as the row's cells, so a row must keep both alive
// after its table is destroyed. The fallback -1 would show a failed lookup.
TEST(Tables, RowsKeepAnsweringAfterTheTableIsGone) {
    std::optional<TableRow> row;
    {
        const CSVTable table = CSVMaster::ParseCSV("##Header{Columns:2|Start:3}!##,\nid,name\n1,x");
        row = table.GetRow(0);
    }
    EXPECT_EQ(row->GetValue("name"), "x");
    EXPECT_EQ(row->GetValue<int32_t>("id", -1), 1);
}

} // namespace

namespace {

// A process keeps its own text: copies and moves of a configured process read that text, not the
// storage of the process they came from (which may be gone). Run under ASan to see a stale read.
TEST(ParsingProcessCopies, ReadTheirOwnText) {
    const std::string longCell(64, 'a'); // longer than a short-string buffer: the text is on the heap
    const std::vector<Row> expected = {{longCell, "b"}, {"c", "d"}};
    auto copied = CSVMaster::Parsing().SetCSV(longCell + ",b\nc,d");
    EXPECT_EQ(RowsOf(copied.ParseTable()), expected);

    ParsingProcess assigned;
    {
        ParsingProcess source;
        source.SetCSV(longCell + ",b\nc,d");
        assigned = source;
    }
    EXPECT_EQ(RowsOf(assigned.ParseTable()), expected);

    // p is a local, so moved is filled either by a move or by building p in place; in both cases
    // it must not depend on the frame of the lambda.
    ParsingProcess moved = [&] {
        ParsingProcess p;
        p.SetCSV(longCell + ",b\nc,d");
        return p;
    }();
    EXPECT_EQ(RowsOf(moved.ParseTable()), expected);
}

} // namespace
