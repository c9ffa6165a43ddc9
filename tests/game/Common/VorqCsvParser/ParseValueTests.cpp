// Cell values: numbers (culture-invariant), bools, durations, lists, weight lists, enums, and the
// typed getters built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Common/VorqCsvParser/CSVMaster.h"
#include "Common/VorqCsvParser/ParseValue.h"

using namespace Common::VorqCsvParser;
using Internal::CSVType;
using Internal::ParseValue;
using Internal::SupportedTypes;
using namespace std::chrono_literals;

namespace {

enum class Store { Consumable, NonConsumable };
// Deliberately left out of the registration below, so the tests have an enum type that the parser
// has to refuse.
enum class Unregistered { A };

// The lambda runs while the file's globals are initialised, so Store is registered before the
// tests start. The bool exists just to give that call a place.
const bool kStoreNames = [] {
    SupportedTypes::RegisterEnum<Store>(
        "Store", {{"Consumable", Store::Consumable}, {"NonConsumable", Store::NonConsumable}});
    return true;
}();

TEST(IntRule, Cases) {
    struct Case {
        CellView text;
        int32_t fallback;
        int32_t expected;
    };
    // Rows that must fail carry a fallback other than zero, so it can't be mistaken for a parsed
    // 0. Outer whitespace and one sign are accepted, while 2147483648, one above the largest
    // int32, gives the fallback 3.
    const std::vector<Case> cases = {
        {"42", 0, 42},
        {" 42 ", 0, 42},
        {"\t12\n", 0, 12},
        {"+5", 0, 5},
        {"-5", 0, -5},
        {"4x", 7, 7},
        {"", 7, 7},
        {std::nullopt, 7, 7},
        {"1.5", 9, 9},
        {"1 2", 9, 9},
        {"--1", 9, 9},
        {"+", 9, 9},
        {"2147483647", 0, 2147483647},
        {"-2147483648", 0, std::numeric_limits<int32_t>::min()},
        {"2147483648", 3, 3},
        {"99999999999999999999", 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(ParseValue::Int(c.text, c.fallback), c.expected);
    }
}

TEST(FloatRule, CultureInvariantCases) {
    struct Case {
        const char* text;
        float fallback;
        float expected;
    };
    // Digits may be missing on one side of the point, as in ".5" and "5.", but an exponent needs a
    // number before it and digits after it, so "e3" and "1e" give the fallback.
    const std::vector<Case> cases = {
        {"1.5", 0, 1.5f},
        {"1e3", 0, 1000.0f},
        {"abc", 2, 2.0f},
        {" -2.25 ", 0, -2.25f},
        {".5", 0, 0.5f},
        {"5.", 0, 5.0f},
        {"+1E-2", 0, 0.01f},
        {"", 4, 4.0f},
        {"1e", 4, 4.0f},
        {"e3", 4, 4.0f},
        // A decimal comma reads as the decimal point; a comma is never a group separator.
        {"1,5", 0, 1.5f},
        {"-0,25", 0, -0.25f},
        {"1,000.5", 7, 7.0f},
        {"1,5,6", 7, 7.0f},
        {"1.000,5", 7, 7.0f},
        // Values outside float do not read; values too small read as zero.
        {"1e50", 3, 3.0f},
        {"1e999", 3, 3.0f},
        {"1e-50", 3, 0.0f},
        // The shortest text of the largest float is a little above it and reads back as it; past half a
        // step beyond it a float would be infinite.
        {"3.4028235e+38", 0, std::numeric_limits<float>::max()},
        {"-3.4028235e+38", 0, -std::numeric_limits<float>::max()},
        {"340282346638528859811704183484516925440", 0, std::numeric_limits<float>::max()},
        {"3.4028236e+38", 3, 3.0f},
        {"NaN", 4, 4.0f},
        {"inf", 4, 4.0f},
        {"Infinity", 4, 4.0f},
        {"0x10", 4, 4.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseValue::Float(c.text, c.fallback), c.expected);
    }
    // 1e300 is far beyond float, so reading it shows that Double doesn't pass through the narrower
    // type.
    EXPECT_EQ(ParseValue::Double("1e300"), 1e300);
    EXPECT_EQ(ParseValue::Double("1e400", 8.0), 8.0);
    EXPECT_EQ(ParseValue::Double("1,25"), 1.25);
    // The text stands for 1e-401, below the smallest positive double, and underflows to zero.
    EXPECT_EQ(ParseValue::Double(std::string("0.") + std::string(400, '0') + "1"), 0.0);
}

TEST(BoolRule, Cases) {
    for (const char* text : {"true", "True", "TRUE", "1"}) {
        EXPECT_TRUE(ParseValue::Bool(text, false)) << text;
    }
    // Text that isn't recognised reads as false even with a fallback of true; the fallback serves
    // empty and absent cells. Spaces aren't trimmed here, unlike for Int.
    for (const char* text : {"yes", "0", "false", " true", "truex"}) {
        EXPECT_FALSE(ParseValue::Bool(text, true)) << text;
    }
    EXPECT_TRUE(ParseValue::Bool("", true));
    EXPECT_TRUE(ParseValue::Bool(std::nullopt, true));
}

TEST(TimeRule, Cases) {
    EXPECT_EQ(ParseValue::Time("1d2h3m4s"), 1 * 24h + 2h + 3min + 4s);
    EXPECT_EQ(ParseValue::Time("1d12h"), 36h);
    EXPECT_EQ(ParseValue::Time("90s"), 90s);
    EXPECT_EQ(ParseValue::Time("2h30m"), 150min);
    // A number without a unit adds nothing, so the result is zero and not 45 seconds.
    EXPECT_EQ(ParseValue::Time("45"), 0s);
    EXPECT_EQ(ParseValue::Time("10"), 0s);
    // Units are lower case and follow their number directly; "1H" and "1 d" give the fallback.
    EXPECT_EQ(ParseValue::Time("1H", 5min), 5min);
    EXPECT_EQ(ParseValue::Time("1 d", 7s), 7s);
    EXPECT_EQ(ParseValue::Time("", 7s), 7s);
    EXPECT_EQ(ParseValue::Time("99999999999999999999d", 7s), 7s);
    // The number itself fits 64 bits, but times 86400 it is about 8.6e20 seconds, above the signed
    // 64-bit limit of about 9.2e18.
    EXPECT_EQ(ParseValue::Time("9999999999999999d", 7s), 7s);
    // A unit with no number before it throws instead of giving the fallback. In "1hm" that is the
    // "m".
    EXPECT_THROW((void)ParseValue::Time("h"), CSVException);
    EXPECT_THROW((void)ParseValue::Time("1hm"), CSVException);
}

TEST(ListRule, Cases) {
    // The empty middle element takes the element default, 0, so positions are preserved.
    EXPECT_EQ(ParseValue::IntList("[1,,3]"), (std::vector<int32_t>{1, 0, 3}));
    EXPECT_EQ(ParseValue::IntList("3,5,8"), (std::vector<int32_t>{3, 5, 8}));
    EXPECT_EQ(ParseValue::IntList("[[1,2]]"), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(ParseValue::IntList("[1,x]", 9), (std::vector<int32_t>{1, 9}));
    // An empty cell has no elements, while "[]" holds one empty element that becomes 0.
    EXPECT_TRUE(ParseValue::IntList("").empty());
    EXPECT_EQ(ParseValue::IntList("[]"), (std::vector<int32_t>{0}));
    // In a list the comma always separates, so "1,5" is two elements here, although Float alone
    // reads it as 1.5.
    EXPECT_EQ(ParseValue::FloatList("[0.5, 1,5]"), (std::vector<float>{0.5f, 1.0f, 5.0f}));
    EXPECT_EQ(ParseValue::BoolList("true,0"), (std::vector<bool>{true, false}));
    // String elements keep their leading space, and a trailing comma adds an empty element.
    EXPECT_EQ(ParseValue::StringList("[a, b,]"), (std::vector<std::string>{"a", " b", ""}));
    EXPECT_EQ(ParseValue::TimeList("[1h,30m]"), (std::vector<Duration>{1h, 30min}));
    const auto cells = ParseValue::ScriptedCellList("[a{x:1},b]");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].Name(), "a");
    EXPECT_EQ(cells[0].GetValue<int32_t>("x", 0), 1);
    EXPECT_EQ(cells[1].Name(), "b");
}

TEST(WeightListRule, Cases) {
    // An element without a weight gets 0, not 1.
    EXPECT_EQ(ParseValue::IntWeightList("[1:0.5,2:0.25,3]"),
              (WeightList<int32_t>{{1, 0.5f}, {2, 0.25f}, {3, 0.0f}}));
    EXPECT_EQ(ParseValue::StringWeightList("[sword:0.5,shield:2,axe]"),
              (WeightList<std::string>{{"sword", 0.5f}, {"shield", 2.0f}, {"axe", 0.0f}}));
    // Nothing stands before the colon, so the whole text becomes the value and the weight is 0.
    EXPECT_EQ(ParseValue::StringWeightList(":5"), (WeightList<std::string>{{":5", 0.0f}}));
    EXPECT_EQ(ParseValue::StringWeightList("a:x"), (WeightList<std::string>{{"a", 0.0f}}));
    EXPECT_EQ(ParseValue::TimeWeightList("1h:2"), (WeightList<Duration>{{1h, 2.0f}}));
    // The first ':' inside a scripted cell's parameters takes no weight.
    const auto cells = ParseValue::ScriptedCellWeightList("[a{x:1}:2,plain:3]");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].first.Name(), "a");
    // The written 2 is not used for "a". The cell "plain" has no parameters, so its 3 is read.
    EXPECT_EQ(cells[0].second, 0.0f);
    EXPECT_EQ(cells[1].first.Name(), "plain");
    EXPECT_EQ(cells[1].second, 3.0f);
}

TEST(ObjectRule, EnumsByExactMemberName) {
    (void)kStoreNames;
    // The any_cast throws if Object returns another type than Store, so this checks the type along
    // with the value.
    const auto read = [](CellView text) {
        return std::any_cast<Store>(ParseValue::Object(text, typeid(Store), Store::Consumable));
    };
    EXPECT_EQ(read("NonConsumable"), Store::NonConsumable);
    EXPECT_EQ(read("nonconsumable"), Store::Consumable);
    // NonConsumable has the numeric value 1, but only names are matched, so the fallback comes
    // back.
    EXPECT_EQ(read("1"), Store::Consumable);
    EXPECT_EQ(read(std::nullopt), Store::Consumable);
    EXPECT_EQ(ParseValue::Auto<Store>("NonConsumable"), Store::NonConsumable);
    EXPECT_TRUE(SupportedTypes::IsTypeSupported(typeid(Store)));
    EXPECT_FALSE(SupportedTypes::IsTypeSupported(typeid(Unregistered)));
}

TEST(ObjectRule, UnsupportedTypesFailWithTheMessage) {
    try {
        (void)ParseValue::Object("1", typeid(int64_t));
        FAIL() << "expected an error";
    } catch (const CSVException& e) {
        // The message calls int64_t "long", and the comparison covers the complete text.
        EXPECT_STREQ(e.what(),
                     "Type long not supported. Use ParseValue.IsTypeSupported and decomposite class first.");
    }
    EXPECT_THROW((void)ParseValue::Object("A", typeid(Unregistered)), CSVException);
    EXPECT_THROW((void)SupportedTypes::GetCSVType(typeid(int64_t)), CSVException);
}

TEST(ObjectRule, DefaultsConvertToTheElementType) {
    // The default arrives as an int and has to come back as float, or the any_cast would throw.
    // The next check does the same from double to int32_t.
    EXPECT_EQ(std::any_cast<float>(ParseValue::Object("", typeid(float), std::any(3))), 3.0f);
    EXPECT_EQ(std::any_cast<int32_t>(ParseValue::Object("x", typeid(int32_t), std::any(2.0))), 2);
    // "[,]" has two empty elements, and the single default 4 fills both.
    EXPECT_EQ(std::any_cast<std::vector<int32_t>>(ParseValue::Object("[,]", typeid(std::vector<int32_t>), 4)),
              (std::vector<int32_t>{4, 4}));
    EXPECT_EQ(std::any_cast<Duration>(ParseValue::Object("x", typeid(Duration), Duration(9))), 9s);
    EXPECT_EQ(std::any_cast<std::string>(ParseValue::Object(std::nullopt, typeid(std::string))), "");
}

TEST(SupportedKinds, EveryKindHasItsType) {
    EXPECT_EQ(SupportedTypes::GetCSVType(typeid(int32_t)), CSVType::Int);
    EXPECT_EQ(SupportedTypes::GetCSVType(typeid(ScriptedCell)), CSVType::ScriptedCell);
    EXPECT_EQ(SupportedTypes::GetCSVType(typeid(std::vector<Duration>)), CSVType::TimeList);
    EXPECT_EQ(SupportedTypes::GetCSVType(typeid(WeightList<ScriptedCell>)), CSVType::ScriptedCellWeightList);
    // Only the return value is checked, so kind needs no starting value.
    CSVType kind;
    EXPECT_FALSE(SupportedTypes::TryGetCSVType(typeid(int64_t), kind));
}

TEST(TypedGetters, ScriptedBlockTryGetValue) {
    const ScriptedCell cell("c{bad:x|good:12}");
    int32_t result = -1;
    // A missing key returns false and still writes the fallback into result.
    EXPECT_FALSE(cell.TryGetValue<int32_t>("missing", 5, result));
    EXPECT_EQ(result, 5);
    // The key exists, so the call returns true although "x" is no number; result becomes 0, not
    // the fallback 5. GetValue on the same key, further down, does give 5.
    EXPECT_TRUE(cell.TryGetValue<int32_t>("bad", 5, result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(cell.TryGetValue<int32_t>("good", 5, result));
    EXPECT_EQ(result, 12);
    EXPECT_EQ(cell.GetValue<int32_t>("bad", 5), 5);
    EXPECT_EQ(std::any_cast<int32_t>(cell.GetObject("good", typeid(int32_t))), 12);
    std::any any;
    EXPECT_FALSE(cell.TryGetObject("missing", typeid(int32_t), any));
    EXPECT_FALSE(any.has_value());
}

TEST(TypedGetters, RowAndTableGetters) {
    // Columns:2 and Start:3 leave the last line as the only data row. Its cost cell is empty, so
    // the getter below returns 0.99.
    const CSVTable table = CSVMaster::ParseCSV("##Header{Columns:2|Start:3}!##,,\nname,cost,count\nx,,3");
    const TableRow& row = table.GetRow(0);
    EXPECT_EQ(row.GetValue<float>("cost", 0.99f), 0.99f);
    // For a row the second argument is the fallback; in the table getter that follows it is the
    // row index.
    EXPECT_EQ(row.GetValue<int32_t>("count", 0), 3);
    EXPECT_EQ(table.GetValue<int32_t>("count", 0), 3);
    EXPECT_EQ(table.GetValue<std::string>(0, 0), "x");
    // A name the header lacks reads the first column.
    EXPECT_EQ(row.GetValue<std::string>("missing", "?"), "x");
}

TEST(TypedGetters, ToDictionaryRefusesRepeatedKeys) {
    const CSVTable table = CSVMaster::ParseCSV("a,1\nb,2\na,3");
    // Dereferences the cell, so the first column has to be filled in each row used here.
    const auto key = [](const TableRow& r) { return *r[0]; };
    const auto value = [](const TableRow& r) { return Internal::ParseValue::Int(r[1]); };
    // Rows 0 and 2 share the key "a", which throws instead of letting the later row win. The extra
    // parentheses keep the comma between the template arguments from splitting the macro's
    // arguments.
    EXPECT_THROW((void)(table.ToDictionary<std::string, int32_t>(key, value)), CSVException);
    const CSVTable unique = CSVMaster::ParseCSV("a,1\nb,2");
    const auto map = unique.ToDictionary<std::string, int32_t>(key, value);
    EXPECT_EQ(map.at("b"), 2);
}

} // namespace
