/*
 * Checks how Seconds turns a number of seconds into text: as a clock, with fixed unit letters, and
 * with unit labels looked up through LocalizeStub. The SecondsLabels fixture installs a lookup and
 * clears it afterwards, while the pool test counts on having none, since there the keys themselves
 * appear in the text. The string builders come from a static pool that holds one builder again
 * after a call.
 */
#include <string>

#include <gtest/gtest.h>

#include "Utils/Extensions/LocalizeStub.h"
#include "Utils/Timer/Seconds.h"
#include "engine/core/Log.h"

namespace {

using Utils::Extensions::LocalizeStub;
using Utils::Timer::Seconds;

// The sum is 90061, which a float holds exactly, and a dropped unit shows at once in the text.
constexpr float kOneOfEach = 86400 + 3600 + 60 + 1; // one day, hour, minute and second

// Labels as a translation would give them.
class SecondsLabels : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizeStub::SetLookup(
            [](std::string_view key) -> std::string {
                if (key == "time/d")
                    return "д";
                if (key == "time/h")
                    return "ч";
                if (key == "time/m")
                    return "м";
                if (key == "time/s")
                    return "с";
                return std::string(key);
            },
            {});
    }
    // The lookup outlives the fixture, so without this the pool test below would get translated
    // labels instead of keys.
    void TearDown() override { LocalizeStub::SetLookup({}, {}); }
};

TEST(Seconds, Get) {
    // The arguments run from the smallest unit up: 5 seconds, 2 minutes, 1 hour, 1 day.
    EXPECT_FLOAT_EQ(Seconds::Get(5, 2, 1, 1), 5 + 120 + 3600 + 86400);
    EXPECT_FLOAT_EQ(Seconds::Get(), 0);
    EXPECT_DOUBLE_EQ(Seconds::Week, 7 * Seconds::Day);
}

TEST(Seconds, ClockString) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Hours appear only from one hour on and absorb the days, so a day and an hour read as 25.
    // After the rounding to milliseconds the fraction is cut: 59.4 stays 59, while 59.9996 becomes
    // 60.000 and carries into the minute.
    const Case cases[] = {{65, "01:05"},   {3725, "1:02:05"},   {kOneOfEach, "25:01:01"},
                          {0, "00:00"},    {59.9996f, "01:00"}, // rounded to the millisecond first
                          {59.4f, "00:59"},
                          // Hours past the range of a 32-bit integer; the largest texts are capped.
                          {8e12f, "2222222213:07:12"}, {1e13f, "2555555555:33:20"},
                          {3e38f, "2555555555:33:20"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Seconds::ToClockString(c.seconds), c.text) << c.seconds;
    }
}

TEST(Seconds, NotLocalizeString) {
    struct Case {
        float seconds;
        bool isShort;
        bool needMinute;
        const char* text;
    };
    // Units of zero vanish, but the blanks between parts can stay: 3600 gives "1h " in the short
    // form. With isShort off, needMinute decides whether the seconds appear: kOneOfEach ends at
    // "1m" without it and at "1s" with it.
    const Case cases[] = {
        {3725, true, true, "1h 2m"},
        {kOneOfEach, true, true, "1d 1h"},
        {65, true, true, "  1m 5s"}, // empty parts keep their blanks
        {kOneOfEach, true, false, "1d 1h"},
        {kOneOfEach, false, false, "1d 1h 1m"},
        {kOneOfEach, false, true, "1d 1h 1m 1s"},
        {3725, false, true, " 1h 2m 5s"},
        {3600, true, true, "1h "},
        {0, true, true, "   "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Seconds::ToNotLocalizeString(c.seconds, c.isShort, c.needMinute), c.text) << c.seconds;
    }
}

TEST_F(SecondsLabels, LabeledStringUsesTheTranslatedUnits) {
    EXPECT_EQ(Seconds::ToLabeledString(3725), "1ч 2м");
    EXPECT_EQ(Seconds::ToLabeledString(kOneOfEach, false, true), "1д 1ч 1м 1с");
}

TEST_F(SecondsLabels, LabeledStringWithAnEntryLimit) {
    struct Case {
        float seconds;
        int entries;
        const char* text;
    };
    // The limit counts from the largest unit that isn't zero, and a zero unit after it uses up an
    // entry without being written. 3605 s with 2 entries covers hour and minute, so only the hour
    // shows. A limit of 0 or below means no limit.
    const Case cases[] = {
        {3605, 2, "1ч"}, // the empty minute counts as an entry
        {3605, 3, "1ч5с"},
        {kOneOfEach, 0, "1д1ч1м1с"},
        {kOneOfEach, -1, "1д1ч1м1с"},
        {kOneOfEach, 2, "1д1ч"},
        {65, 1, "1м"},
        {0, 2, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Seconds::ToLabeledString(c.seconds, c.entries), c.text) << c.seconds << " " << c.entries;
    }
}

TEST_F(SecondsLabels, NormalisedLabeledString) {
    struct Case {
        float seconds;
        int entries;
        const char* text;
    };
    // Units after the first are padded to two digits, and zero units between them are written:
    // 3605 s with 3 entries gives 1, 00 and 05. Leading zero units use up no entry, so 5 s is just
    // the seconds.
    const Case cases[] = {
        {3725, 2, "1ч02м"},
        {kOneOfEach, 3, "1д01ч01м"},
        {kOneOfEach, 4, "1д01ч01м01с"},
        {5, 2, "5с"},
        {65, 1, "1м"},
        {3605, 3, "1ч00м05с"},
        {86405, 2, "1д00ч"},
        {0, 3, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Seconds::ToLabeledStringNorm(c.seconds, c.entries), c.text)
            << c.seconds << " " << c.entries;
    }
}

TEST(Seconds, BuilderPoolRefillsItselfWhenEmpty) {
    auto& pool = Seconds::PoolBuilders();
    ASSERT_EQ(pool.size(), 1u);
    (void)Seconds::ToLabeledStringNorm(3725, 2);
    EXPECT_EQ(pool.size(), 1u);
    pool.clear();
    Engine::LogCapture log;
    // An empty pool doesn't fail the call: a new builder is made, an error is logged, and the
    // builder stays in the pool afterwards.
    EXPECT_EQ(Seconds::ToLabeledStringNorm(3725, 2), "1time/h02time/m");
    EXPECT_TRUE(log.Contains("allocation StringBuilder", Engine::LogType::Error));
    EXPECT_EQ(pool.size(), 1u);
}

TEST(Seconds, AddEntryWithZero) {
    std::string b;
    // With 0 as the first argument the value is written bare, with 1 it is padded to two digits.
    // The four calls append "5", "05", "10" and "00".
    Seconds::AddEntryWithZero(0, b, 5);
    Seconds::AddEntryWithZero(1, b, 5);
    Seconds::AddEntryWithZero(1, b, 10);
    Seconds::AddEntryWithZero(1, b, 0);
    EXPECT_EQ(b, "5051000");
}

} // namespace
