/*
 * Checks the text formatter by comparing whole output strings for placeholders, alignment, number
 * formats, dates and types with their own text form. Most tests call Format with literal
 * arguments, and the number tests walk tables of format, value and expected text. Bad input has
 * two outcomes: Format gives back the format string unchanged, while FormatValue falls back to the
 * value's default text, and both log a "Format error". Log checks need a LogCapture that is alive
 * before the formatting call.
 */
#include "engine/core/Format.h"

#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"

namespace {

using Engine::Format;
using Engine::FormatValue;

TEST(Format, PlacesArgumentsByIndexAndEscapesBraces) {
    EXPECT_EQ(Format("{0} ({1})", "1.2.3", 45), "1.2.3 (45)");
    // An index may be used twice and in any order, and each argument keeps its own type, here a
    // char and a C string.
    EXPECT_EQ(Format("{1}{0}{1}", 'a', "b"), "bab");
    // A doubled brace becomes one literal brace, so the first 0 is plain text and only the last
    // item takes the argument.
    EXPECT_EQ(Format("{{0}} is {0}", 7), "{0} is 7");
    EXPECT_EQ(Format("}}{{"), "}{");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0}/{1}", true, false), "True/False");
    std::string owned = "owned";
    EXPECT_EQ(Format("[{0}]", owned), "[owned]");
}

TEST(Format, AlignmentPadsLeftOrRight) {
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // The width is a minimum: five digits in a width of 2 are printed whole, not cut.
    EXPECT_EQ(Format("[{0,2}]", 12345), "[12345]");
    // Alignment comes before the colon and number format after it; a width of 0 adds no padding,
    // so only "00" shapes the 5.
    EXPECT_EQ(Format("[{0,0:00}]", 5), "[05]");
    // Width counts characters, not bytes.
    EXPECT_EQ(Format("[{0,4}]", "дом"), "[ дом]");
}

TEST(Format, DefaultFloatsAreShortestRoundTrip) {
    struct Case {
        double value;
        const char* text;
    };
    // The table pins both switches to exponent form: 0.0001 stays plain but 0.00001 does not, and
    // fifteen digits stay plain but 1e15 does not. Negative zero loses its sign.
    const Case cases[] = {{1.0, "1"},         {3.5, "3.5"},         {0.1, "0.1"},
                          {-2.25, "-2.25"},   {100000.0, "100000"}, {1e20, "1E+20"},
                          {0.0001, "0.0001"}, {0.00001, "1E-05"},   {123456789012345.0, "123456789012345"},
                          {1e15, "1E+15"},    {-0.0, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Format("{0}", c.value), c.text) << c.value;
    }
    // A float prints as the shortest text that reads back as that float, not as the double it widens to.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 16777216.0f), "16777216");
    // A third needs eight digits to read back as the same float.
    EXPECT_EQ(Engine::ToString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(Format("{0} {1} {2}", std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<float>::infinity()),
              "NaN Infinity -Infinity");
}

TEST(Format, IntegersOfEveryWidth) {
    // The smallest int64_t has no positive counterpart in its own type, and an int8_t must print
    // as a number, not as a character.
    EXPECT_EQ(Format("{0} {1} {2}", std::numeric_limits<int64_t>::min(), std::numeric_limits<uint64_t>::max(),
                     static_cast<int8_t>(-5)),
              "-9223372036854775808 18446744073709551615 -5");
    // The digit count leaves out the sign, so -7 with D2 is "-07". Hex shows the two's complement
    // bits at the argument's own width: eight digits for an int, four for an int16_t on the next
    // line.
    EXPECT_EQ(Format("{0:D4} {1:D2} {2:X} {3:x4} {4:X}", 42, -7, 255, 10, -1), "0042 -07 FF 000a FFFFFFFF");
    EXPECT_EQ(Format("{0:X}", static_cast<int16_t>(-1)), "FFFF");
}

TEST(Format, StandardNumberFormats) {
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    // Rounding works on the stored binary value and comes before grouping, so 999.5 turns into
    // "1,000". P multiplies by 100 first: 0.12345 is 12.345 and prints as "12.35%".
    const Case cases[] = {
        {"{0:N0}", 1234567.0, "1,234,567"},
        {"{0:N0}", 999.5, "1,000"},
        {"{0:N}", 1234.5, "1,234.50"},
        {"{0:N2}", -1234.567, "-1,234.57"},
        {"{0:F2}", 3.14159, "3.14"},
        {"{0:F2}", 2.5, "2.50"},
        {"{0:F0}", 2.5, "3"}, // an exact half rounds away from zero
        {"{0:F0}", -2.5, "-3"},
        {"{0:F2}", 0.125, "0.13"},
        {"{0:F2}", 1.005, "1.00"},  // 1.005 is stored just below the half
        {"{0:F2}", -0.001, "0.00"}, // no negative zero
        {"{0:F}", 1.0, "1.00"},
        {"{0:P}", 0.5, "50.00%"},
        {"{0:P}", 0.12345, "12.35%"},
        {"{0:P}", 0.0, "0.00%"},
        {"{0:P1}", 0.0, "0.0%"},
        {"{0:P}", 0.001, "0.10%"},
        {"{0:P0}", 1.0, "100%"},
        {"{0:P1}", 12.5, "1,250.0%"},
        {"{0:E}", 12345.678, "1.234568E+004"},
        {"{0:e2}", -0.000123, "-1.23e-004"},
        {"{0:G3}", 1234.5, "1.23E+03"},
        {"{0:G3}", 12.345, "12.3"},
        {"{0:R}", 0.1, "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.format, c.value), c.text) << c.format << " " << c.value;
    }
    EXPECT_EQ(Format("{0:N0} {1:F2} {2:P}", 1500000, 3, 1), "1,500,000 3.00 100.00%");
    EXPECT_EQ(Format("{0:F1}", 0.25f), "0.3");
}

TEST(Format, CustomNumberFormats) {
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    // A 0 forces a digit and a # drops an empty one. A comma between digits groups thousands,
    // while commas after the last integer digit divide by 1000 each, so 2500000 with two of them
    // is 2.5. Sections are chosen by sign in the order positive, negative, zero; the negative
    // section supplies its own marks, so -5 prints "(5)" without a minus.
    const Case cases[] = {
        {"{0:00}", 5, "05"},
        {"{0:00}", 123, "123"},
        {"{0:00}", 5.5, "06"},
        {"{0:0.0}", 1.75, "1.8"},
        {"{0:0.0}", 1.74, "1.7"},
        {"{0:0.00}", 2, "2.00"},
        {"{0:0.##}", 2.5, "2.5"},
        {"{0:0.##}", 2, "2"},
        {"{0:#}", 0, ""},
        {"{0:#,##0}", 1234567, "1,234,567"},
        {"{0:#,##0.00}", -1234.5, "-1,234.50"},
        {"{0:0%}", 0.256, "26%"},
        {"{0:0,}", 12345, "12"},
        {"{0:0,,.0}", 2500000, "2.5"},
        {"{0:x0'%'}", 7, "x7%"},
        {"{0:\\#0}", 7, "#7"},
        {"{0:0;(0);zero}", -5, "(5)"},
        {"{0:0;(0);zero}", 0, "zero"},
        {"{0:0;(0);zero}", 5, "5"},
        {"{0:.00}", 0.5, ".50"},
        {"{0:0.00}", 1.005, "1.01"}, // custom formats round the 15-digit form first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format(c.format, c.value), c.text) << c.format << " " << c.value;
    }
    EXPECT_EQ(Format("{0:00}:{1:00}", 3, 7), "03:07");
    EXPECT_EQ(Format("{0:0.0}", 1.75f), "1.8");
    // Widened to double, 0.3f is slightly above 0.3; the extra digits must not show.
    EXPECT_EQ(Format("{0:0.00}", 0.3f), "0.30");
}

TEST(Format, FormatIsIgnoredForTextAndBooleans) {
    EXPECT_EQ(Format("{0:00}|{1:N0}", "abc", true), "abc|True");
}

struct Point {
    int x;
    int y;
    // Format calls this member to print a Point, and the member calls Format again for its two
    // numbers.
    [[nodiscard]] std::string ToString() const { return Format("({0}, {1})", x, y); }
};

TEST(Format, TypesWithToStringFormatThemselves) {
    EXPECT_EQ(Format("at {0}", Point{1, -2}), "at (1, -2)");
    Engine::DateTime date(2024, 3, 5, 14, 7, 9);
    EXPECT_EQ(Format("{0}", date), "5.3.2024 14:07:09");
    EXPECT_EQ(Format("{0:yyyy-MM-dd}", date), "2024-03-05");
    EXPECT_EQ(Format("{0}", Engine::TimeSpan(1, 2, 3)), "01:02:03");
}

TEST(Format, MalformedFormatsAreLoggedAndReturnedUnchanged) {
    // The list is run with one argument, so "{1}" fails for its missing argument although its
    // syntax is good.
    const char* bad[] = {"{",   "{0",    "{0,}",  "{a}",   "}",         "x}y",
                         "{1}", "{0:F2", "{0,-}", "{0:{}", "{99999999}"};
    for (const char* format : bad) {
        // A new capture for each format keeps an earlier error from satisfying this check.
        Engine::LogCapture log;
        EXPECT_EQ(Format(format, 1), format);
        EXPECT_TRUE(log.Contains("Format error", Engine::LogType::Error)) << format;
    }
    Engine::LogCapture log;
    EXPECT_EQ(Format("{0:D2}", 1.5), "{0:D2}"); // D is for integers only
    // A whole-valued double is still refused by X: the argument's type decides, not its value.
    EXPECT_EQ(Format("{0:X}", 2.0), "{0:X}");
    EXPECT_EQ(Format("{0:Q}", 2), "{0:Q}");
    // One capture covers the three calls above, so each must log exactly one error.
    EXPECT_EQ(log.Count("Format error"), 3u);
}

TEST(Format, FormatValueFallsBackToTheDefaultForm) {
    EXPECT_EQ(FormatValue(1234.5, "N1"), "1,234.5");
    EXPECT_EQ(FormatValue(12, "000"), "012");
    Engine::LogCapture log;
    // Format would return its format string here; FormatValue has a value to show and returns
    // that.
    EXPECT_EQ(FormatValue(1.5, "D"), "1.5");
    EXPECT_TRUE(log.Contains("Format error"));
}

} // namespace
