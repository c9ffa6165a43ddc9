// The shop on its shipped window template: which modules are built, what a tap on a lot pays and gives,
// and the in-app module's price texts and store purchases.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/DiamondCurrencyController.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/MoneyRefs/MoneyRefsController.h"
#include "App/Core/RewardSystem/Collector/RewardCollectors.h"
#include "App/Core/RewardSystem/Reward/Rewards.h"
#include "App/Core/Shop/ShopController.h"
#include "App/Core/Shop/View/ShopViews.h"
#include "Common/Balance/BalanceJsonReader.h"
#include "Common/Config/IPurchaser.h"
#include "Common/EventManager/EventManager.h"
#include "Common/Purchaser/Purchaser.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using App::Core::Currency::External::DiamondCurrencyController;
using App::Core::Currency::External::GoldCurrencyController;
using Core::Shop::ShopController;
using Core::Shop::View::ShopLotView;

// A store that completes (or fails) every purchase at once and remembers the keys.
class FakePurchaser final : public Common::Purchaser::IPurchaser {
public:
    // Callbacks run inside Buy, before it returns. `holds` is looked at first and wins over
    // `completes`, and an empty callback is skipped, so such a purchase ends with only its key
    // recorded.
    void Buy(const Common::Purchaser::InappKey& key, std::function<void()> done,
             std::function<void()> fail) override {
        keys.push_back(key.ToString());
        if (holds) {
            // There is room for one completion only: a second held purchase would overwrite the
            // first.
            held = std::move(done);
        } else if (completes && done) {
            done();
        } else if (!completes && fail) {
            fail();
        }
    }
    bool completes = true;
    // Keeps the completion for later instead of calling it.
    bool holds = false;
    std::function<void()> held;
    std::vector<std::string> keys;
};

// The costs 5, 3 and 1 are the numbers looked up in the price references. Type and id together
// form the store key, as in "diamonds1".
constexpr const char* kProducts = R"({"products":[
  {"type":"diamonds","id":1,"preview":"","android-cost":5},
  {"type":"diamonds","id":2,"preview":"","android-cost":3},
  {"type":"diamonds","id":3,"preview":"","android-cost":1}]})";

class ShopTest : public ::testing::Test {
protected:
    // The order matters: the products are added and the scene is loaded first, then the components
    // are found and wired. Init of the shop is left to Open, so a test can still change a
    // dependency, such as the purchaser, before the shop starts.
    ShopTest() {
        bus.Init();
        app.AddContent("Balance/ShopProducts.json", kProducts);
        // The controller's `m_ShopButton` field is filled from the JSON by the name of the scene
        // object, so renaming "ShopButton" means changing both places.
        app.LoadScene("Core", R"({"objects":[
          {"name":"Currencies","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"},
                                             {"type":"App.Core.Currency.External.DiamondCurrencyController"}]},
          {"name":"Rewards","components":[{"type":"Core.RewardSystem.Collector.RewardResolver"},
                                          {"type":"Core.RewardSystem.Collector.GoldCurrencyRewardCollector"},
                                          {"type":"Core.RewardSystem.Collector.DiamondCurrencyRewardCollector"}]},
          {"name":"Prices","components":[{"type":"Core.MoneyRefs.MoneyRefsController"}]},
          {"name":"ShopButton","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Image"},
                                             {"type":"Engine.UI.Button"}]},
          {"name":"Shop","components":[{"type":"Core.Shop.ShopController","fields":{"m_ShopButton":"ShopButton"}}]}]})");
        gold = Get<GoldCurrencyController>("Currencies");
        diamonds = Get<DiamondCurrencyController>("Currencies");
        // The balances live in the fixture's data objects. Tests set `m_Value` there directly and
        // read the result back through the controller's GetValue.
        gold->m_GoldCurrencyData = &goldData;
        gold->m_EventManager = &bus;
        diamonds->m_DiamondCurrencyData = &diamondData;
        diamonds->m_EventManager = &bus;
        auto* resolver = Get<Core::RewardSystem::Collector::RewardResolver>("Rewards");
        auto* goldCollector = Get<Core::RewardSystem::Collector::GoldCurrencyRewardCollector>("Rewards");
        auto* diamondCollector =
            Get<Core::RewardSystem::Collector::DiamondCurrencyRewardCollector>("Rewards");
        goldCollector->m_GoldCurrencyController = gold;
        diamondCollector->m_DiamondCurrencyController = diamonds;
        // The list of collectors is filled before Init is called on the resolver.
        resolver->m_RewardCollectorList = {goldCollector, diamondCollector};
        resolver->Init();
        prices = Get<Core::MoneyRefs::MoneyRefsController>("Prices");
        // Only 5 and 1 have a price text. The product that costs 3 has none, and a test below
        // relies on that gap.
        prices->SetList({{{5, "$4.99"}, {1, "$0.99"}}});
        shop = Get<ShopController>("Shop");
        shop->m_AssetLoader = &loader;
        shop->m_BalanceReader = &reader;
        shop->m_MoneyRefsController = prices;
        shop->m_GoldCurrencyController = gold;
        shop->m_DiamondCurrencyController = diamonds;
        shop->m_RewardResolver = resolver;
        shop->m_Purchaser = &purchaser;
    }
    // The found object is used without a check, so the path must name an object that is in the
    // loaded scene.
    template <typename T> T* Get(const std::string& path) { return app.Find(path)->GetComponent<T>(); }
    void SetConfig(const std::string& config) {
        app.AddContent("Balance/ShopConfig.json", config);
        // A config read before is still cached until released.
        loader.UnloadResourceImmediate(ResourceManager::Runtime::StringKeyEvaluator("ShopConfig"));
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the calling test
    // goes on after the failure is recorded.
    void Open(const std::string& config) {
        SetConfig(config);
        shop->Init();
        ASSERT_NE(shop->Window(), nullptr);
    }
    // Lots are counted from 1, as in "Module1/Lot2" under the window. The result is null when the
    // view's object or its component is missing.
    ShopLotView* Lot(const std::string& module, int n) {
        Engine::Transform* t =
            shop->Window()->gameObject().transform().Find(module + "/Lot" + std::to_string(n));
        return t ? t->gameObject().GetComponent<ShopLotView>() : nullptr;
    }
    // The click event is invoked on the button directly, so no pointer input or layout is involved
    // and a lot without a handler simply does nothing.
    void Tap(const std::string& module, int n) {
        ShopLotView* lot = Lot(module, n);
        ASSERT_NE(lot, nullptr);
        lot->m_BuyButton->onClick().Invoke();
    }
    // The lot is not checked for null here or in CurrencyShown, so both need a module and number
    // that exist in the window template.
    std::string PriceText(const std::string& module, int n) { return Lot(module, n)->m_Price->text(); }
    bool CurrencyShown(const std::string& module, int n) {
        return Lot(module, n)->m_CurrencyImage->gameObject().activeSelf();
    }

    // Declared before the app for the sake of destruction order: the currency controllers in the
    // scene point at this bus, and it is destroyed after them.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    Common::Balance::BalanceJsonReader reader;
    FakePurchaser purchaser;
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::DiamondCurrencyData diamondData;
    GoldCurrencyController* gold = nullptr;
    DiamondCurrencyController* diamonds = nullptr;
    Core::MoneyRefs::MoneyRefsController* prices = nullptr;
    ShopController* shop = nullptr;
};

// `maxLots` is written as given and not counted from `lots`, which lets a test make the two
// disagree. Module("A", 2, "") gives {"max-lots":2,"key":"A","lots":[]}.
std::string Module(const std::string& key, int maxLots, const std::string& lots) {
    return R"({"max-lots":)" + std::to_string(maxLots) + R"(,"key":")" + key + R"(","lots":[)" + lots + "]}";
}
// The strings go into the JSON unescaped, so they must not contain quotes or backslashes.
std::string LotJson(int id, const std::string& item, int64_t price, const std::string& currency, int amount) {
    return R"({"id":)" + std::to_string(id) + R"(,"item":")" + item + R"(","price":)" +
           std::to_string(price) + R"(,"currency":")" + currency + R"(","amount":)" + std::to_string(amount) +
           "}";
}
// The in-app module gets a "max-lots" of 3 whatever the number of its lots, and no lots at all by
// default.
std::string Config(const std::string& modules, const std::string& hardLots = "") {
    return R"({"modules":[)" + modules + R"(],"hard-module":)" + Module("HardModule", 3, hardLots) + "}";
}
// `item` is what the lot gives and `currency` what it costs: lot 1 gives 500 gold for 20 diamonds,
// and lot 3 gives 7 diamonds for 1000 gold.
const std::string kThreeSoft = LotJson(1, "Soft", 20, "Hard", 500) + "," +
                               LotJson(2, "Soft", 5, "Hard", 100) + "," + LotJson(3, "Hard", 1000, "Soft", 7);

TEST_F(ShopTest, AModuleIsBuiltOnlyWhenItsMaxLotsEqualsItsLots) {
    Open(Config(
        Module("Module1", 3, kThreeSoft) + "," +
        Module("Module2", 4, LotJson(1, "Soft", 1, "Hard", 1) + "," + LotJson(2, "Soft", 1, "Hard", 1))));
    // Module1 has 3 lots for a maximum of 3 and is built, while Module2 has 2 for 4 and is
    // skipped. HardModule has no lots for a maximum of 3 and is built all the same, so the rule
    // does not hold for it.
    EXPECT_NE(shop->ModuleController("Module1"), nullptr);
    EXPECT_EQ(shop->ModuleController("Module2"), nullptr);
    EXPECT_NE(shop->ModuleController("HardModule"), nullptr);
    EXPECT_EQ(PriceText("Module1", 1), "20");
    EXPECT_EQ(PriceText("Module1", 3), "1000");
    // The skipped module's views keep their template content and react to nothing.
    EXPECT_EQ(PriceText("Module2", 1), "0");
    diamondData.m_Value = 50;
    Tap("Module2", 1);
    // The skipped lot costs 1 diamond and 50 are at hand, so an unchanged balance means the tap
    // was not handled, not that the price was too high.
    EXPECT_EQ(diamonds->GetValue(), 50);
}

TEST_F(ShopTest, ASoftLotPaidInDiamondsGivesGoldAndIsRefusedWithoutEnoughDiamonds) {
    Open(Config(Module("Module1", 3, kThreeSoft)));
    // One diamond short of the price of 20, and then exactly 20 further down: the two sides of the
    // limit.
    diamondData.m_Value = 19;
    Tap("Module1", 1);
    EXPECT_EQ(diamonds->GetValue(), 19);
    EXPECT_EQ(gold->GetValue(), 0);
    EXPECT_TRUE(app.log().Contains("not enough currency"));
    diamondData.m_Value = 20;
    Tap("Module1", 1);
    EXPECT_EQ(diamonds->GetValue(), 0);
    EXPECT_EQ(gold->GetValue(), 500);
    // And the other way round: gold for diamonds.
    goldData.m_Value = 1000;
    Tap("Module1", 3);
    EXPECT_EQ(gold->GetValue(), 0);
    EXPECT_EQ(diamonds->GetValue(), 7);
}

TEST_F(ShopTest, AnUnknownCurrencyShowsNoCurrencyPictureAndIsRefusedOnATap) {
    // The `substr` drops the first lot and keeps lots 2 and 3. The first ",{" is the comma between
    // lots 1 and 2, since commas inside a lot are followed by a quote, and adding 1 skips that
    // comma.
    Open(Config(
        Module("Module1", 3,
               LotJson(1, "Soft", 20, "Gold", 5) + "," + kThreeSoft.substr(kThreeSoft.find(",{") + 1))));
    // This line is logged while the shop is being built. The refusal on a tap logs a different
    // one, checked below.
    EXPECT_TRUE(app.log().Contains("resolve currency error with key: Gold"));
    EXPECT_FALSE(CurrencyShown("Module1", 1));
    EXPECT_TRUE(CurrencyShown("Module1", 2));
    goldData.m_Value = 100;
    Tap("Module1", 1);
    EXPECT_TRUE(app.log().Contains("currency controller with Gold not exist"));
    EXPECT_EQ(gold->GetValue(), 100);
}

TEST_F(ShopTest, ALotWhoseRewardCantBeGivenIsRefusedBeforeItIsPaid) {
    // The last case differs from the known "Soft" only in its first letter, so item names are
    // matched with regard to case.
    const struct { const char* item; } cases[] = {{"Item"}, {"Gem"}, {"soft"}};
    for (const auto& c : cases) {
        // Each round starts the same shop again. The new config is seen because SetConfig releases
        // the one read before.
        Open(Config(
            Module("Module1", 3,
                   LotJson(1, c.item, 30, "Soft", 5) + "," + kThreeSoft.substr(kThreeSoft.find(",{") + 1))));
        goldData.m_Value = 100;
        // The log keeps the lines of earlier rounds, so each round compares with the count taken
        // just before its own tap.
        const size_t before = app.log().Count("I cant give u unknown reward");
        Tap("Module1", 1);
        // The lot costs 30 gold, so 70 here would mean that the price was taken before the reward
        // was found to be unknown.
        EXPECT_EQ(gold->GetValue(), 100) << c.item << ": the price is kept";
        EXPECT_EQ(app.log().Count("I cant give u unknown reward"), before + 1) << c.item;
    }
}

TEST_F(ShopTest, LotViewsBeyondTheModulesLotsAreHiddenWithAnErrorLine) {
    // Module1 has 2 lots for a maximum of 2, so it is built, and its third view is the one left
    // over.
    Open(Config(
        Module("Module1", 2, LotJson(1, "Soft", 20, "Hard", 500) + "," + LotJson(2, "Soft", 5, "Hard", 100)),
        LotJson(1, "Hard", 0, "", 50)));
    EXPECT_TRUE(app.log().Contains("module Module1 has 3 lot views for 2 lots"));
    EXPECT_TRUE(Lot("Module1", 2)->gameObject().activeSelf());
    EXPECT_FALSE(Lot("Module1", 3)->gameObject().activeSelf());
    // The in-app module pairs its three views with the three products.
    EXPECT_TRUE(Lot("HardModule", 3)->gameObject().activeSelf());
}

TEST_F(ShopTest, HardLotsShowThePriceTextOfTheirProductAndAreGivenWhenTheStoreCompletes) {
    Open(Config(Module("Module1", 3, kThreeSoft),
                LotJson(1, "Hard", 0, "", 50) + "," + LotJson(2, "Hard", 0, "", 300)));
    // The text comes from the product's cost, not from the lot's price of 0: view 1 has cost 5 and
    // shows "$4.99", and view 3 has cost 1 and shows "$0.99".
    EXPECT_EQ(PriceText("HardModule", 1), "$4.99");
    EXPECT_EQ(PriceText("HardModule", 2), "") << "no price reference 3";
    EXPECT_EQ(PriceText("HardModule", 3), "$0.99");
    EXPECT_FALSE(CurrencyShown("HardModule", 1));
    Tap("HardModule", 1);
    EXPECT_EQ(purchaser.keys, std::vector<std::string>{"diamonds1"});
    // The 50 is the amount of the lot whose id equals the product's id, 1.
    EXPECT_EQ(diamonds->GetValue(), 50);
    EXPECT_TRUE(app.log().Contains("buy success: diamonds1"));
    // A product without a lot of its id gives nothing; a failed purchase gives nothing either.
    Tap("HardModule", 3);
    EXPECT_EQ(diamonds->GetValue(), 50);
    EXPECT_TRUE(app.log().Contains("I cant give u unknown reward"));
    purchaser.completes = false;
    Tap("HardModule", 2);
    // Lot 2 exists and would give 300, so the balance of 50 shows that the failed purchase granted
    // nothing.
    EXPECT_EQ(diamonds->GetValue(), 50);
}

TEST_F(ShopTest, AStoreCompletionAfterTheShopIsGoneDoesNothing) {
    Open(Config(Module("Module1", 3, kThreeSoft), LotJson(1, "Hard", 0, "", 50)));
    // This must be set before the tap, because the fake otherwise completes the purchase inside
    // Buy.
    purchaser.holds = true;
    Tap("HardModule", 1);
    ASSERT_TRUE(purchaser.held);
    // OnDestroy is called directly and the component is not removed from the scene, so the late
    // completion meets a shop that has ended but whose memory is still valid.
    shop->OnDestroy();
    purchaser.held();
    EXPECT_EQ(diamonds->GetValue(), 0);
    EXPECT_FALSE(app.log().Contains("buy success"));
}

TEST_F(ShopTest, APurchaseBeforeTheStoreIsUpGrantsNothing) {
    auto* store = app.Find("Shop")->AddComponent<Common::Purchaser::Purchaser>();
    // The real purchaser takes the place of the fake before Open, so the shop starts with it.
    // Nothing in this test brings the store up.
    shop->m_Purchaser = store;
    Open(Config(Module("Module1", 3, kThreeSoft), LotJson(1, "Hard", 0, "", 50)));
    Tap("HardModule", 1);
    EXPECT_TRUE(app.log().Contains("BuyProductID FAIL. Not initialized.", Engine::LogType::Error));
    // The refused attempt must not leave the purchaser marked as busy.
    EXPECT_FALSE(store->IsPurchasing());
    EXPECT_EQ(diamonds->GetValue(), 0);
}

TEST_F(ShopTest, MissingViewsAndButtonsAreLoggedAndLeftOut) {
    // Module9 has 1 lot for a maximum of 1, so it meets the count rule and only the missing view
    // keeps it out. It stands first in the list, which shows that the modules after it are still
    // built.
    Open(Config(Module("Module9", 1, LotJson(1, "Soft", 1, "Hard", 1)) + "," +
                Module("Module1", 3, kThreeSoft)));
    EXPECT_TRUE(app.log().Contains("[ShopController] ShopModule view with key=Module9 is not exist"));
    EXPECT_NE(shop->ModuleController("Module1"), nullptr);
    // This second controller is added without a shop button, and its Init ends with a log line and
    // no window.
    ShopController* other = app.Find("Shop")->AddComponent<ShopController>();
    other->m_AssetLoader = &loader;
    other->Init();
    EXPECT_TRUE(app.log().Contains(
        "[ShopController] In method Init, ShopButton is null. Check reference in inspector."));
    EXPECT_EQ(other->Window(), nullptr);
}

TEST_F(ShopTest, UnreadableConfigsLeaveAnEmptyShop) {
    // The inputs are an empty text, a JSON null, a number too large for a double, JSON that is cut
    // off, and an array where an object is expected.
    for (const char* bad : {"", "null", "{\"modules\":[{\"max-lots\":1e999}]}", "{\"modules\":", "[1,2]"}) {
        SetConfig(bad);
        // A new controller for each input means that no module built in an earlier round can be
        // found in this one.
        ShopController* other = app.Find("Shop")->AddComponent<ShopController>();
        other->m_AssetLoader = &loader;
        other->m_BalanceReader = &reader;
        other->m_ShopButton = shop->m_ShopButton;
        other->Init();
        EXPECT_EQ(other->ModuleController("Module1"), nullptr) << bad;
    }
}

TEST(RewardCollectorTest, ACollectorOfTheWrongKindAddsNothingAndSaysSo) {
    // No fixture is used and neither collector is given its currency controller, so this setup
    // suits only rewards that the collectors turn away.
    Testing::HeadlessApp app;
    app.LoadScene("Core", R"({"objects":[{"name":"C","components":[
        {"type":"Core.RewardSystem.Collector.GoldCurrencyRewardCollector"},
        {"type":"Core.RewardSystem.Collector.DiamondCurrencyRewardCollector"}]}]})");
    auto* goldCollector =
        app.Find("C")->GetComponent<Core::RewardSystem::Collector::GoldCurrencyRewardCollector>();
    auto* diamondCollector =
        app.Find("C")->GetComponent<Core::RewardSystem::Collector::DiamondCurrencyRewardCollector>();
    goldCollector->Collect(Core::RewardSystem::Reward::DiamondReward(5));
    diamondCollector->Collect(Core::RewardSystem::Reward::ItemReward(1, "bomb"));
    EXPECT_TRUE(app.log().Contains(
        "GoldCurrencyRewardCollector try to collect wrong type of reward = DiamondReward"));
    EXPECT_TRUE(
        app.log().Contains("DiamondCurrencyController try to collect wrong type of reward = ItemReward"));
}

} // namespace
