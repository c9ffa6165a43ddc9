// Row mapping onto registered records: by mapping path, by tag, by field name; nested records,
// parsing methods, enums, and the errors.
#include <gtest/gtest.h>

#include "Common/VorqCsvParser/CSVMaster.h"
#include "Common/VorqCsvParser/CSVParsingMethod.h"
#include "Common/VorqCsvParser/CSVTagAttribute.h"
#include "Common/VorqCsvParser/SmartFormatter.h"
#include "engine/reflect/Type.h"

namespace MapTest {

enum class Kind { Plain, Rare };

struct Item {
    int32_t id = 0;
    std::string name;
    std::vector<int32_t> values;
};
struct Tagged {
    int32_t id = 0;
    std::string name;
};
struct Grouped {
    int32_t value = 0;
};
struct OutsideGroup {
    int32_t value = 0;
};
struct Pos {
    float x = 0;
    float y = 0;
};
struct Placed {
    std::string name;
    Pos pos;
};
struct Range {
    int32_t min = 0;
    int32_t max = 0;
    // "3-7".
    static Range Parse(Common::VorqCsvParser::CellView text) {
        Range r;
        if (text) {
            // For "3-7" dash is 1, so min comes from "3" and max from "7". Without a dash, find
            // gives npos, substr(0, npos) is the whole text and max stays 0. A null cell skips
            // both reads and leaves 0 and 0.
            const auto dash = text->find('-');
            r.min = Common::VorqCsvParser::Internal::ParseValue::Int(text->substr(0, dash));
            if (dash != std::string_view::npos) {
                r.max = Common::VorqCsvParser::Internal::ParseValue::Int(text->substr(dash + 1));
            }
        }
        return r;
    }
};
struct WithRange {
    Range range;
};
struct WithInit {
    int32_t count = 42;
    std::string name = "init";
};
struct Wide {
    int64_t big = 0;
};
struct Base {
    int32_t id = 0;
};
struct Derived : Base {
    std::string name;
};
struct WithKind {
    // Starts at Rare (1) and not at Plain (0), so a test can tell a value written by the mapping
    // from an untouched initialiser.
    Kind kind = Kind::Rare;
};
struct Unregistered {
    int32_t id = 0;
};

// The lambda runs while the program initialises its globals, so the member names are known before
// a test maps a cell to Kind.
const bool kKindNames = [] {
    Common::VorqCsvParser::Internal::SupportedTypes::RegisterEnum<Kind>(
        "Kind", {{"Plain", Kind::Plain}, {"Rare", Kind::Rare}});
    return true;
}();

} // namespace MapTest

using Common::VorqCsvParser::CSVParsingMethod;
using Common::VorqCsvParser::CSVTagAttribute;

DIGSITE_TYPE(MapTest::Item, "Tests.MapTest.Item")
    .Field("id", &MapTest::Item::id)
    .Field("name", &MapTest::Item::name)
    .Field("values", &MapTest::Item::values);
DIGSITE_TYPE(MapTest::Tagged, "Tests.MapTest.Tagged")
    .Field("id", &MapTest::Tagged::id)
    .Field("name", &MapTest::Tagged::name, CSVTagAttribute("Title"));
// The first argument is the column name and the second the group to look in, so this field asks
// for v within B.
DIGSITE_TYPE(MapTest::Grouped, "Tests.MapTest.Grouped")
    .Field("value", &MapTest::Grouped::value, CSVTagAttribute("v", "B"));
DIGSITE_TYPE(MapTest::OutsideGroup, "Tests.MapTest.OutsideGroup")
    .Field("value", &MapTest::OutsideGroup::value, CSVTagAttribute("x", "B"));
DIGSITE_TYPE(MapTest::Pos, "Tests.MapTest.Pos").Field("x", &MapTest::Pos::x).Field("y", &MapTest::Pos::y);
DIGSITE_TYPE(MapTest::Placed, "Tests.MapTest.Placed")
    .Field("name", &MapTest::Placed::name)
    .Field("pos", &MapTest::Placed::pos);
DIGSITE_TYPE(MapTest::Range, "Tests.MapTest.Range")
    .Marker(CSVParsingMethod::Of<MapTest::Range>(&MapTest::Range::Parse));
DIGSITE_TYPE(MapTest::WithRange, "Tests.MapTest.WithRange").Field("range", &MapTest::WithRange::range);
DIGSITE_TYPE(MapTest::WithInit, "Tests.MapTest.WithInit")
    .Field("count", &MapTest::WithInit::count)
    .Field("name", &MapTest::WithInit::name);
DIGSITE_TYPE(MapTest::Wide, "Tests.MapTest.Wide").Field("big", &MapTest::Wide::big);
DIGSITE_TYPE(MapTest::Base, "Tests.MapTest.Base").Field("id", &MapTest::Base::id);
DIGSITE_TYPE(MapTest::Derived, "Tests.MapTest.Derived")
    .Base<MapTest::Base>()
    .Field("name", &MapTest::Derived::name);
DIGSITE_TYPE(MapTest::WithKind, "Tests.MapTest.WithKind").Field("kind", &MapTest::WithKind::kind);

namespace {

using namespace Common::VorqCsvParser;
using Internal::SmartFormatter;

// Row 1 gives the column names and the data starts in row 2.
CSVTable Named(const std::string& text) {
    return CSVMaster::ParseCSV(text, TableLayout::WithColumnNames());
}

// The quotes keep "[1,2]" together as one cell; without them its comma would split it in two. The
// last cell of the second data row is empty and gives an empty vector rather than an error.
TEST(RowMapping, FieldsReadTheirNamedColumns) {
    const auto items = Named("id,name,values\n1,a,\"[1,2]\"\n2,b,").ConvertAll<MapTest::Item>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id, 1);
    EXPECT_EQ(items[0].name, "a");
    EXPECT_EQ(items[0].values, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(items[1].id, 2);
    EXPECT_EQ(items[1].name, "b");
    EXPECT_TRUE(items[1].values.empty());
}

// An unknown column name gives index 0, so name reads the id cell "1", not "z" and not an empty
// string. A misspelt header therefore fills a field with first-column data without an error.
TEST(RowMapping, MissingColumnReadsTheFirstColumn) {
    const auto items = SmartFormatter::FromCSVParser<MapTest::Item>(Named("id,other,values\n1,z,"));
    EXPECT_EQ(items.at(0).name, "1");
}

TEST(RowMapping, TagNamesTheColumn) {
    const auto items = Named("id,Title,name\n1,T,N").ConvertAll<MapTest::Tagged>();
    EXPECT_EQ(items.at(0).name, "T");
}

// Group A covers columns 1 and 2, and B covers 3 and 4, since an empty group cell continues the
// group on its left. The name v stands at 1 and 3, and the lookup in B gives 3. x stands at 2,
// outside B, and a grouped lookup that misses throws instead of falling back to the first column.
TEST(RowMapping, GroupedTagSearchesItsGroup) {
    const CSVTable table =
        CSVMaster::ParseCSV(",A,,B,\nk,v,x,v,y\n0,1,2,3,4", TableLayout::WithColumnGroups());
    EXPECT_EQ(table.ConvertAll<MapTest::Grouped>().at(0).value, 3);
    try {
        (void)table.ConvertAll<MapTest::OutsideGroup>();
        FAIL() << "expected an error";
    } catch (const CSVException& e) {
        EXPECT_STREQ(e.what(), "Cant find column name [x] in group [B (3:4)]");
    }
}

// The layout starts data at row 3 and takes rows 1 and 2 as the mapping, with no column-name row.
// pos covers columns 1 and 2, and the second row splits it into x at 1 and y at 2.
TEST(RowMapping, NestedRecordThroughTheMappingHeader) {
    const CSVTable table = CSVMaster::ParseCSV("name,pos,\n,x,y\nn,1.5,2.5", TableLayout(3, 0, 0, 1, 2));
    const auto placed = table.ConvertAll<MapTest::Placed>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].name, "n");
    EXPECT_EQ(placed[0].pos.x, 1.5f);
    EXPECT_EQ(placed[0].pos.y, 2.5f);
}

// Pos has no column of its own here; its fields x and y are looked up as plain column names, in
// whatever order the columns stand.
TEST(RowMapping, NestedRecordWithoutMappingReadsItsFieldNames) {
    const auto placed = Named("y,name,x\n2,n,1").ConvertAll<MapTest::Placed>();
    EXPECT_EQ(placed.at(0).name, "n");
    EXPECT_EQ(placed.at(0).pos.x, 1.0f);
    EXPECT_EQ(placed.at(0).pos.y, 2.0f);
}

TEST(RowMapping, ParsingMethodReadsItsType) {
    const auto rows = Named("range\n3-7").ConvertAll<MapTest::WithRange>();
    EXPECT_EQ(rows.at(0).range.min, 3);
    EXPECT_EQ(rows.at(0).range.max, 7);
}

// Both cells are empty, so 42 and "init" would survive if the mapping left such fields alone.
// Instead they become 0 and an empty string.
TEST(RowMapping, FieldInitialisersDoNotApply) {
    const auto rows = Named("count,name\n,").ConvertAll<MapTest::WithInit>();
    EXPECT_EQ(rows.at(0).count, 0);
    EXPECT_EQ(rows.at(0).name, "");
}

TEST(RowMapping, BaseFieldsAndEnums) {
    const auto derived = Named("id,name\n7,d").ConvertAll<MapTest::Derived>();
    EXPECT_EQ(derived.at(0).id, 7);
    EXPECT_EQ(derived.at(0).name, "d");
    // Member names are matched with case, so "rare" is not Rare.
    const auto kinds = Named("kind\nPlain\nrare").ConvertAll<MapTest::WithKind>();
    EXPECT_EQ(kinds.at(0).kind, MapTest::Kind::Plain);
    // An unknown member reads as the enum's zero, not the initialiser.
    EXPECT_EQ(kinds.at(1).kind, MapTest::Kind::Plain);
}

TEST(RowMapping, UnsupportedFieldTypeFails) {
    try {
        (void)Named("big\n5").ConvertAll<MapTest::Wide>();
        FAIL() << "expected an error";
    } catch (const CSVException& e) {
        EXPECT_STREQ(e.what(),
                     "Cant parse long for value 5. It must be supported type, or have CSVParsingMethod");
    }
}

TEST(RowMapping, UnregisteredRecordFails) {
    EXPECT_THROW((void)Named("id\n1").ConvertAll<MapTest::Unregistered>(), CSVException);
}

TEST(RowMapping, OneRowAndFailureMidTable) {
    const CSVTable table = Named("id,name,values\n1,a,\n2,b,");
    // GetRow counts data rows from 0, so row 1 is "2,b,".
    EXPECT_EQ(SmartFormatter::FromCSVRow<MapTest::Item>(table.GetRow(1)).name, "b");
    // Without a column-name row a name lookup fails, so the whole call fails.
    EXPECT_THROW((void)CSVMaster::ParseCSV("1,a").ConvertAll<MapTest::Item>(), CSVException);
}

} // namespace
