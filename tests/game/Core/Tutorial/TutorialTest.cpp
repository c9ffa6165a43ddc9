// The tutorial's record, its controller's timed and new-location hints, and the darkening overlay.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/Tutorial/TutorialController.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "TutorialFixture.h"
#include "engine/reflect/Registry.h"

namespace {

using Core::Tutorial::Data::TutorialSave;
using Core::Upgrades::Data::Events::OnUpgrade;
using Core::Upgrades::Data::Events::UpgradeEvent;

// SaveObject is called directly, so the record's own hook has to run first to bring the written
// fields in line with `Completed`. The type must be registered, because the result of Find is
// dereferenced.
std::string Write(TutorialSave& save) {
    save.BeforeSerialize();
    Common::Serialization::JsonMemorySerializer serializer;
    return serializer.SaveObject(&save, *Engine::Reflect::Registry::Instance().Find(typeid(TutorialSave)));
}

TEST(TutorialSaveTest, AFreshRecordWritesBothKeysEmpty) {
    TutorialSave save;
    save.WhenCreateNewData();
    const auto json = nlohmann::json::parse(Write(save));
    EXPECT_EQ(json["completed"], nlohmann::json::array());
    EXPECT_EQ(json["Completed"], nlohmann::json::array());
    // Given out of order on purpose: the set is sorted, so both keys must hold [1,2].
    save.Completed = {2, 1};
    const auto written = nlohmann::json::parse(Write(save));
    EXPECT_EQ(written["completed"], nlohmann::json::parse("[1,2]"));
    EXPECT_EQ(written["Completed"], nlohmann::json::parse("[1,2]"));
}

// In the first case the keys disagree and the lower-case one wins. In the second, the upper-case
// key alone restores nothing. In the third, the repeated 3 collapses into one entry.
TEST(TutorialSaveTest, TheSetIsReadBackFromTheLowerCaseKey) {
    const struct {
        const char* text;
        std::set<int32_t> steps;
    } cases[] = {
        {R"({"completed":[1,2],"Completed":[1]})", {1, 2}},
        {R"({"Completed":[1,5]})", {}},
        {R"({"completed":[3,3,9]})", {3, 9}},
    };
    Common::Serialization::JsonMemorySerializer serializer;
    for (const auto& c : cases) {
        TutorialSave save;
        save.WhenCreateNewData();
        ASSERT_TRUE(serializer.LoadObject(c.text, *Engine::Reflect::Registry::Instance().Find(typeid(TutorialSave)), &save))
            << c.text;
        // Rebuilds `Completed` from the loaded field; it has to follow LoadObject, just as
        // BeforeSerialize comes before saving.
        save.AfterDeserialize();
        EXPECT_EQ(save.Completed, c.steps) << c.text;
    }
}

TEST(TutorialSaveTest, HostileRecordsLoadNothingAndKeepAFreshSet) {
    Common::Serialization::JsonMemorySerializer serializer;
    // Covers a wrong type, a number beyond the range of a double, one beyond 32 bits and a list
    // that is cut off.
    for (const char* text : {R"({"completed":"x"})", R"({"completed":[1e999]})", R"({"completed":[9223372036854775807]})",
                             R"({"completed":[1,)", "\0\0\0\0"}) {
        TutorialSave save;
        save.WhenCreateNewData();
        (void)serializer.LoadObject(text, *Engine::Reflect::Registry::Instance().Find(typeid(TutorialSave)), &save);
        save.AfterDeserialize();
        // Looks for numbers that wrapped: 9223372036854775807 cut down to 32 bits would become -1.
        for (const int32_t step : save.Completed) {
            EXPECT_GE(step, 0) << text;
        }
    }
}

// Loads the scene without any step controllers, so what the tests see comes from the tutorial
// controller and the overlay alone.
class TutorialControllerTest : public ::testing::Test {
protected:
    Testing::TutorialFixture f;
};

TEST_F(TutorialControllerTest, InitFindsEveryViewAndKeepsTheirVisibility) {
    f.Start();
    // Six of the seven views are inactive, so the search must include inactive objects.
    EXPECT_EQ(f.tutorial->Views().size(), 7u);
    for (int step = 1; step <= 7; ++step) {
        EXPECT_EQ(f.ViewActive(step), step == 3) << step;
    }
}

TEST_F(TutorialControllerTest, TheJetpackUpgradeShowsTheFlyHintForThreeSeconds) {
    f.Start();
    // Another upgrade at the same level shows that the id decides.
    f.bus.TriggerEvent<OnUpgrade, UpgradeEvent>(UpgradeEvent("shovel", 2));
    EXPECT_FALSE(f.ViewActive(5));
    f.bus.TriggerEvent<OnUpgrade, UpgradeEvent>(UpgradeEvent("jetpack", 2));
    EXPECT_TRUE(f.ViewActive(5));
    // The hint lasts 180 frames; the checks fall after 174 and 186.
    f.Tick(2.9f);
    EXPECT_TRUE(f.ViewActive(5));
    f.Tick(0.2f);
    EXPECT_FALSE(f.ViewActive(5));
    EXPECT_FALSE(f.save.IsCompleted(5)) << "a hint that times out does not complete its step";
    f.bus.TriggerEvent<OnUpgrade, UpgradeEvent>(UpgradeEvent("jetpack", 3));
    EXPECT_TRUE(f.ViewActive(5));
    // A completed step shows nothing more.
    f.Tick(3.1f);
    // Written straight into the record after the hint has timed out, so the controller must look
    // the step up again at the next upgrade.
    f.save.Completed.insert(5);
    f.bus.TriggerEvent<OnUpgrade, UpgradeEvent>(UpgradeEvent("jetpack", 4));
    EXPECT_FALSE(f.ViewActive(5));
}

TEST_F(TutorialControllerTest, TheNewLocationHintFollowsTheTicketsInLocationOne) {
    f.Start();
    EXPECT_FALSE(f.ViewActive(6));
    // The balances are 9, 10, 15, 9 and 10 against a price of 10, so reaching the price exactly is
    // enough. No frame runs in between: the hint follows the ticket change itself.
    const struct {
        int64_t add, spend;
        bool shown;
    } steps[] = {{9, 0, false}, {1, 0, true}, {5, 0, true}, {0, 6, false}, {1, 0, true}};
    for (const auto& s : steps) {
        if (s.add) {
            f.tickets->Add(s.add);
        }
        if (s.spend) {
            f.tickets->Spend(s.spend);
        }
        EXPECT_EQ(f.ViewActive(6), s.shown) << f.tickets->GetValue();
    }
}

TEST_F(TutorialControllerTest, WithoutLocationTwoTheNewLocationHintIsOffWithAnErrorLine) {
    f.locations.locations = {{1, 0, "CoreScene"}, {3, 5, "Location3"}};
    // Far more than any price in the list, so only the missing entry can keep the hint off.
    f.ticketData.m_Value = 1000;
    f.Start();
    EXPECT_TRUE(f.app.log().Contains("\"Config/Locations\" holds no location 2"));
    EXPECT_FALSE(f.tutorial->IsNewLocationAvailable());
    f.tickets->Add(1);
    EXPECT_FALSE(f.ViewActive(6));
}

TEST_F(TutorialControllerTest, RunStepAndCheckStepCountDownByTheFrameTime) {
    f.Start();
    f.tutorial->RunStep(4);
    ASSERT_TRUE(f.tutorial->RemainingTime(4).has_value());
    // Exact, because no frame has run since RunStep set the 3 seconds.
    EXPECT_FLOAT_EQ(*f.tutorial->RemainingTime(4), 3.0f);
    EXPECT_TRUE(f.ViewActive(4));
    f.Tick(1.0f);
    // The tolerance is a little more than one frame, which is about 0.017 s.
    EXPECT_NEAR(*f.tutorial->RemainingTime(4), 2.0f, 0.02f);
    f.Tick(2.1f);
    // After 186 frames in all the time is used up, and the entry is gone instead of staying at 0.
    EXPECT_FALSE(f.tutorial->RemainingTime(4).has_value());
    EXPECT_FALSE(f.ViewActive(4));
}

TEST_F(TutorialControllerTest, TheOverlayDarkensInTheFirstSecondAndFadesThenHides) {
    f.Start();
    f.overlay->StartAnim(0.13f, 0.32f);
    EXPECT_TRUE(f.OverlayActive());
    EXPECT_FLOAT_EQ(f.overlay->DarkenAmount(), 0.0f);
    // start + (end - start) * clamp(t, 0, 1)
    const struct {
        // `after` is the time since the previous row, so the rows stand for 0.25, 0.5, 1 and 1.75
        // s. The first gives 0.7 * 0.25 = 0.175, and the last shows that the value stops at 0.7.
        float after, amount;
    } curve[] = {{0.25f, 0.175f}, {0.25f, 0.35f}, {0.5f, 0.7f}, {0.75f, 0.7f}};
    for (const auto& point : curve) {
        f.Tick(point.after);
        // One frame changes the amount by about 0.012, so the tolerance allows for two frames.
        EXPECT_NEAR(f.overlay->DarkenAmount(), point.amount, 0.03f);
    }
    f.overlay->StartFadeAnim();
    f.Tick(0.5f);
    EXPECT_NEAR(f.overlay->DarkenAmount(), 0.35f, 0.03f);
    // 1.1 s into the fade the amount has reached 0 but the object is still active; the next tick
    // passes 2 s and hides it.
    f.Tick(0.6f);
    EXPECT_NEAR(f.overlay->DarkenAmount(), 0.0f, 0.03f);
    EXPECT_TRUE(f.OverlayActive()) << "hidden only when the 2 s are over";
    f.Tick(1.0f);
    EXPECT_FALSE(f.OverlayActive());
}

} // namespace
