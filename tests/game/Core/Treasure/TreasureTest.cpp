// Small treasures: reward draws, the treasure window and its two buttons, payouts through the collectors,
// the record and the hostile "Config/Treasure".
#include <gtest/gtest.h>

#include <optional>

#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/ContextUnloader/SimpleContextUnloader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/TimeUnloadStrategy.h"
#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/Tech/Config/ConfigLoadController.h"
#include "TreasureFixture.h"
#include "engine/core/Random.h"

namespace {

using Core::Reward::GoldReward;
using Core::Reward::TicketReward;
using Core::Treasure::Data::TreasureMainConfig;
using Testing::Gold;
using Testing::Kind;
using Testing::Tickets;

// Index and TreasureId differ for the chest (2 and 3), so a mix-up between the mark's own number
// and its kind would show.
const char* kTwoMarks = R"(,
  {"name":"Coins","components":[{"type":"Core.Treasure.TreasureMark","fields":{"Index":1,"TreasureId":1}}]},
  {"name":"Chest","components":[{"type":"Core.Treasure.TreasureMark","fields":{"Index":2,"TreasureId":3}}]})";

// The kinds match the TreasureId values 1 and 3 of the two marks. The upper bound of a range is
// exclusive, so the chest is fixed at 300 gold and 7 tickets, while the coins' range is up to the
// test.
TreasureMainConfig TwoKinds(int goldMin, int goldMax) {
    TreasureMainConfig config;
    config.elements.push_back(Kind(1, "treasure/coins", {Gold(goldMin, goldMax)}));
    config.elements.push_back(Kind(3, "treasure/chest", {Gold(300, 301), Tickets(7, 8)}));
    return config;
}

TEST(TreasureRewardTest, AnAmountIsDrawnOnceInItsRangeAndKept) {
    struct Case {
        int min, max, preset, low, high;
    };
    // 100 to 200 can give at most 199. An empty range gives its minimum, 50, and a reversed one
    // such as 80 to 20 also gives the minimum, 80. A preset amount of 777 is returned as it is,
    // without a draw.
    for (const Case& c : {Case{100, 200, 0, 100, 199}, Case{50, 50, 0, 50, 50}, Case{80, 20, 0, 80, 80},
                          Case{1, 1000, 777, 777, 777}}) {
        for (int seed = 0; seed < 20; ++seed) {
            // The generator is shared static state, so it is seeded for each pass to make the
            // draws repeatable.
            Engine::Random::InitState(seed);
            GoldReward reward;
            reward.min = c.min;
            reward.max = c.max;
            reward.m_Reward = c.preset;
            const int first = reward.Reward();
            EXPECT_GE(first, c.low) << c.min << ".." << c.max;
            EXPECT_LE(first, c.high) << c.min << ".." << c.max;
            EXPECT_EQ(reward.Reward(), first) << "kept once drawn";
        }
    }
}

TEST(TreasureRewardTest, ADrawnZeroIsRememberedSoTheAmountShownIsTheAmountPaid) {
    int zeros = 0;
    for (int seed = 0; seed < 64; ++seed) {
        Engine::Random::InitState(seed);
        TicketReward reward;
        // The range 0 to 2 gives 0 or 1. If 0 were taken to mean not yet drawn, each further call
        // would draw again, and twenty zeros in a row would be very unlikely.
        reward.min = 0;
        reward.max = 2;
        if (reward.Reward() != 0) {
            // Seeds that draw 1 say nothing about a remembered zero. The count at the end makes
            // sure that at least one seed got past this point.
            continue;
        }
        ++zeros;
        for (int again = 0; again < 20; ++again) {
            ASSERT_EQ(reward.Reward(), 0) << "a drawn 0 is not drawn again";
        }
    }
    EXPECT_GT(zeros, 0) << "some seed draws 0";
}

TEST(TreasureWindowTest, TheFirstRewardDecidesTheRewardText) {
    Testing::TreasureFixture f;
    auto collectable = std::make_shared<Core::Reward::CollectableReward>();
    auto item = std::make_shared<Core::Reward::ItemReward>();
    // The range 12 to 13 allows only 12, so the text can be compared exactly.
    auto fixedTickets = Tickets(12, 13);
    f.window->Reconfigure("T", {fixedTickets, Gold(5, 6)}, {});
    EXPECT_EQ(f.RewardText(), "+12 tickets");
    f.window->Reconfigure("T", {Gold(40, 41), fixedTickets}, {});
    EXPECT_EQ(f.RewardText(), "40$");
    f.window->Reconfigure("T", {collectable}, {});
    EXPECT_EQ(f.RewardText(), "You found a collector's treasure");
    f.window->Reconfigure("Other", {item}, {});
    EXPECT_EQ(f.RewardText(), "You found a collector's treasure") << "another class leaves the text";
    // An empty reward list must be accepted, and the title is still set.
    f.window->Reconfigure("Empty", {}, {});
    EXPECT_EQ(f.TitleText(), "Empty");
}

TEST(TreasureControllerTest, RegisteringFillsTheRecordWithTheTitleResolvedNow) {
    Testing::TreasureFixture f(kTwoMarks);
    f.Start(TwoKinds(100, 200));
    ASSERT_EQ(f.save.elements.size(), 2u);
    EXPECT_EQ(f.save.elements[0].index, 1);
    EXPECT_EQ(f.save.elements[0].treasure_id, 1);
    // The record holds the resolved text, not the key treasure/coins. A later change of language
    // therefore does not alter the title of a treasure that is already registered.
    EXPECT_EQ(f.save.elements[0].lkey_title, "Old coins");
    EXPECT_FALSE(f.save.elements[0].is_collected);
    EXPECT_EQ(f.database->Elements().size(), 2u);
}

TEST(TreasureControllerTest, EitherButtonPaysTheAmountShownAndHidesTheTreasureForGood) {
    for (const bool close : {false, true}) {
        Engine::Random::InitState(close ? 3 : 4);
        Testing::TreasureFixture f(kTwoMarks);
        f.Start(TwoKinds(100, 200));
        f.treasures->Collect(f.Mark("Coins"));
        EXPECT_EQ(f.takes, 1);
        EXPECT_EQ(f.TitleText(), "Old coins");
        const std::string shown = f.RewardText();
        ASSERT_EQ(shown.back(), '$');
        // std::stoi reads the leading digits and stops at the dollar sign, so "150$" gives 150.
        // This is the amount the payout is compared with.
        const int amount = std::stoi(shown);
        EXPECT_GE(amount, 100);
        EXPECT_LE(amount, 199);
        // Closing the window pays just as Take does, so a player cannot lose a treasure by
        // dismissing it.
        close ? f.PressClose() : f.PressTake();
        EXPECT_EQ(f.goldData.Value(), amount);
        EXPECT_TRUE(f.save.Find(1)->is_collected);
        EXPECT_FALSE(f.app.Find("Coins")->activeSelf());
        EXPECT_EQ(f.collects, 1);
        f.PressTake();
        EXPECT_EQ(f.goldData.Value(), amount) << "a second press pays nothing";
        // The collected treasure also leaves the database, and of the two registered marks only
        // the chest remains.
        EXPECT_EQ(f.database->Elements().size(), 1u);
    }
}

TEST(TreasureControllerTest, AGoldAndTicketTreasureShowsTheGoldAndPaysBoth) {
    Testing::TreasureFixture f(kTwoMarks);
    f.Start(TwoKinds(100, 200));
    f.treasures->Collect(f.Mark("Chest"));
    // Gold is first in the chest's list, so it alone decides the text. The 7 tickets are paid
    // without being shown.
    EXPECT_EQ(f.RewardText(), "300$");
    f.PressTake();
    EXPECT_EQ(f.goldData.Value(), 300);
    EXPECT_EQ(f.ticketData.Value(), 7);
}

TEST(TreasureControllerTest, ACollectedTreasureIsHiddenAtTheNextStartAndTheSavedTitleStays) {
    Testing::TreasureFixture f(kTwoMarks);
    // Each entry gives the index, the kind, the title and the collected flag. The titles differ
    // from the English table, so a title resolved again at this start would be noticed.
    f.save.elements = {{1, 1, "Vieilles pièces", false}, {2, 3, "Coffre", true}};
    f.Start(TwoKinds(100, 200));
    EXPECT_FALSE(f.app.Find("Chest")->activeSelf());
    EXPECT_TRUE(f.app.Find("Coins")->activeSelf());
    ASSERT_EQ(f.database->Elements().size(), 1u);
    f.treasures->Collect(f.Mark("Coins"));
    EXPECT_EQ(f.TitleText(), "Vieilles pièces") << "the text resolved at registration";
    // The chest is already collected, so the controller logs a message and sends no take signal;
    // takes stays at 1 from the coins.
    f.treasures->Collect(f.Mark("Chest"));
    EXPECT_TRUE(f.app.log().Contains("[TreasureController]Cant collect treasuer"));
    EXPECT_EQ(f.takes, 1);
}

TEST(TreasureControllerTest, AnItemRewardIsSkippedAndTheRestIsPaid) {
    Testing::TreasureFixture f(kTwoMarks);
    TreasureMainConfig config = TwoKinds(100, 200);
    // The item comes first and has no collector in the fixture. The 9 gold behind it must still
    // arrive, and the treasure must still count as collected.
    config.elements[0].rewards = {std::make_shared<Core::Reward::ItemReward>(), Gold(9, 10)};
    f.Start(std::move(config));
    f.treasures->Collect(f.Mark("Coins"));
    f.PressTake();
    EXPECT_EQ(f.goldData.Value(), 9);
    EXPECT_EQ(f.collects, 1);
}

// Runs the real configuration loader and JSON reader on top of a headless app, without a treasure
// scene.
class TreasureConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.Frames(1);
        configs.m_AssetLoader = &loader;
        configs.m_Serializer = &serializer;
    }
    std::optional<TreasureMainConfig> Load(const std::string& text) {
        app.AddContent("Config/Treasure.json", text);
        return configs.LoadAddressableJsonConfig<TreasureMainConfig>();
    }
    // Declared before the loader and the serializer, so it exists when they are built and is
    // destroyed after them.
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::TimeUnloadStrategy>(10.0f),
        std::make_unique<ResourceManager::ContextUnloader::SimpleContextUnloader>()};
    Common::Serialization::JsonMemorySerializer serializer;
    Core::Tech::Config::ConfigLoadController configs;
};

TEST_F(TreasureConfigTest, TheShippedKindsLoadWithTheirRewardClasses) {
    auto config = configs.LoadAddressableJsonConfig<TreasureMainConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Validate(), "");
    // The ids 13 and 14 are the statue and piano kinds that the big treasures refer to. The flags
    // collect over the whole list, so the order of the kinds does not matter.
    bool statue = false, piano = false;
    for (const auto& kind : config->elements) {
        statue |= kind.id == 13;
        piano |= kind.id == 14;
        for (const auto& reward : kind.rewards) {
            EXPECT_EQ(dynamic_cast<Core::Reward::ItemReward*>(reward.get()), nullptr)
                << "no shipped item rewards";
        }
    }
    EXPECT_TRUE(statue && piano);
}

TEST_F(TreasureConfigTest, OnlyTheRewardClassesCanBeNamedAndAPresetAmountIsRead) {
    // The reader the configuration loader uses, on hostile texts.
    auto read = [this](const std::string& text) { return serializer.Load<TreasureMainConfig>(text); };
    // The type name consists of a class and an assembly, separated by a comma. With m_Reward at 4
    // the reward counts as already drawn, so Reward returns 4 and not a random value from 1 to 4.
    auto good = read(R"({"elements":[{"id":1,"lkey_title":{"m_Tag":"general","m_Key":"k"},
        "rewards":[{"$type":"Core.Reward.GoldReward, App","min":1,"max":5,"m_Reward":4},
                   {"$type":"Core.Reward.ItemReward, App","key":"bomb","count":2}]}]})");
    ASSERT_TRUE(good.IsExist());
    ASSERT_EQ(good.Object().elements[0].rewards.size(), 2u);
    EXPECT_EQ(dynamic_cast<GoldReward&>(*good.Object().elements[0].rewards[0]).Reward(), 4);
    EXPECT_EQ(good.Object().elements[0].rewards[1]->Type(), "Core.Reward.ItemReward");
    // In turn: a class that is not a reward, the reward interface itself, an unknown name, and a
    // valid class under the wrong assembly. One such reward makes the whole text fail to load,
    // rather than being skipped.
    for (const char* type : {"Core.Treasure.TreasureController, App", "Core.Reward.IReward, App", "Nope",
                             "Core.Reward.GoldReward, Elsewhere"}) {
        const std::string text = std::string(R"({"elements":[{"id":1,"rewards":[{"$type":")") + type +
                                 R"(","min":1,"max":2}]}]})";
        EXPECT_FALSE(read(text).IsExist()) << type;
    }
    // The numbers are out of range: 1e999 does not fit a double, and 9223372036854775807 does not
    // fit a 32-bit int. The others lack the type name, give it as a number, or write the id as a
    // string. None of these values may be clamped or converted.
    for (const char* hostile :
         {R"({"elements":[{"id":1,"rewards":[{"$type":"Core.Reward.GoldReward, App","min":1e999}]}]})",
          R"({"elements":[{"id":1,"rewards":[{"$type":"Core.Reward.GoldReward, App","max":9223372036854775807}]}]})",
          R"({"elements":[{"id":1,"rewards":[{"min":1,"max":2}]}]})",
          R"({"elements":[{"id":1,"rewards":[{"$type":7}]}]})", R"({"elements":[{"id":"1","rewards":[]}]})"}) {
        EXPECT_FALSE(read(hostile).IsExist()) << hostile;
    }
}

TEST_F(TreasureConfigTest, AKindWithoutRewardsIsRefusedByTheController) {
    Testing::TreasureFixture f;
    TreasureMainConfig config;
    config.elements.push_back(Kind(1, "treasure/coins", {}));
    // The configuration is built in code and so does not pass through the JSON reader; the refusal
    // comes from the controller's own check in Init. Afterwards even kind 1 cannot be looked up.
    f.Start(std::move(config));
    EXPECT_TRUE(f.app.log().Contains("\"Config/Treasure\" refused: kind 1 has no reward"));
    EXPECT_EQ(f.treasures->GetTreasureConfig(1), nullptr);
}

} // namespace
