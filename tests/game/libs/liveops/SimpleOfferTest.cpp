// The library's offer with a countdown to its end date on the game's wall clock, made by the builder.
#include <memory>
#include <string>

#include "LiveOpsFixture.h"
#include "Utils/Timer/TimeMaster.h"
#include "libs/liveops/Runtime/Offers/SimpleOffer.h"
#include "libs/liveops/Runtime/Utils/DateConverter.h"

namespace {

using namespace Common::OrvanLiveOps::Offers;

// The status is held here and not in the offer, so a test can read `value` directly and prove that
// SetStatus writes through to the data.
class HeldStatus final : public IOfferData {
public:
    [[nodiscard]] int32_t Status() const override { return value; }
    void SetStatus(int32_t status) override { value = status; }
    int32_t value = OfferStatus::InActive;
};

class SimpleOfferTest : public LiveOpsTests::LiveOpsTest {
protected:
    // Every test starts from this one date, and the empty string means the command raised no
    // complaint.
    SimpleOfferTest() { EXPECT_EQ(app.Command("set-date 1.6.2027 12:00:00"), ""); }
    // An offer ending `seconds` from now (no timer when `timed` is false).
    std::unique_ptr<IOffer> Make(int64_t seconds, bool timed = true) {
        OfferBuilder builder;
        builder.WithKey("k").WithData(&status);
        if (timed) {
            // The builder takes an absolute Unix time, so the end is fixed here from the game's
            // clock and not from the moment StartTimer runs.
            const int64_t now = Common::OrvanLiveOps::Runtime::Utils::DateConverter().DateTimeToUnixTimeStamp(
                Utils::Timer::TimeMaster::UtcNow());
            // Both callbacks capture the fixture, and the offer holds a pointer to `status`. The
            // offers are locals of the test body, so they are gone before the fixture is.
            builder.WithTimer(
                now + seconds, [this] { ++completions; },
                [this](Utils::Timer::TimerStatus s) { left = s.TimeLeft(); });
        }
        return builder.Build();
    }

    HeldStatus status;
    int completions = 0;
    float left = -1;
};

TEST_F(SimpleOfferTest, AnEndInThePastCompletesInsideStartTimerAndStartsNoCountdown) {
    auto offer = Make(-5);
    offer->StartTimer();
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(static_cast<SimpleOffer&>(*offer).TimerRuns());
    // Two more seconds would reveal a countdown started by mistake, as it would complete a second
    // time.
    app.Seconds(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(SimpleOfferTest, ACountdownTicksToItsEndAndAKilledOneNeverCompletes) {
    auto offer = Make(3);
    EXPECT_EQ(offer->GetKey(), "k");
    EXPECT_TRUE(offer->HasTimer());
    EXPECT_FALSE(offer->GetOfferDto().has_value()) << "no records until SetOfferDto";
    offer->StartTimer();
    EXPECT_EQ(completions, 0);
    app.Seconds(1);
    // About 2 s of the 3 remain after one second; the half second either way allows for when the
    // tick falls.
    EXPECT_GT(left, 1.5f);
    EXPECT_LT(left, 2.5f);
    // 1 + 2.5 = 3.5 s have now passed, beyond the 3 s end.
    app.Seconds(2.5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(static_cast<SimpleOffer&>(*offer).TimerRuns());

    auto killed = Make(3);
    killed->StartTimer();
    killed->KillTimer();
    app.Seconds(4);
    // The counter is shared by all offers of the test, so 1 is still the first offer's completion;
    // one from the killed offer would make it 2.
    EXPECT_EQ(completions, 1);
    auto disposed = Make(3);
    disposed->StartTimer();
    disposed.reset();
    app.Seconds(4);
    EXPECT_EQ(completions, 1) << "a destroyed offer's countdown goes with it";
}

TEST_F(SimpleOfferTest, TheStatusLivesInTheDataAndAnOfferWithoutTimerHasNoCountdown) {
    auto offer = Make(0, false);
    EXPECT_FALSE(offer->HasTimer());
    offer->StartTimer();
    EXPECT_EQ(completions, 0);
    struct Case {
        int32_t status;
        bool active, denied, wasted, bought;
    };
    // InActive answers false to all four questions, and each other status answers true to exactly
    // one.
    for (const Case& c : {Case{OfferStatus::InActive, false, false, false, false},
                          Case{OfferStatus::Active, true, false, false, false},
                          Case{OfferStatus::Denied, false, true, false, false},
                          Case{OfferStatus::Wasted, false, false, true, false},
                          Case{OfferStatus::Bought, false, false, false, true}}) {
        SCOPED_TRACE(c.status);
        offer->SetStatus(c.status);
        EXPECT_EQ(status.value, c.status);
        EXPECT_EQ(offer->IsActive(), c.active);
        EXPECT_EQ(offer->IsDenied(), c.denied);
        EXPECT_EQ(offer->IsWasted(), c.wasted);
        EXPECT_EQ(offer->IsBought(), c.bought);
    }
}

} // namespace
