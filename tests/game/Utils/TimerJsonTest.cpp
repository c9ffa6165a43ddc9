/*
 * Checks how dates and timers are written to JSON and read back. The tests write a value at a
 * fixed clock time of 5.3.2024 14:07:09, compare the output, then read it into a fresh object.
 * Output holds stored fields first and computed values after them; reading applies the keys that
 * can be set and ignores the rest. The fixture's read context gathers errors over a whole test, so
 * error counts cover each read made so far.
 */
#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "Utils/Timer/RefSkipableTimer.h"
#include "Utils/Timer/RefTimer.h"
#include "Utils/Timer/TimeMaster.h"

namespace {

using Engine::DateTime;
using Engine::TimeSpan;
using Engine::Reflect::Json;
using Engine::Reflect::JsonIO;
using Utils::Timer::RefDateTime;
using Utils::Timer::RefSkipableTimer;
using Utils::Timer::RefTimer;
using Utils::Timer::TimeMaster;

class TimerJson : public Testing::ClockTest {
protected:
    Engine::Reflect::ReadContext read;
    Engine::Reflect::WriteContext write;
};

TEST_F(TimerJson, DateWritesItsFieldsAndProperties) {
    const Json json = JsonIO<RefDateTime>::Write(RefDateTime(DateTime(2024, 3, 5, 14, 7, 9)), write);
    EXPECT_EQ(json.dump(),
              R"({"data":"5.3.2024 14:07:09","parsed":"5.3.2024 14:07:09","Value":"5.3.2024 14:07:09",)"
              R"("IsDefault":false,"StringValue":"5.3.2024 14:07:09"})");
    RefDateTime back;
    ASSERT_TRUE(JsonIO<RefDateTime>::Read(json, back, read, "date"));
    EXPECT_EQ(back.Value(), DateTime(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(back.data, "5.3.2024 14:07:09");
    EXPECT_TRUE(read.errors.empty());
}

// The keys are applied in the order data, parsed, Value, so the last one present decides: with all
// three the date is 3.1.2020, without Value it is 2.1.2020.
TEST_F(TimerJson, LaterDateFieldsWin) {
    RefDateTime date;
    ASSERT_TRUE(JsonIO<RefDateTime>::Read(
        Json::parse(
            R"({"data":"1.1.2020 00:00:00","parsed":"2.1.2020 00:00:00","Value":"3.1.2020 00:00:00"})"),
        date, read, "date"));
    EXPECT_EQ(date.Value(), DateTime(2020, 1, 3));
    EXPECT_EQ(date.data, "3.1.2020 00:00:00");
    // The same object is read into again, so the result also shows that the earlier 3.1.2020 does
    // not linger.
    ASSERT_TRUE(JsonIO<RefDateTime>::Read(
        Json::parse(R"({"data":"1.1.2020 00:00:00","parsed":"2.1.2020 00:00:00"})"), date, read, "date"));
    EXPECT_EQ(date.Value(), DateTime(2020, 1, 2));
    // A bad "Value" is reported and the earlier fields stand.
    ASSERT_TRUE(JsonIO<RefDateTime>::Read(Json::parse(R"({"data":"1.1.2020 00:00:00","Value":"1/3/2020"})"),
                                          date, read, "date"));
    EXPECT_EQ(date.Value(), DateTime(2020, 1, 1));
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_NE(read.errors[0].find("date.Value"), std::string::npos);
    // A bare string is refused outright, since a date must be a JSON object; a bad member inside
    // an object only adds an error.
    EXPECT_FALSE(JsonIO<RefDateTime>::Read(Json("5.3.2024 14:07:09"), date, read, "date"));
}

TEST_F(TimerJson, TimerRoundTrips) {
    // Half of the 60 seconds have gone: 14:07:09 less 30 s gives the start 14:06:39, and 60 s
    // after that is the end 14:07:39.
    RefTimer timer(60, TimeMaster::Now() - TimeSpan(0, 0, 30));
    const Json json = JsonIO<RefTimer>::Write(timer, write);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
    }
    // The order of the keys is part of the check. The two stored fields come first, then the
    // computed values.
    EXPECT_EQ(keys, (std::vector<std::string>{"start_time", "time", "IsDefault", "IsCompleted", "Passed",
                                              "Percent", "TimeLeft", "OverTime", "TotalTime", "StartTime",
                                              "EndTime", "PeriodsCount"}));
    EXPECT_EQ(json["start_time"]["data"], "5.3.2024 14:06:39");
    EXPECT_EQ(json["StartTime"], "5.3.2024 14:06:39");
    EXPECT_EQ(json["EndTime"], "5.3.2024 14:07:39");
    EXPECT_EQ(json["Passed"], 30.0f);
    EXPECT_EQ(json["IsCompleted"], false);

    RefTimer back(0, DateTime());
    ASSERT_TRUE(JsonIO<RefTimer>::Read(json, back, read, "m_ResetDate"));
    EXPECT_FLOAT_EQ(back.TotalTime(), 60);
    EXPECT_EQ(back.StartTime(), timer.StartTime());
    EXPECT_TRUE(read.errors.empty());
}

TEST_F(TimerJson, TimerReadsTimeThenStartTimeAndIgnoresComputedValues) {
    // Both start_time and StartTime are given, and StartTime is applied later, so 2.1.2024
    // replaces 1.1.2024. Passed and IsCompleted follow from the clock and are not taken from the
    // JSON.
    RefTimer timer(0, DateTime());
    ASSERT_TRUE(JsonIO<RefTimer>::Read(Json::parse(R"({"start_time":{"data":"1.1.2024 00:00:00"},"time":5,
        "StartTime":"2.1.2024 00:00:00","Passed":999,"IsCompleted":true})"),
                                       timer, read, "t"));
    EXPECT_FLOAT_EQ(timer.TotalTime(), 5);
    EXPECT_EQ(timer.StartTime(), DateTime(2024, 1, 2));
    // Missing parts take the zero date and 0.
    ASSERT_TRUE(JsonIO<RefTimer>::Read(Json::parse("{}"), timer, read, "t"));
    EXPECT_TRUE(timer.IsDefault());
    EXPECT_FLOAT_EQ(timer.TotalTime(), 0);
    // A duration of the wrong type makes the whole read fail, unlike a bad date member, and so
    // does an array in place of the object.
    EXPECT_FALSE(JsonIO<RefTimer>::Read(Json::parse(R"({"time":"ten"})"), timer, read, "t"));
    EXPECT_FALSE(JsonIO<RefTimer>::Read(Json::parse("[]"), timer, read, "t"));
}

TEST_F(TimerJson, NonFiniteValuesAreLeftOut) {
    // A timer without duration divides by zero in Percent; JSON can't hold that.
    const Json json = JsonIO<RefTimer>::Write(TimeMaster::DefaultTimer(), write);
    EXPECT_FALSE(json.contains("Percent"));
    EXPECT_TRUE(json.contains("Passed"));
    EXPECT_EQ(json["PeriodsCount"], 0);
    EXPECT_NO_THROW((void)json.dump());
}

TEST_F(TimerJson, SkipableTimerKeepsItsSkippedSeconds) {
    // Skipped seconds count as passed, so a timer started just now has Passed 20, and its end
    // moves forward: 14:07:09 + 60 s - 20 s = 14:07:49.
    RefSkipableTimer timer(60, TimeMaster::Now(), 20);
    const Json json = JsonIO<RefSkipableTimer>::Write(timer, write);
    EXPECT_EQ(json["Skipped"], 20.0f);
    EXPECT_EQ(json["EndTime"], "5.3.2024 14:07:49");
    RefSkipableTimer back(0, DateTime());
    ASSERT_TRUE(JsonIO<RefSkipableTimer>::Read(json, back, read, "t"));
    EXPECT_FLOAT_EQ(back.Skipped(), 20);
    EXPECT_FLOAT_EQ(back.Passed(), 20);
    EXPECT_EQ(back.StartTime(), TimeMaster::Now());
}

} // namespace
