// Selling: the sums, the ad choice and its cooldown on the wall clock, the empty bag, unconfigured ore,
// the tutorial, late ad answers and the 32-bit payout.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Common/EventManager/EventManager.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/Sell/OreController.h"
#include "Core/Ore/Sell/OrePayout.h"
#include "Core/Ore/Sell/SellOresWindow.h"
#include "OreFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace {

namespace Ev = Core::Ore::Data::Events;
using Testing::OreFixture;

// Each test gets its own fixture. The usual load is worth 3 x 10 + 2 x 25 = 80 gold and takes 5 of
// the 10 places, which is where most of the sums below come from.
class OreSaleTest : public ::testing::Test {
protected:
    // 3 pieces of ore 1 (price 10) and 2 of ore 2 (price 25), with or without the tutorial over.
    void Start(bool tutorialOver) {
        // Set before the controllers start, so that they begin with the tutorial state already in
        // the record.
        f.bagSave.is_tutorial_end = tutorialOver;
        f.Start();
        f.Carry(1, 3);
        f.Carry(2, 2);
    }
    void Click(const std::string& path) { f.app.Find(path)->GetComponent<Engine::UI::Button>()->Press(); }
    // One signal has three outcomes: a plain sale, the panel with the ad choice, or, with an empty
    // bag, the closing of the window. The tests below tell them apart by gold, panel and log.
    void SellButton() { f.bus.TriggerEvent<Ev::OnSellAllOresButtonClick>(); }

    OreFixture f;
};

// With the tutorial unfinished the button pays at once. The sale raises its own signal and also
// the clearing signal that a death raises, once each.
TEST_F(OreSaleTest, APlainSalePaysCountTimesPriceAndEmptiesTheBag) {
    Start(false);
    EXPECT_EQ(f.sale->CalculateMoneyCount(), 80);
    SellButton();
    EXPECT_EQ(f.Gold(), 80);
    EXPECT_TRUE(f.bag->Ores().empty());
    EXPECT_EQ(f.Count("sell"), 1);
    EXPECT_EQ(f.Count("clear"), 1);
    EXPECT_FALSE(f.AdsPanelShown()) << "no ads before the first-sale tutorial is over";
    EXPECT_FALSE(f.Logged("[AdsSdk] ShowAd"));
}

TEST_F(OreSaleTest, TheShortAdPaysOnceAndTheRewardedAdTwice) {
    struct Case {
        const char* button;
        int64_t gold;
        const char* log;
    };
    for (const Case c :
         {Case{"SellWindow/Ads/Short", 80,
               R"([AdsSdk] ShowAd {"format":"interstitial","placement":"sellOresInter","ready":true})"},
          Case{"SellWindow/Ads/Reward", 160,
               R"([AdsSdk] OnAdReceivedReward {"format":"rewarded","placement":"OresX2"})"}}) {
        // A scene of its own per button: the cooldown started by the first ad would turn the
        // second sale into a plain one.
        OreFixture g;
        g.bagSave.is_tutorial_end = true;
        g.Start();
        g.Carry(1, 3);
        g.Carry(2, 2);
        g.bus.TriggerEvent<Ev::OnSellAllOresButtonClick>();
        ASSERT_TRUE(g.AdsPanelShown()) << c.button;
        // Opening the panel must not pay; otherwise the ad would pay for the same ore again.
        EXPECT_EQ(g.Gold(), 0) << "the sale waits for the choice";
        g.app.Find(c.button)->GetComponent<Engine::UI::Button>()->Press();
        // The answer of a rewarded ad arrives while frames run, so the gold can be checked only
        // after them. The same load then gives 80 for the short ad and 2 x 80 = 160 for the
        // rewarded one.
        g.app.Frames(2);
        EXPECT_TRUE(g.Logged(c.log)) << c.button;
        EXPECT_EQ(g.Gold(), c.gold) << c.button;
        EXPECT_TRUE(g.bag->Ores().empty());
        EXPECT_FALSE(g.AdsPanelShown());
        EXPECT_FALSE(g.sale->IsAdsAvailable()) << "the cooldown runs";
        EXPECT_EQ(g.Count("sell"), 1);
    }
}

// This road goes past the sell signal and the panel. The bag holds 8 pieces of ore 1 and 2 of ore
// 2, so it pays 8 x 10 + 2 x 25 = 130: the single sum, although the ad is a rewarded one. The
// panel's ads stay available afterwards.
TEST_F(OreSaleTest, TheHudButtonSellsAFullBagForARewardedAdWithoutCooldown) {
    Start(true);
    f.Carry(1, 5);
    ASSERT_TRUE(f.bag->GetIsFullInventory());
    f.sale->SaleOresReward();
    f.app.Frames(2);
    EXPECT_TRUE(f.Logged(R"([AdsSdk] OnAdReceivedReward {"format":"rewarded","placement":"SaleInventory"})"));
    EXPECT_EQ(f.Gold(), 130);
    EXPECT_TRUE(f.sale->IsAdsAvailable());
}

TEST_F(OreSaleTest, AFailedRewardedAdSellsNothingAndKeepsThePanel) {
    // With this outcome the ad is shown and hidden but grants no reward, so the sale has to depend
    // on the reward and not on the ad's end.
    f.app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings(R"("rewarded.outcome": "close_early")"));
    Start(true);
    SellButton();
    Click("SellWindow/Ads/Reward");
    f.app.Frames(2);
    EXPECT_TRUE(f.Logged(R"([AdsSdk] OnAdHidden {"format":"rewarded","placement":"OresX2"})"));
    EXPECT_EQ(f.Gold(), 0);
    // This counts kinds, not pieces: both ores are still there.
    EXPECT_EQ(f.bag->Ores().size(), 2u);
    EXPECT_TRUE(f.AdsPanelShown());
    EXPECT_TRUE(f.sale->IsAdsAvailable());
}

// The panel offers a choice between two ads, so it needs both. When the short one cannot be
// filled, the player gets the plain 80 at once and no panel.
TEST_F(OreSaleTest, WithOneAdKindMissingTheSaleIsPlain) {
    f.app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings(R"("interstitial.fill": false)"));
    Start(true);
    SellButton();
    EXPECT_FALSE(f.AdsPanelShown());
    EXPECT_EQ(f.Gold(), 80);
}

TEST_F(OreSaleTest, TheAdCooldownRunsThreeHundredSecondsOfWallClock) {
    Start(true);
    SellButton();
    Click("SellWindow/Ads/Short");
    EXPECT_EQ(f.Gold(), 80);
    // A sale needs something in the bag, since an empty one closes the window instead. This piece
    // is worth 10, which takes the account from 80 to 90.
    f.Carry(1, 1);
    ASSERT_TRUE(f.app.Command("advance-clock 299").empty());
    SellButton();
    EXPECT_FALSE(f.AdsPanelShown()) << "within the cooldown the sale is plain";
    EXPECT_EQ(f.Gold(), 90);
    f.Carry(1, 1);
    // 299 + 1.5 = 300.5 seconds since the ad, just past the limit. The panel opens again, so the
    // last piece stays unpaid and the gold remains at 90.
    ASSERT_TRUE(f.app.Command("advance-clock 1.5").empty());
    EXPECT_TRUE(f.sale->IsAdsAvailable());
    SellButton();
    EXPECT_TRUE(f.AdsPanelShown());
    EXPECT_EQ(f.Gold(), 90);
}

TEST_F(OreSaleTest, AnEmptyBagClosesInsteadOfSellingAndItsAdSaleIsRefused) {
    Start(true);
    SellButton();
    ASSERT_TRUE(f.AdsPanelShown());
    // The bag empties while the panel stands (death).
    f.bag->ClearStorage();
    Click("SellWindow/Ads/Short");
    Click("SellWindow/Ads/Reward");
    f.app.Frames(2);
    EXPECT_FALSE(f.Logged("[AdsSdk] ShowAd")) << "no ad for an empty bag";
    EXPECT_EQ(f.Gold(), 0);
    EXPECT_EQ(f.Count("sell"), 0);
    EXPECT_TRUE(f.sale->IsAdsAvailable()) << "no cooldown";
    EXPECT_TRUE(f.AdsPanelShown()) << "the panel stays until an ad sale hides it";
    // Cleared so that the message looked for next can only come from this press. The scene has no
    // windows manager, and the complaint about it is the visible trace of the attempt to close.
    f.app.log().Clear();
    SellButton();
    EXPECT_TRUE(f.Logged("[WindowsExtensions] Windows manager is null"))
        << "the sell button closes the window";
    EXPECT_EQ(f.Count("sell"), 0);
}

// Ore 7 has no configuration and so no price. Its row shows the count and leaves price and sum
// blank, the total stays at 80, and the sale removes its four pieces without paying for them.
TEST_F(OreSaleTest, AnUnconfiguredOreShowsItsCountOnlyAndAddsNothing) {
    Start(false);
    f.Carry(7, 4);
    f.sale->OpenSellOresWindow();
    auto* row = f.window->Row(7);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Count->text(), "4");
    EXPECT_EQ(row->m_Price->text(), "");
    EXPECT_EQ(row->m_Sum->text(), "");
    EXPECT_EQ(f.window->Row(2)->m_Sum->text(), "50$");
    EXPECT_EQ(f.app.Find("SellWindow/List/Total")->GetComponent<Engine::UI::Text>()->text(), "80$");
    // Three rows, for ores 1, 2 and 7, take the indices 0 to 2, so the total has to stand at 3 to
    // be drawn below them.
    EXPECT_EQ(f.app.Find("SellWindow/List/Total")->transform().GetSiblingIndex(), 3) << "after the rows";
    SellButton();
    EXPECT_EQ(f.Gold(), 80);
    EXPECT_TRUE(f.bag->Ores().empty());
    EXPECT_FALSE(row->gameObject().activeSelf()) << "rows of sold ore are hidden";
}

// The check runs once during the start: gold in the account is taken as a sign of an earlier sale,
// the tutorial is marked as over, and the request is cleared so that it does not run again.
TEST_F(OreSaleTest, TheTutorialCheckEndsTheTutorialForAPlayerWithGold) {
    f.bagSave.is_need_check = true;
    f.goldData.m_Value = 5;
    f.Start();
    EXPECT_TRUE(f.bagSave.is_tutorial_end);
    EXPECT_FALSE(f.bagSave.is_need_check);
    EXPECT_FALSE(f.sale->GetIsInventoryFullTutorial());
}

TEST_F(OreSaleTest, ARewardedAnswerAfterTheControllerIsGoneDoesNothing) {
    Start(true);
    SellButton();
    Click("SellWindow/Ads/Reward");
    // Destroyed after the ad was asked for but before a frame delivers its reward. The answer
    // still arrives, as the log shows, and must not touch the missing controller, the gold or the
    // bag. `f.sale` dangles from here on.
    Engine::DestroyImmediate(&f.sale->gameObject());
    f.app.Frames(2);
    EXPECT_TRUE(f.Logged(R"([AdsSdk] OnAdReceivedReward {"format":"rewarded","placement":"OresX2"})"));
    EXPECT_EQ(f.Gold(), 0);
    EXPECT_EQ(f.bag->Ores().size(), 2u);
}

TEST(OrePayoutTest, SumsAreAddedIn64BitsAndWrappedTo32) {
    EXPECT_EQ(Core::Ore::Sell::WrapToInt32(80), 80);
    // 4294967294 is 2^32 - 2, so its low 32 bits read as a signed number give -2. One past the
    // largest value becomes the smallest.
    EXPECT_EQ(Core::Ore::Sell::WrapToInt32(4294967294LL), -2);
    EXPECT_EQ(Core::Ore::Sell::WrapToInt32(static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1),
              std::numeric_limits<int32_t>::min());
    OreFixture f;
    // Changed before the start, so that the controllers are built from this price. Two pieces make
    // 2 x 2147483647 = 4294967294, which wraps to the -2 expected below.
    f.main.Ores[0].price = std::numeric_limits<int32_t>::max();
    f.bagSave.is_tutorial_end = false;
    f.Start();
    f.Carry(1, 2);
    EXPECT_EQ(f.sale->CalculateMoneyCount(), -2);
    f.bus.TriggerEvent<Ev::OnSellAllOresButtonClick>();
    EXPECT_EQ(f.Gold(), 0) << "a negative payout is refused by the account";
}

} // namespace
