/*
 * Checks the timer data, the two kinds of timer, the holder that updates them, and the builder
 * with its static manager. Data holds a start, an end and a duration; a timer takes it and reports
 * the time left on each Update. VelkaTimer adds up the seconds it is given, while
 * VelkaExactlyTimer asks its clock. Most tests set a HandClock and call Update themselves, so the
 * numbers are exact and no frames are needed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "Utils/Timer/TimeMaster.h"
#include "Utils/VelkaTimerSystem/Example/Data/TimerTestData.h"
#include "Utils/VelkaTimerSystem/External/Builder/VelkaTimerBuilder.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/StaticTimerManager.h"
#include "Utils/VelkaTimerSystem/Runtime/TimerIdCounter.h"
#include "Utils/VelkaTimerSystem/Runtime/TimersHolder.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaExactlyTimer.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimer.h"

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;
using namespace Utils::VelkaTimerSystem::Runtime;
using Utils::VelkaTimerSystem::External::Builder::VelkaTimerBuilder;
using Utils::VelkaTimerSystem::External::TimerManagers::StaticTimerManager;

// A clock the test moves by hand.
struct HandClock : IDateTimer {
    // Midday UTC on a whole second, so that expected times can be worked out by simple addition.
    DateTime now{2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc};
    DateTime GetNow() override { return now; }
};

// The smallest manager: it passes timers to a holder and never updates them itself, so a test
// decides when holder.Update runs.
struct Manager : ITimerManager {
    TimersHolder holder;
    void AddTimer(const std::shared_ptr<IVelkaTimer>& t) override { holder.AddTimer(t); }
    bool RemoveTimer(const std::shared_ptr<IVelkaTimer>& t) override { return holder.RemoveTimer(t); }
};

class VelkaTimerTest : public Testing::ClockTest {
protected:
    // The registration is static and outlasts a test. Only the registered manager can be removed,
    // so Get() is passed to clear whichever one it is.
    ~VelkaTimerTest() override { StaticTimerManager::DisposeFromThis(StaticTimerManager::Get()); }
    std::shared_ptr<HandClock> clock = std::make_shared<HandClock>();
};

TEST_F(VelkaTimerTest, DataFromAStartDateDropsFractionsOfASecond) {
    const DateTime start(2024, 3, 5, 12, 0, 0, 500, DateTimeKind::Utc);
    // The half second is dropped, so the start is 12:00:00 and the end 100 s later is 12:01:40.
    // Stamps count whole seconds, and this keeps dates and stamps in agreement.
    VelkaTimerData data(start, 100, clock);
    EXPECT_TRUE(data.Initialized());
    EXPECT_EQ(data.StartTime(), DateTime(2024, 3, 5, 12, 0, 0));
    EXPECT_EQ(data.StartTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(data.StartTimeStamp(),
              DateTime(2024, 3, 5, 12, 0, 0, 0, DateTimeKind::Utc).ToUnixTimeSeconds());
    EXPECT_EQ(data.EndTimeStamp(), data.StartTimeStamp() + 100);
    EXPECT_EQ(data.EndTime(), DateTime(2024, 3, 5, 12, 1, 40));
    EXPECT_FLOAT_EQ(data.Time(), 100);
    EXPECT_EQ(data.DateTimer(), clock);

    // Built from a stamp and a duration, with no clock given.
    VelkaTimerData fromStamp(data.StartTimeStamp(), 30);
    EXPECT_EQ(fromStamp.StartTime(), data.StartTime());
    EXPECT_EQ(fromStamp.EndTimeStamp(), data.StartTimeStamp() + 30);
    EXPECT_NE(fromStamp.DateTimer(), nullptr); // the default clock

    clock->now = DateTime(2024, 3, 5, 12, 0, 10, 900, DateTimeKind::Utc);
    // Built from an end stamp, the start is the clock's time now. 12:00:10.900 is cut to 12:00:10,
    // which leaves 90 s until 12:01:40.
    VelkaTimerData toEnd(data.EndTimeStamp(), clock);
    EXPECT_EQ(toEnd.StartTime(), DateTime(2024, 3, 5, 12, 0, 10));
    EXPECT_FLOAT_EQ(toEnd.Time(), 90);
    EXPECT_EQ(toEnd.EndTime(), data.EndTime());
}

TEST_F(VelkaTimerTest, OnlyTheStampsAndTheDurationAreSaved) {
    VelkaTimerData data(DateTime(1970, 1, 1, 0, 0, 10, 0, DateTimeKind::Utc), 5, clock);
    Engine::Reflect::WriteContext write;
    const auto json = Engine::Reflect::WriteRegistered(typeid(VelkaTimerData), &data, write);
    // A start 10 s after the epoch keeps the stamps small: 10, and 10 + 5 = 15. The dates, the
    // clock and the initialised flag are not written.
    EXPECT_EQ(json.dump(), R"({"m_StartTimeStamp":10,"m_EndTimeStamp":15,"m_Time":5.0})");

    VelkaTimerData loaded;
    Engine::Reflect::ReadContext read;
    ASSERT_TRUE(Engine::Reflect::ReadRegistered(typeid(VelkaTimerData), &loaded, json, read, "data"));
    EXPECT_FALSE(loaded.Initialized());
    // Loading fills in only the saved numbers. RestoreData works the dates out from the stamps and
    // takes the clock, so it has to run before the dates are read.
    loaded.RestoreData(clock);
    EXPECT_TRUE(loaded.Initialized());
    EXPECT_EQ(loaded.StartTime(), data.StartTime());
    EXPECT_EQ(loaded.EndTime(), data.EndTime());

    Utils::VelkaTimerSystem::Example::Data::TimerTestData record;
    EXPECT_EQ(record.Name(), "TimerTestData");
    // Only the first of the record's two timers is set, so the second must be missing from the
    // JSON and still empty after loading.
    record.SetVelkaTimer(data);
    const auto node = Engine::Reflect::WriteRegistered(typeid(record), &record, write);
    // Nulls are left out.
    EXPECT_EQ(node.dump(), R"({"m_VelkaTimer":{"m_StartTimeStamp":10,"m_EndTimeStamp":15,"m_Time":5.0}})");
    Utils::VelkaTimerSystem::Example::Data::TimerTestData back;
    ASSERT_TRUE(Engine::Reflect::ReadRegistered(typeid(back), &back, node, read, "TimerTestData"));
    ASSERT_TRUE(back.VelkaTimer());
    // The stamps are saved values, so they can be read without restoring the data first.
    EXPECT_EQ(back.VelkaTimer()->EndTimeStamp(), 15);
    EXPECT_FALSE(back.VelkaTimer2());
}

TEST_F(VelkaTimerTest, CountingTimerCountsTimeSpentClosed) {
    // Started 30 s before the timer is made (as when resumed from a save).
    VelkaTimerData data(clock->now - TimeSpan(0, 0, 30), 100, clock);
    std::vector<std::string> events;
    std::vector<float> left;
    VelkaTimer timer(
        data, [&] { events.push_back("complete"); },
        [&](const VelkaTimeInfo& i) { left.push_back(i.TimeLeft()); }, clock);
    // This form is given the timer itself, so the handler can tell which one ended. It runs after
    // the callback passed to the constructor.
    timer.AddActionToCompleteEvent(
        [&](IVelkaTimer& t) { events.push_back("complete #" + std::to_string(t.GetId())); });
    // The 30 s before construction are taken from the clock once. After that only Update adds
    // time: 30 + 5 = 35 leaves 65, and 65 more reaches exactly 100, although the clock stands
    // still.
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 30);
    timer.Update(5);
    EXPECT_FLOAT_EQ(left.back(), 65);
    EXPECT_FLOAT_EQ(timer.Info().Time(), 35);
    timer.Update(65);
    EXPECT_FLOAT_EQ(left.back(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "complete #" + std::to_string(timer.GetId())}));
    // It does not remember completing: the next update completes it again.
    timer.Update(1);
    // Both handlers ran again, which makes four events. Nothing but removal from its holder keeps
    // a finished timer from completing twice.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(VelkaTimerTest, ExactTimerMeasuresAgainstItsClock) {
    VelkaTimerData data(clock->now, 10, clock);
    int completions = 0;
    VelkaExactlyTimer timer(
        data, [&] { ++completions; }, {}, clock);
    clock->now = clock->now + TimeSpan(0, 0, 4);
    timer.Update(1000); // the manager's time is not used
    // The clock moved by 4 s, so 6 of 10 are left. Had the 1000 been counted, the timer would be
    // long over.
    EXPECT_FLOAT_EQ(timer.Info().TimeLeft(), 6);
    EXPECT_FLOAT_EQ(timer.Info().Time(), 4);
    EXPECT_EQ(completions, 0);
    clock->now = clock->now + TimeSpan(0, 0, 6);
    // Another 6 s bring it to exactly zero, which already counts as completed.
    timer.Update(0);
    EXPECT_EQ(completions, 1);
}

TEST_F(VelkaTimerTest, DataNotYetInitialisedIsRestoredByTheTimer) {
    VelkaTimerData loaded;
    Engine::Reflect::ReadContext read;
    ASSERT_TRUE(Engine::Reflect::ReadRegistered(
        typeid(VelkaTimerData), &loaded,
        Engine::Reflect::Json::parse(
            R"({"m_StartTimeStamp":1709640000,"m_EndTimeStamp":1709640060,"m_Time":60})"),
        read, "data"));
    // The test does not call RestoreData; the timer does it on construction with the clock it is
    // given.
    VelkaExactlyTimer timer(loaded, {}, {}, clock);
    EXPECT_TRUE(timer.GetData().Initialized());
    timer.Update(0);
    // 1709640000 is 12:00:00 of the clock's day: a minute left.
    EXPECT_FLOAT_EQ(timer.Info().TimeLeft(), 60);
}

TEST_F(VelkaTimerTest, IdsAreUniqueAndCountUp) {
    // Peek gives the next id without using it up. The test compares with it because earlier tests
    // may already have taken ids from the same counter.
    const int next = TimerIdCounter::Peek();
    VelkaExactlyTimer a(VelkaTimerData(clock->now, 1, clock), {});
    VelkaTimer b(VelkaTimerData(clock->now, 1, clock), {});
    EXPECT_EQ(a.GetId(), next);
    // Both kinds of timer draw from one counter, so ids do not clash between them.
    EXPECT_EQ(b.GetId(), next + 1);
}

TEST_F(VelkaTimerTest, HolderDropsCompletedTimersAfterTheUpdate) {
    TimersHolder holder;
    std::vector<std::string> order;
    auto finishing = std::make_shared<VelkaExactlyTimer>(
        VelkaTimerData(clock->now, 0, clock), [&] { order.push_back("finishing done"); },
        [&](const VelkaTimeInfo& i) {
            order.push_back(i.TimeLeft() <= 0 ? "finishing tick <= 0" : "finishing tick");
        },
        clock);
    auto running = std::make_shared<VelkaExactlyTimer>(
        VelkaTimerData(clock->now, 60, clock), [&] { order.push_back("running done"); },
        [&](const VelkaTimeInfo&) { order.push_back("running tick"); }, clock);
    holder.AddTimer(finishing);
    holder.AddTimer(running);
    EXPECT_EQ(holder.Count(), 2u);
    holder.Update(0.2f);
    // On its last update a timer completes first and ticks afterwards. Dropping it does not make
    // the holder miss the next timer, which is updated in the same pass.
    EXPECT_EQ(order, (std::vector<std::string>{"finishing done", "finishing tick <= 0", "running tick"}));
    EXPECT_EQ(holder.Count(), 1u);
    holder.Update(0.2f);
    // Only the running timer adds an event this time; the finished one has left the holder.
    EXPECT_EQ(order.size(), 4u);
    EXPECT_EQ(order.back(), "running tick");
    // The id's entry stays; removing again still answers true, an unknown id false.
    EXPECT_TRUE(holder.RemoveTimer(finishing));
    auto stranger = std::make_shared<VelkaExactlyTimer>(VelkaTimerData(clock->now, 1, clock), nullptr);
    EXPECT_FALSE(holder.RemoveTimer(stranger));
}

TEST_F(VelkaTimerTest, AddingTheSameTimerTwiceIsLogged) {
    TimersHolder holder;
    auto timer = std::make_shared<VelkaExactlyTimer>(VelkaTimerData(clock->now, 60, clock), nullptr);
    holder.AddTimer(timer);
    holder.AddTimer(timer);
    // The second add is refused, so the timer is not updated twice in one pass.
    EXPECT_EQ(holder.Count(), 1u);
    EXPECT_TRUE(
        app.log().Contains("u already added this timer in manager! id = " + std::to_string(timer->GetId()),
                           Engine::LogType::Error));
}

TEST_F(VelkaTimerTest, CallbacksMayAddTimersDuringAnUpdate) {
    TimersHolder holder;
    int laterTicks = 0;
    // Declared before the timers whose callbacks use it, so it is still there when they run.
    std::shared_ptr<IVelkaTimer> later;
    auto first = std::make_shared<VelkaExactlyTimer>(
        VelkaTimerData(clock->now, 0, clock),
        [&] {
            later = std::make_shared<VelkaExactlyTimer>(
                VelkaTimerData(clock->now, 60, clock), nullptr, [&](const VelkaTimeInfo&) { ++laterTicks; },
                clock);
            // This changes the holder while it is going through its timers. The new timer has to
            // wait for the next pass, which the tick counts 0 and then 1 show.
            holder.AddTimer(later);
        },
        nullptr, clock);
    holder.AddTimer(first);
    holder.Update(0);
    EXPECT_EQ(laterTicks, 0);
    holder.Update(0);
    EXPECT_EQ(laterTicks, 1);
}

TEST_F(VelkaTimerTest, StaticManagerAndBuilder) {
    // No manager registered: building without one is logged and the timer is left alone.
    auto orphan = VelkaTimerBuilder().WithData(VelkaTimerData(clock->now, 5, clock))->Build();
    ASSERT_NE(orphan, nullptr);
    EXPECT_TRUE(app.log().Contains("why it happened? m_Self == null. Timer registration cant complete!",
                                   Engine::LogType::Error));
    EXPECT_FALSE(StaticTimerManager::RemoveTimer(orphan));

    Manager a;
    Manager b;
    StaticTimerManager::Init(&a);
    // The first registration is silent, and only replacing a manager is logged. This has to be
    // checked before the second Init, since the log keeps its lines.
    EXPECT_FALSE(app.log().Contains("[StaticTimerManager] reinit to: "));
    StaticTimerManager::Init(&b);
    EXPECT_TRUE(app.log().Contains("[StaticTimerManager] reinit to: "));
    EXPECT_EQ(StaticTimerManager::Get(), &b);
    // Disposing a manager that has already been replaced must not remove its successor.
    StaticTimerManager::DisposeFromThis(&a); // not the registered one
    EXPECT_EQ(StaticTimerManager::Get(), &b);

    // Counter chooses VelkaTimer; without it the builder makes a VelkaExactlyTimer. With no
    // manager named, the timer goes to the registered one, here b.
    auto counting = VelkaTimerBuilder().WithData(VelkaTimerData(clock->now, 5, clock))->Counter().Build();
    EXPECT_NE(dynamic_cast<VelkaTimer*>(counting.get()), nullptr);
    EXPECT_EQ(b.holder.Count(), 1u);
    auto exact =
        VelkaTimerBuilder().WithData(VelkaTimerData(clock->now, 5, clock))->WithTimeManager(&a).Build();
    EXPECT_NE(dynamic_cast<VelkaExactlyTimer*>(exact.get()), nullptr);
    EXPECT_EQ(a.holder.Count(), 1u);
    EXPECT_EQ(b.holder.Count(), 1u);
    EXPECT_TRUE(StaticTimerManager::RemoveTimer(counting));
    EXPECT_EQ(b.holder.Count(), 0u);

    float left = -1;
    int ends = 0;
    auto withCallbacks = VelkaTimerBuilder()
                             .WithData(VelkaTimerData(clock->now, 5, clock))
                             ->WithTimeTickCallback([&](const VelkaTimeInfo& i) { left = i.TimeLeft(); })
                             .WithEndTimerCallback([&] { ++ends; })
                             .WithDateTimer(clock)
                             .WithTimeManager(&a)
                             .Build();
    clock->now = clock->now + TimeSpan(0, 0, 2);
    // The manager a still holds the timer built above as well, but that one has no callbacks and
    // does not touch left or ends.
    a.holder.Update(0);
    EXPECT_FLOAT_EQ(left, 3);
    clock->now = clock->now + TimeSpan(0, 0, 3);
    a.holder.Update(0);
    // 2 s and then 3 s make up the full 5, so the end comes on this second update.
    EXPECT_EQ(ends, 1);
    StaticTimerManager::DisposeFromThis(&b);
    EXPECT_EQ(StaticTimerManager::Get(), nullptr);
}

TEST_F(VelkaTimerTest, DefaultClockIsTheGameClockInUtc) {
    VelkaTimerData data(Utils::Timer::TimeMaster::UtcNow(), 60);
    // Neither the data nor the timer is given a clock, so both use the default one, which follows
    // TimeMaster.
    VelkaExactlyTimer timer(data, nullptr);
    Advance(20);
    timer.Update(0);
    EXPECT_FLOAT_EQ(timer.Info().TimeLeft(), 40);
    // An offset moves the default clock as real time does: 20 s passed plus 10 s of offset leave
    // 60 - 30 = 30.
    Utils::Timer::TimeMaster::AddOffset(10);
    timer.Update(0);
    EXPECT_FLOAT_EQ(timer.Info().TimeLeft(), 30);
    // The offset is set through static calls, so it is cleared here and does not reach the tests
    // that follow.
    Utils::Timer::TimeMaster::ClearOffset();
}

} // namespace
