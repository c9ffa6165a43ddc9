// The translation-file parsers (CSV grid, JSON, XML), parser choice by extension, the language
// conversions and the small helpers of the library.
#include <gtest/gtest.h>

#include "Localization/Runtime/CSVMerge.h"
#include "Localization/Runtime/CSVParser.h"
#include "Localization/Runtime/CSVReader.h"
#include "Localization/Runtime/Extentions.h"
#include "Localization/Runtime/IntegerConvertor.h"
#include "Localization/Runtime/JsonParser.h"
#include "Localization/Runtime/JsonReader.h"
#include "Localization/Runtime/LanguageConvertor.h"
#include "Localization/Runtime/TextCase.h"
#include "Localization/Runtime/XMLParser.h"
#include "Localization/Runtime/XMLReader.h"
#include "engine/core/Log.h"

using namespace TarnPlugins::Localization;

namespace {

using Cells = std::vector<GridCell>;
// A cell that the grid lacks, as opposed to an empty string, which is a cell with no text. The
// cases below depend on this difference.
const GridCell Absent = std::nullopt;

// The grid's rows, each as wide as the grid.
std::vector<Cells> RowsOf(const TextGrid& grid) {
    std::vector<Cells> rows;
    for (size_t y = 0; y < grid.Rows(); ++y) {
        Cells row;
        for (size_t x = 0; x < grid.Columns(); ++x) {
            // At takes the column first and then the row. Short rows are filled up with Absent, so
            // the rows can be compared cell by cell.
            row.push_back(grid.At(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

// One input text and the whole grid expected from it. The name becomes part of the test's name, so
// it must be unique and made of letters, digits or underscores.
struct GridCase {
    const char* name;
    std::string text;
    std::vector<Cells> rows;
};

class TranslationGrid : public ::testing::TestWithParam<GridCase> {};

// The cases fix how quotes are read. Inside a quoted cell a doubled quote is one quote and a comma
// is text, so "a,b" stays one cell. A cell that consists of two quotes alone gives a single quote,
// not an empty text. Doubled quotes outside a quoted cell also become one. Text directly after a
// closing quote starts a new cell.
TEST_P(TranslationGrid, Reads) {
    EXPECT_EQ(RowsOf(CSVReader::SplitCsvGrid(GetParam().text)), GetParam().rows);
}

// The grid is one column wider than its longest line and one row longer than the number of lines.
// "KEY,EN,RU\nhello,Hello,Privet" has three cells in two lines, which gives 4 columns and 3 rows.
// A final line feed starts another, empty line, so "a\n" has 3 rows. A carriage return before the
// line feed adds an empty cell to its line, and a final comma adds none.
INSTANTIATE_TEST_SUITE_P(
    Lines, TranslationGrid,
    ::testing::Values(
        GridCase{"HeaderAndRow",
                 "KEY,EN,RU\nhello,Hello,Privet",
                 {{"KEY", "EN", "RU", Absent},
                  {"hello", "Hello", "Privet", Absent},
                  {Absent, Absent, Absent, Absent}}},
        GridCase{"CrLfAddsACellPerLine",
                 "KEY,EN\r\nhi,Hi\r\n",
                 {{"KEY", "EN", "", Absent},
                  {"hi", "Hi", "", Absent},
                  {Absent, Absent, Absent, Absent},
                  {Absent, Absent, Absent, Absent}}},
        GridCase{"FinalLfAddsAnEmptyLine", "a\n", {{"a", Absent}, {Absent, Absent}, {Absent, Absent}}},
        GridCase{"QuotedCommaAndQuote",
                 "\"a,b\",\"say \"\"x\"\"\"",
                 {{"a,b", "say \"x\"", Absent}, {Absent, Absent, Absent}}},
        GridCase{
            "BackslashNIsALineBreak", "k,one\\ntwo", {{"k", "one\ntwo", Absent}, {Absent, Absent, Absent}}},
        GridCase{"EmptyQuotedCellIsAQuote", "k,\"\"", {{"k", "\"", Absent}, {Absent, Absent, Absent}}},
        GridCase{"DoubledQuotesOutsideQuotes", "a\"\"b", {{"a\"b", Absent}, {Absent, Absent}}},
        GridCase{"EmptyMiddleCell", "a,,b", {{"a", "", "b", Absent}, {Absent, Absent, Absent, Absent}}},
        GridCase{"FinalCommaAddsNoCell", "a,", {{"a", Absent}, {Absent, Absent}}},
        GridCase{"QuotedThenPlain", "\"a\"b", {{"a", "b", Absent}, {Absent, Absent, Absent}}},
        GridCase{"QuotedThenQuote", "\"a\"\"", {{"a", "\"", Absent}, {Absent, Absent, Absent}}},
        GridCase{"EmptyText", "", {{Absent}, {Absent}}},
        GridCase{"EmptyLineHasNoCells",
                 "a\n\nb",
                 {{"a", Absent}, {Absent, Absent}, {"b", Absent}, {Absent, Absent}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslationGrid, CsvParserIgnoresItsArguments) {
    CSVParser parser(std::make_shared<CSVParserArgs>(7));
    ASSERT_NE(parser.Settings(), nullptr);
    // The parser with the argument 7 and the reader called with 7 must agree on the same grid, two
    // cells wide plus the empty last column.
    EXPECT_EQ(RowsOf(parser.Parse("a,b")), RowsOf(CSVReader::SplitCsvGrid("a,b", 7)));
    // Arguments made for another parser are not kept, so the settings are null rather than an
    // object of the wrong type.
    EXPECT_EQ(CSVParser(std::make_shared<JsonArgs>()).Settings(), nullptr);
    EXPECT_EQ(CSVParserArgs::Default()->ColumsCount, 2);
}

TEST(ParserForPath, ByExactExtension) {
    // The parser is a temporary that lives until the end of the full expression, so the raw
    // pointer from get() is valid for the cast and the comparison.
    EXPECT_NE(dynamic_cast<CSVParser*>(Extentions::CreateParserForPath("texts/en.csv").get()), nullptr);
    EXPECT_NE(dynamic_cast<XMLParser*>(Extentions::CreateParserForPath("texts/en.xml").get()), nullptr);
    EXPECT_NE(dynamic_cast<JsonParser*>(Extentions::CreateParserForPath("en.json").get()), nullptr);
    // The extension is compared with its case, is taken from the file name and not from a folder
    // such as "dir.csv", and is the last one, so "en.csv.bak" has no parser. Callers must be ready
    // for null.
    for (const char* path : {"texts/en.CSV", "texts/en", "dir.csv/en", "en.csv.bak", ""}) {
        EXPECT_EQ(Extentions::CreateParserForPath(path), nullptr) << path;
    }
}

TEST(LanguageConversion, BothWays) {
    EXPECT_EQ(LanguageConvertor::GetLanguage(SystemLanguage::German), LanguageISO::DE);
    // Languages and codes do not match one to one. Italian gets EN as a fallback, and both HR and
    // SR below lead to SerboCroatian, so converting there and back may not return the starting
    // value.
    EXPECT_EQ(LanguageConvertor::GetLanguage(SystemLanguage::Italian), LanguageISO::EN);
    EXPECT_EQ(LanguageConvertor::GetLanguage(SystemLanguage::Arabic), LanguageISO::AR);
    EXPECT_EQ(LanguageConvertor::GetLanguage(LanguageISO::RU), SystemLanguage::Russian);
    EXPECT_EQ(LanguageConvertor::GetLanguage(LanguageISO::HR), SystemLanguage::SerboCroatian);
    EXPECT_EQ(LanguageConvertor::GetLanguage(LanguageISO::SR), SystemLanguage::SerboCroatian);
    EXPECT_EQ(LanguageConvertor::GetLanguage(LanguageISO::ZHHANT), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(LanguageConvertor::GetLanguage(LanguageISO::IN), SystemLanguage::Indonesian);
    // Codes without a language of their own give English, as does 99, which lies outside the enum;
    // the conversion has to handle values cast from a number.
    for (auto code : {LanguageISO::KEY, LanguageISO::EN, LanguageISO::MS, LanguageISO::NRM, LanguageISO::SW,
                      static_cast<LanguageISO>(99)}) {
        EXPECT_EQ(LanguageConvertor::GetLanguage(code), SystemLanguage::English);
    }
    EXPECT_EQ(ToString(LanguageISO::ZHHANS), "ZHHANS");
    EXPECT_EQ(Description(LanguageISO::KEY), "Key");
    EXPECT_EQ(ToString(SystemLanguage::SerboCroatian), "SerboCroatian");
    // Spaces around the name are dropped and a number stands for the code with that value, but
    // names match in upper case: "ru" gives no code.
    EXPECT_EQ(ParseLanguageISO(" RU "), LanguageISO::RU);
    EXPECT_EQ(ParseLanguageISO("2"), LanguageISO::RU);
    EXPECT_EQ(ParseLanguageISO("ru"), std::nullopt);
    // Either separator is accepted and the encoding after the dot is ignored. The region counts
    // for Chinese, where TW selects the traditional script. "C" names no language.
    EXPECT_EQ(SystemLanguageFromLocale("ru_RU.UTF-8"), SystemLanguage::Russian);
    EXPECT_EQ(SystemLanguageFromLocale("pt-BR"), SystemLanguage::Portuguese);
    EXPECT_EQ(SystemLanguageFromLocale("zh_TW"), SystemLanguage::ChineseTraditional);
    EXPECT_EQ(SystemLanguageFromLocale("C"), SystemLanguage::Unknown);
}

// Builds a row with a field for each code, because a row that lacks one is refused. Codes other
// than KEY and EN get null. The key and text go in without escaping, so they must not contain
// quotes or backslashes.
std::string FullJsonRow(const std::string& key, const std::string& en, bool withRu = true) {
    std::string out = "{";
    for (int32_t i = 0; i < LanguageISOCount; ++i) {
        const auto code = static_cast<LanguageISO>(i);
        if (code == LanguageISO::RU && !withRu) {
            continue;
        }
        std::string value = code == LanguageISO::KEY  ? "\"" + key + "\""
                            : code == LanguageISO::EN ? "\"" + en + "\""
                                                      : "null";
        // At the first field the text is just "{", one character long, so no comma is written.
        // Testing the length rather than the index keeps the commas right when RU is skipped.
        if (out.size() > 1) {
            out += ',';
        }
        out.append("\"").append(ToString(code)).append("\":").append(value);
    }
    return out + "}";
}

TEST(JsonTranslations, OneColumnPerCodeAndRoundTrip) {
    const TextGrid grid =
        JsonReader::GetTable("[" + FullJsonRow("hello", "Hello") + "," + FullJsonRow("bye", "Bye") + "]");
    // There is one column per code and one row per object. Unlike the CSV grid, this one has no
    // header row and no empty last column or row.
    EXPECT_EQ(grid.Columns(), 43u);
    EXPECT_EQ(grid.Rows(), 2u);
    EXPECT_EQ(grid.At(0, 1), "bye");
    EXPECT_EQ(grid.At(1, 0), "Hello");
    // Column 2 is RU, which the rows set to null; a null reads as an absent cell, not as an empty
    // text.
    EXPECT_EQ(grid.At(2, 0), Absent);
    const std::string written = JsonReader::CreateJson(grid);
    EXPECT_NE(written.find("\n  {\n    \"KEY\": \"hello\""), std::string::npos);
    // The round trip also shows that absent cells are written in a form that reads back as absent.
    EXPECT_EQ(RowsOf(JsonReader::GetTable(written)), RowsOf(grid));
}

TEST(JsonTranslations, MalformedTablesThrow) {
    // In turn: a row without RU, a root that is not an array, an element that is not an object, a
    // text cut short, and a number where a string belongs. The last one replaces the three
    // characters "A", quotes included, with 5; the key is a lower-case "a", so it is the English
    // cell that changes.
    for (const std::string& text :
         {std::string("[") + FullJsonRow("a", "A", false) + "]", std::string("{}"), std::string("[1]"),
          std::string("[{\"KEY\":"),
          std::string("[") + FullJsonRow("a", "A").replace(FullJsonRow("a", "A").find("\"A\""), 3, "5") +
              "]"}) {
        EXPECT_THROW((void)JsonParser().Parse(text), TranslationParseException) << text;
    }
}

TEST(JsonTranslations, ColumnsPastTheCodesAreWrittenByNumber) {
    // The codes fill columns 0 to 42, so column 44 has no code and its number is used as the field
    // name.
    TextGrid grid(45, 1);
    grid.Set(44, 0, "x");
    EXPECT_NE(JsonReader::CreateJson(grid).find("\"44\": \"x\""), std::string::npos);
}

TEST(XmlTranslations, RowsByKeyAndChildren) {
    // The key attribute fills column 0 and the child elements fill the next columns by position.
    // The element names play no part, so "r" and "x" work as well as "row" and "en". Text inside
    // nested elements is joined, which makes "Bye" out of three pieces.
    const TextGrid grid = XMLParser().Parse("<rows><row key=\"hello\"><en>Hello</en><ru>Privet</ru></row><r "
                                            "key=\"bye\"><x>B<b>y</b>e</x></r></rows>");
    EXPECT_EQ(RowsOf(grid), (std::vector<Cells>{{"hello", "Hello", "Privet"}, {"bye", "Bye", Absent}}));
    EXPECT_EQ(XMLReader::ParseXml("<rows/>").Rows(), 0u);
}

TEST(XmlTranslations, MalformedTablesThrow) {
    // A row needs a key. The first row sets the width, so a later one may have fewer children,
    // which leaves absent cells, but not more, as in the second case. Unclosed and empty documents
    // are refused too.
    for (const char* text :
         {"<rows><row><en>x</en></row></rows>",
          "<rows><row key=\"a\"><en/></row><row key=\"b\"><en/><ru/></row></rows>", "<rows>", ""}) {
        EXPECT_THROW((void)XMLReader::ParseXml(text), TranslationParseException) << text;
    }
}

TEST(XmlTranslations, EntitiesAreNeverResolved) {
    // The external entity stays in the key as the text "&e;" and its file is not read. The
    // predefined &amp; is still decoded to "&".
    const TextGrid grid = XMLReader::ParseXml(
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><x><r key=\"&e;\"><a>&amp;</a></r></x>");
    EXPECT_EQ(grid.At(0, 0), "&e;");
    EXPECT_EQ(grid.At(1, 0), "&");
}

TEST(XmlTranslations, DebugOutputLogsTheGrid) {
    Engine::LogCapture log;
    XMLReader::DebugOutputGrid(XMLReader::ParseXml("<t><r key=\"k\"><a>v</a></r></t>"));
    // The grid is logged at error level: each cell is followed by a bar and each row by a line
    // break.
    EXPECT_TRUE(log.Contains("k|v|\n", Engine::LogType::Error));
}

TEST(CsvMergeTool, MergesTheSecondTableByKey) {
    Engine::LogCapture log;
    CSVMerge merge;
    // In the row "hello" the first table lacks the Russian text, so "Privet" is taken from the
    // second, while its own "Hello" is kept over "Hi". Rows found in one table alone are kept and
    // marked with <ur0> or <ur1>.
    merge.m_CSV0 = "KEY,EN,RU\nhello,Hello,\nonly0,Zero,Nol";
    merge.m_CSV1 = "KEY,EN,RU\nhello,Hi,Privet\nonly1,One,\"Odin, raz\"";
    const std::string merged = merge.Merge();
    // Each cell is followed by a comma, the last one too. A cell that contains a comma is quoted
    // again, or it would read back as two.
    EXPECT_EQ(merged, "KEY,EN,RU,\n"
                      "hello,Hello,Privet,\n"
                      "<ur0>only0,Zero,Nol,\n"
                      "<ur1>only1,One,\"Odin, raz\",\n");
    EXPECT_TRUE(log.Contains("unique key i[2]:\tonly1"));
    EXPECT_TRUE(log.Contains("second csv doesn't contains key [only0]!"));
    EXPECT_TRUE(log.Contains("key on line [3] is null or empty!"));
    EXPECT_TRUE(log.Contains("(1):\t[hello]"));
    CSVMerge repeated;
    // Rows are matched by key, so a key that appears twice within one table is refused instead of
    // one row being chosen.
    repeated.m_CSV0 = "k,a\nk,b";
    EXPECT_THROW((void)repeated.Merge(), TranslationParseException);
}

TEST(TextCaseInvariant, LettersOfTheGamesLanguages) {
    EXPECT_EQ(TextCase::ToUpper("Привет, world ёж"), "ПРИВЕТ, WORLD ЁЖ");
    EXPECT_EQ(TextCase::ToLower("ÀÉÎ ŁÓDŹ ΣΩ"), "àéî łódź σω");
    // The sharp s has no single upper-case letter here and stays as it is, so the conversion does
    // not change the number of letters.
    EXPECT_EQ(TextCase::ToUpper("straße 1"), "STRAßE 1");
    // Bytes that are not valid UTF-8 are copied unchanged, and the letters around them are still
    // converted.
    const std::string broken = "a\xff\xc3";
    EXPECT_EQ(TextCase::ToUpper(broken), "A\xff\xc3");
}

TEST(IntegerDigits, BinaryBothWays) {
    // The lowest digit comes first: 6 is 0*1 + 1*2 + 1*4. Zero and negative numbers give no
    // digits.
    EXPECT_EQ(IntegerConvertor::ConvertToBinary(6), (std::vector<int32_t>{0, 1, 1}));
    EXPECT_TRUE(IntegerConvertor::ConvertToBinary(0).empty());
    EXPECT_TRUE(IntegerConvertor::ConvertToBinary(-3).empty());
    EXPECT_EQ(IntegerConvertor::ConvertToDecimal({0, 1, 1}), 6);
    // Digits other than 0 and 1 are accepted, and here 2 and 5 count as set bits: 1 + 0 + 4 = 5.
    EXPECT_EQ(IntegerConvertor::ConvertToDecimal({2, 0, 5}), 5);
}

} // namespace
