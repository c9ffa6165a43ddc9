/*
 * Checks the managers that drive timers from the game loop, and the sample controller built on
 * them. A manager registers itself with StaticTimerManager in Init, and timers built without
 * naming a manager go to the registered one, so Init has to come before Build. Run then moves the
 * clock and the frames together, and the manager updates its timers until they complete or it is
 * destroyed. The sample tests also keep timer data in a store that outlives the controller, to
 * play a stop and a later start.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ClockFixture.h"
#include "Utils/Timer/TimeMaster.h"
#include "Utils/VelkaTimerSystem/Example/Data/TimerTestData.h"
#include "Utils/VelkaTimerSystem/Example/PastDateTimer.h"
#include "Utils/VelkaTimerSystem/Example/TimerTestController.h"
#include "Utils/VelkaTimerSystem/External/Builder/VelkaTimerBuilder.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/StaticTimerManager.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/TimerCoroutineManager.h"
#include "Utils/VelkaTimerSystem/External/TimerManagers/TimerUpdateManager.h"
#include "Utils/VelkaTimerSystem/Runtime/VelkaTimer.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

using Engine::TimeSpan;
using namespace Utils::VelkaTimerSystem::Runtime;
using namespace Utils::VelkaTimerSystem::External::TimerManagers;
using Utils::Timer::TimeMaster;
using Utils::VelkaTimerSystem::External::Builder::VelkaTimerBuilder;

class VelkaManagers : public Testing::ClockTest {
protected:
    // The time scale is global and a test may end with it at 0, which would stop game time for the
    // tests after it.
    ~VelkaManagers() override { Engine::Time::SetTimeScale(1); }
    // Frames of 1/60 s, the wall clock moving with real time.
    void Run(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            Advance(1.0 / 60.0);
            app.Frames(1);
        }
    }
    // The returned pointer belongs to the new object and must not be used once that object is
    // destroyed.
    template <typename T> T* Make(const char* name) {
        return Engine::Object::Create(name)->AddComponent<T>();
    }
    // A sample with its three labels and its button.
    Utils::VelkaTimerSystem::Example::TimerTestController* MakeSample(TimerUpdateManager* manager) {
        // The manager, labels and button are set here, before the caller initialises the sample.
        // The button is also kept in the fixture so that a test can press it.
        auto* sample = Make<Utils::VelkaTimerSystem::Example::TimerTestController>("Sample");
        sample->SetTimerManager(manager);
        sample->SetLabels(Make<Engine::UI::Text>("Text1"), Make<Engine::UI::Text>("Text2"),
                          Make<Engine::UI::Text>("Text3"));
        button = Make<Engine::UI::Button>("TimeScale");
        sample->SetTimeScaleButton(button);
        return sample;
    }
    Engine::UI::Button* button = nullptr;
};

TEST_F(VelkaManagers, CoroutineManagerUpdatesEveryFifthOfASecondOfGameTime) {
    auto* manager = Make<TimerCoroutineManager>("Timers");
    manager->Init();
    EXPECT_EQ(StaticTimerManager::Get(), manager);
    std::vector<float> left;
    auto timer = VelkaTimerBuilder()
                     .WithData(VelkaTimerData(TimeMaster::UtcNow(), 10))
                     ->WithTimeTickCallback([&](const VelkaTimeInfo& i) { left.push_back(i.TimeLeft()); })
                     .Build();
    Run(1.0);
    // At one tick every 0.2 s, a second holds five; four is accepted because the last may fall
    // just after the final frame.
    ASSERT_GE(left.size(), 4u);
    ASSERT_LE(left.size(), 5u);
    EXPECT_NEAR(left.back(), 9.0f, 0.25f);

    // Game time stopped: no ticks, but the end date does not move.
    Engine::Time::SetTimeScale(0);
    const size_t before = left.size();
    Run(2.0);
    EXPECT_EQ(left.size(), before);
    Engine::Time::SetTimeScale(1);
    // 0.3 s is longer than one interval, so a tick must come. 1 + 2 + 0.3 s have passed on the
    // clock, leaving 10 - 3.3 = 6.7; the tolerance covers a last tick up to 0.2 s old.
    Run(0.3);
    ASSERT_GT(left.size(), before);
    EXPECT_NEAR(left.back(), 6.7f, 0.25f);

    Engine::Destroy(&manager->gameObject());
    // Destruction takes effect with the next frame, and only then is the registration checked.
    app.Frames(1);
    EXPECT_EQ(StaticTimerManager::Get(), nullptr);
    const size_t atDestroy = left.size();
    Run(1.0);
    // The test still holds the timer, but with its manager gone nothing updates it.
    EXPECT_EQ(left.size(), atDestroy);
}

TEST_F(VelkaManagers, UpdateManagerCountsUnscaledTimeEveryFrame) {
    auto* manager = Make<TimerUpdateManager>("Timers");
    manager->Init();
    // Counter asks for the kind that adds up the time handed to it by the manager, so its total
    // shows which time the manager passes on.
    auto timer = VelkaTimerBuilder().WithData(VelkaTimerData(TimeMaster::UtcNow(), 100))->Counter().Build();
    auto* counting = dynamic_cast<VelkaTimer*>(timer.get());
    ASSERT_NE(counting, nullptr);
    // With game time stopped the total still reaches 1 s, so the manager must be using unscaled
    // time.
    Engine::Time::SetTimeScale(0);
    Run(1.0);
    EXPECT_NEAR(counting->TotalSeconds(), 1.0f, 0.05f);
    EXPECT_EQ(manager->Holder().Count(), 1u);
}

TEST_F(VelkaManagers, CompletedTimersTickOnceAndLeave) {
    auto* manager = Make<TimerUpdateManager>("Timers");
    manager->Init();
    std::vector<float> left;
    int ends = 0;
    // The built timer is not kept here, so the manager's own reference is what keeps it alive
    // until it completes.
    VelkaTimerBuilder()
        .WithData(VelkaTimerData(TimeMaster::UtcNow(), 1))
        ->WithTimeTickCallback([&](const VelkaTimeInfo& i) { left.push_back(i.TimeLeft()); })
        .WithEndTimerCallback([&] { ++ends; })
        .Build();
    Run(2.0);
    EXPECT_EQ(ends, 1);
    ASSERT_FALSE(left.empty());
    // The final tick still comes, at zero or below, and the one before it was above zero: exactly
    // one tick is sent after the time is up.
    EXPECT_LE(left.back(), 0.0f);
    EXPECT_GT(left[left.size() - 2], 0.0f);
    EXPECT_EQ(manager->Holder().Count(), 0u);
}

TEST_F(VelkaManagers, TheManagerInitialisedLastIsTheRegisteredOne) {
    auto* coroutine = Make<TimerCoroutineManager>("A");
    auto* update = Make<TimerUpdateManager>("B");
    coroutine->Init(); // order -90
    update->Init();    // order -80
    // A later Init replaces the earlier registration and logs the new manager's name.
    EXPECT_EQ(StaticTimerManager::Get(), update);
    EXPECT_TRUE(app.log().Contains("[StaticTimerManager] reinit to: B"));
    // Destroying the one that is not registered leaves the registration alone.
    Engine::Destroy(&coroutine->gameObject());
    app.Frames(1);
    EXPECT_EQ(StaticTimerManager::Get(), update);
    Engine::Destroy(&update->gameObject());
    app.Frames(1);
    EXPECT_EQ(StaticTimerManager::Get(), nullptr);
}

TEST_F(VelkaManagers, PastClockRunsInNineteenSeventyAtRealSpeed) {
    Utils::VelkaTimerSystem::Example::PastDateTimer past;
    const Engine::DateTime first = past.GetNow();
    EXPECT_EQ(first.Year(), 1970);
    EXPECT_EQ(first.Month(), 11);
    EXPECT_EQ(first.Day(), 10);
    Run(2.0);
    // Only the difference between two readings is compared: 2 s on the test clock are 2 s on this
    // one.
    EXPECT_NEAR((past.GetNow() - first).TotalSeconds(), 2.0, 0.02);
}

struct Store : Utils::VelkaTimerSystem::Example::Data::ITimerTestDataStore {
    Utils::VelkaTimerSystem::Example::Data::TimerTestData data;
    // Hands out a pointer to its own record, so what the sample writes stays here after the sample
    // is destroyed.
    Utils::VelkaTimerSystem::Example::Data::TimerTestData* GetTimerTestData() override { return &data; }
};

TEST_F(VelkaManagers, SampleStoresItsTimersAndResumesThem) {
    using Utils::VelkaTimerSystem::Example::TimerTestController;
    // Declared outside the block so that the stored timers last from the first run into the
    // second.
    Store store;
    {
        auto* manager = Make<TimerUpdateManager>("Timers");
        manager->Init();
        auto* sample = MakeSample(manager);
        sample->SetDataStore(&store);
        EXPECT_EQ(sample->Initing(), Korvex::OperationStatus::Success());
        ASSERT_TRUE(store.data.VelkaTimer());
        EXPECT_FALSE(store.data.VelkaTimer2()); // made half a second later
        EXPECT_FLOAT_EQ(store.data.VelkaTimer()->Time(), 100);
        Run(1.0);
        ASSERT_TRUE(store.data.VelkaTimer2());
        EXPECT_FLOAT_EQ(store.data.VelkaTimer2()->Time(), 200);
        // One second in, about 99 s of 100 are left, shown as 1m 39s. The second timer was made
        // half a second later, so about 199.5 s of 200 are left and the label shows 3m 19s.
        EXPECT_EQ(sample->LabelText(0), "  1m 39s");
        EXPECT_EQ(sample->LabelText(1), "  3m 19s");
        EXPECT_EQ(sample->LabelText(2), "  1m 39s");
        // A timer made in the first run is the counting kind, while a resumed one is not, as the
        // cast at the end shows.
        EXPECT_NE(dynamic_cast<VelkaTimer*>(sample->Timer(0).get()), nullptr);
        // The button switches the time scale between 0 and 1; the second press restores it for the
        // rest of the test.
        button->onClick().Invoke();
        EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
        button->onClick().Invoke();
        EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
        // Both objects go away as at the end of a run, so that the next part has only the stored
        // data to start from.
        Engine::Destroy(&sample->gameObject());
        Engine::Destroy(&manager->gameObject());
        app.Frames(1);
    }
    // A later run resumes the stored timers as exact ones, counting the time in between.
    Advance(30);
    auto* manager = Make<TimerUpdateManager>("Timers");
    manager->Init();
    auto* sample = MakeSample(manager);
    sample->SetDataStore(&store);
    sample->Init();
    Run(1.0);
    // 1 s of the first run, 30 s in between and 1 s of this run make 32: 100 - 32 = 68 s is 1m 8s,
    // and 200 - 32 = 168 s is 2m 48s.
    EXPECT_EQ(sample->LabelText(0), "  1m 8s");
    EXPECT_EQ(sample->LabelText(1), "  2m 48s");
    EXPECT_EQ(dynamic_cast<VelkaTimer*>(sample->Timer(0).get()), nullptr);
}

TEST_F(VelkaManagers, SampleWithoutItsSaveNodeSaysSo) {
    auto* manager = Make<TimerUpdateManager>("Timers");
    manager->Init();
    auto* sample = MakeSample(manager);
    sample->Init();
    // Without a store the sample logs an error but goes on, and its first label is still filled.
    EXPECT_TRUE(app.log().Contains("the save node TimerTestData is missing", Engine::LogType::Error));
    Run(1.0);
    EXPECT_FALSE(sample->LabelText(0).empty());
}

} // namespace
