// The purchaser: the catalogue it reads, the store's start-up, one purchase at a time with its callbacks
// and events, deliveries nobody waits for, prices on and offline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Purchaser/Purchaser.h"
#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/World.h"
#include "engine/net/Reachability.h"
#include "engine/services/StoreSdk.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace {

using Common::Purchaser::InappKey;
using Common::Purchaser::Purchaser;

// Runs the purchaser against a simulated store whose behaviour each test sets in StoreSdk.json,
// with a product catalogue built as JSON text by this helper. Start adds both files, loads the
// catalogue, calls Init and by default waits a frame for the store. Purchases then report through
// the purchaser's signals and the buyer's callbacks, which all write into one list, so their order
// can be checked. What reached the store itself is read from the services journal.
std::string Product(const std::string& type, const std::string& id, const std::string& inappType,
                    const std::string& cost, const std::string& storeId) {
    return R"({"type": ")" + type + R"(", "id": )" + id + R"(, "name": ")" + type + id +
           R"(", "inapp-type": ")" + inappType + R"(", "android-cost": )" + cost +
           R"(, "release-android-key": ")" + storeId + R"("})";
}

// Three products costing 1, 5 and 10. The second spells its type in lower case, which must be read
// like the others.
const std::string kCatalogue = "{\"products\": [" + Product("gems", "1", "Consumable", "1", "gems.1") + "," +
                               Product("gems", "2", "consumable", "5", "gems.2") + "," +
                               Product("gems", "3", "Consumable", "10", "gems.3") + "]}";

// Builds the scene and a first purchaser but does not start the store, so a test can choose the
// store's settings or call Init by itself.
struct PurchaserFixture : ::testing::Test {
    Testing::HeadlessApp app;
    Testing::AdBalanceSource source;
    Purchaser* purchaser = nullptr;
    std::vector<std::string> heard;
    // Declared after the list they write to, so they are destroyed before it. Making a new
    // purchaser assigns them anew.
    Engine::ScopedConnection complete, failed, processed;

    PurchaserFixture() {
        app.LoadScene("Start", R"({"name": "Start", "objects": [{"name": "Purchaser"}]})");
        MakePurchaser();
    }
    // A purchaser that has not started the store yet, its events written down.
    void MakePurchaser() {
        // Only the component is destroyed. The "Purchaser" object stays in the scene and gets the
        // new component below.
        if (purchaser) {
            Engine::DestroyImmediate(purchaser);
        }
        // The store is a single shared instance, so without this a new purchaser would meet the
        // state the previous one left in it.
        Engine::Services::StoreSdk::Instance().Reset();
        purchaser = app.Find("Purchaser")->AddComponent<Purchaser>();
        purchaser->m_BalanceReader = &source.reader;
        // The signals are connected before the store starts, so a delivery made during start-up
        // would be heard as well.
        complete = purchaser->OnPurchaseComplete().Connect([this] { heard.push_back("OnPurchaseComplete"); });
        failed = purchaser->OnPurchaseFailed().Connect([this] { heard.push_back("OnPurchaseFailed"); });
        processed = purchaser->OnPurchaseProcessed().Connect(
            [this](const Common::Purchaser::StoreProduct& p, const Common::Purchaser::InappInfo& info) {
                heard.push_back("OnPurchaseProcessed:" + p.id + ":" + info.Key.ToString());
            });
    }
    // Reachability is shared by the whole process. Clearing it here puts it back even when a test
    // that went offline stopped at a failed ASSERT.
    ~PurchaserFixture() override { Engine::Net::Reachability::Clear(); }

    // The order matters: the files first, then the content catalogue reset and a new loader so
    // that they are found, then the products loaded, and Init last, since it reads them through
    // the loader.
    void Start(const std::string& store, const std::string& catalogue = kCatalogue,
               bool waitForStore = true) {
        app.AddContent("Services/StoreSdk.json", store);
        app.AddContent("Balance/ShopProducts.json", catalogue);
        Engine::Assets::ContentCatalogue::Instance().Reset();
        source.loader = Testing::AdBalanceSource::Make();
        purchaser->m_AssetLoader = source.loader.get();
        (void)source.loader->LoadSync<Engine::Assets::TextAsset>("ShopProducts");
        purchaser->Init();
        // The store comes up on a later frame than Init. Passing false keeps the moment in between
        // open for a test.
        if (waitForStore) {
            app.Frames(1);
        }
        // Drops the start-up lines so that later checks see only what the test itself causes. A
        // test that wants those lines has to call Init without Start.
        app.log().Clear();
    }
    // The callbacks write "completed" and "failed" into the same list as the signals, which shows
    // who is told first.
    void Buy(int id) {
        purchaser->Buy(
            InappKey(id, "gems"), [this] { heard.push_back("completed"); },
            [this] { heard.push_back("failed"); });
    }
};

TEST_F(PurchaserFixture, TheCatalogueSkipsWhatItCannotReadAndKeepsTheFirstOfARepeatedKey) {
    // Six entries, of which three are dropped: an unknown type, an id of 2147483648, which is one
    // above the largest 32-bit number, and a cost of -1. The repeated key "gems" 1 and the entry
    // with an empty store id stay as records.
    const std::string catalogue = "{\"products\": [" + Product("gems", "1", "Consumable", "1", "gems.1") +
                                  "," + Product("gems", "2", "Bogus", "5", "gems.2") + "," +
                                  Product("gems", "1", "NONCONSUMABLE", "7", "gems.other") + "," +
                                  Product("gems", "4", "Subscription", "3", "") + "," +
                                  Product("gems", "2147483648", "Consumable", "1", "gems.big") + "," +
                                  Product("gems", "5", "Consumable", "-1", "gems.negative") + "]}";
    app.AddContent("Services/StoreSdk.json", "{}");
    app.AddContent("Balance/ShopProducts.json", catalogue);
    purchaser->m_AssetLoader = source.loader.get();
    (void)source.loader->LoadSync<Engine::Assets::TextAsset>("ShopProducts");
    purchaser->Init();
    EXPECT_TRUE(app.log().Contains("error in  product type = Bogus", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("Duplicate InappKey [gems1]", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("\"id\" is not a whole number within 32 bits", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("\"android-cost\" is not a whole number from 0", Engine::LogType::Error));
    // Three records; the one without a store id stays out of the store.
    EXPECT_TRUE(app.log().Contains("Try to init Purchase; products count = 2"));
    ASSERT_NE(purchaser->Config(), nullptr);
    EXPECT_EQ(purchaser->Config()->InfoList().size(), 3u);
    // The key leads to the first of the two records that share it. The second can still be found
    // by its own store id, as the next check shows, and its type is read in capitals.
    EXPECT_EQ(purchaser->GetInappInfo(InappKey(1, "gems")).ProductId, "gems.1");
    EXPECT_EQ(purchaser->GetInappInfo("gems.other").ProductType,
              Common::Purchaser::ProductType::NonConsumable);
    // The repeated key is listed for each of its records, so the count matches the records and not
    // the distinct keys.
    EXPECT_EQ(purchaser->GetAllKeys().size(), 3u);
}

// The loader is set but the products were never loaded through it, so Init stops with an error
// before it asks the store for anything.
TEST_F(PurchaserFixture, AMissingCatalogueStartsNoStore) {
    purchaser->m_AssetLoader = source.loader.get();
    purchaser->Init();
    EXPECT_TRUE(app.log().Contains("ShopProductsConfig not loaded", Engine::LogType::Error));
    // The store answers on later frames, so these give a wrongly started one time to show up in
    // the journal.
    app.Frames(2);
    EXPECT_TRUE(
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "StoreSdk", "Initialize").empty());
    EXPECT_FALSE(purchaser->IsInitialized());
}

// Not initialized does not have to mean failed: "fail_message" leaves both flags false, so a
// caller that waits for one of them to turn true would go on waiting.
TEST_F(PurchaserFixture, StoreStartUpOutcomes) {
    struct Case {
        const char* init;
        bool initialized;
        bool failed;
    };
    for (const Case c :
         {Case{"ok", true, false}, Case{"fail", false, true}, Case{"fail_message", false, false}}) {
        SCOPED_TRACE(c.init);
        MakePurchaser();
        Start(std::string(R"({"init": ")") + c.init + "\"}");
        EXPECT_EQ(purchaser->IsInitialized(), c.initialized);
        EXPECT_EQ(purchaser->IsInitializationFailed(), c.failed);
    }
}

TEST_F(PurchaserFixture, PurchasesReportEachOutcomeOnce) {
    struct Case {
        const char* name;
        std::string store;
        int product;
        std::vector<std::string> want;
        const char* line;
    };
    // A success reports the signal, then the buyer's callback, then OnPurchaseProcessed with the
    // product. The other rows report the failure signal and then the callback, once each, whatever
    // the cause.
    const std::vector<Case> cases = {
        {"success",
         R"({"purchase": "success"})",
         2,
         {"OnPurchaseComplete", "completed", "OnPurchaseProcessed:gems.2:gems2"},
         "ProcessPurchase: PASS. Product: 'gems.2'"},
        {"cancelled",
         R"({"purchase": "cancel"})",
         2,
         {"OnPurchaseFailed", "failed"},
         "Invoke fail! Event listeners: 1 Has callback: True"},
        {"declined", R"({"purchase": "fail"})", 2, {"OnPurchaseFailed", "failed"}, "Purchase failed: gems.2"},
        {"unknown to the store",
         R"({"unknown": ["gems.2"]})",
         2,
         {"OnPurchaseFailed", "failed"},
         "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"},
        {"not for sale",
         R"({"unavailable": ["gems.2"]})",
         2,
         {"OnPurchaseFailed", "failed"},
         "Not purchasing product"},
        {"not in the catalogue",
         "{}",
         9,
         {"OnPurchaseFailed", "failed"},
         "Does not find inapp with key [gems9]"},
        {"throwing",
         R"({"purchase": "throw"})",
         2,
         {"OnPurchaseFailed", "failed"},
         "BuyProductID: FAIL. Exception during purchase. the store refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakePurchaser();
        // Cleared after the old purchaser is gone, so the list holds this case's reports only.
        heard.clear();
        Start(c.store);
        Buy(c.product);
        app.Frames(2);
        EXPECT_EQ(heard, c.want);
        EXPECT_TRUE(app.log().Contains(c.line));
        // Each outcome must end the running purchase, a thrown exception included; otherwise the
        // next Buy would be dropped.
        EXPECT_FALSE(purchaser->IsPurchasing()) << "the next purchase can start";
    }
}

TEST_F(PurchaserFixture, ASecondBuyWhileOneRunsIsDroppedAndABuyBeforeTheStoreIsUpOnlyLogs) {
    // The store never answers a purchase by itself here, and the test does not wait for it to come
    // up, so the first Buy arrives too early.
    Start(R"({"purchase": "never"})", kCatalogue, false);
    Buy(1);
    EXPECT_TRUE(app.log().Contains("BuyProductID FAIL. Not initialized.", Engine::LogType::Error));
    // The early Buy must not count as running, or the real one after the next frame would be
    // dropped.
    EXPECT_FALSE(purchaser->IsPurchasing());
    app.Frames(1);
    Buy(1);
    EXPECT_TRUE(purchaser->IsPurchasing());
    // Dropped without a word to its buyer: "second" must not appear in the list checked below, now
    // or after the first purchase ends.
    purchaser->Buy(InappKey(2, "gems"), [this] { heard.push_back("second"); }, {});
    app.AddContent("Services/StoreSdk.json", "{}");
    // The store answers the first purchase late: its callback runs, the dropped one never does.
    (void)purchaser->ProcessPurchase(*Engine::Services::StoreSdk::Instance().WithId("gems.1"));
    // The list also shows that the early Buy called neither of its callbacks.
    EXPECT_EQ(heard, (std::vector<std::string>{"OnPurchaseComplete", "completed",
                                               "OnPurchaseProcessed:gems.1:gems1"}));
    // Three calls to Buy, but one request to the store: the early one and the dropped one never
    // got that far.
    EXPECT_EQ(
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "StoreSdk", "InitiatePurchase")
            .size(),
        1u);
}

TEST_F(PurchaserFixture, ADeliveryNoPurchaseWaitsForStaysPendingAndGrantsNothing) {
    // Left by an earlier session, delivered at start-up.
    Start(R"({"pending_at_init": ["gems.3"], "purchase": "never"})");
    EXPECT_TRUE(heard.empty());
    // Of another product than the running purchase.
    Buy(1);
    // Called directly, as the store would do it, with a product other than the one being bought.
    const auto answer = purchaser->ProcessPurchase(*Engine::Services::StoreSdk::Instance().WithId("gems.2"));
    // Pending and no signal go together: the delivery is neither confirmed nor granted, and the
    // purchase of "gems.1" is not ended by it.
    EXPECT_EQ(answer, Engine::Services::PurchaseProcessingResult::Pending);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(purchaser->IsPurchasing()) << "the running purchase still waits for its own";
    EXPECT_TRUE(app.log().Contains("a delivery of 'gems.2' that no purchase waits for stays pending"));
    const auto answers =
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "StoreSdk", "PurchaseAnswer");
    // The journal has only the answer given to the store at start-up. The direct call above
    // returned its answer to the test instead.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["product"], "gems.3");
    EXPECT_EQ(answers[0]["result"], "Pending");
}

// Online prices are rounded to two places with ties going to the even digit: 2.125 lies halfway
// and becomes 2.12, and a whole 3 is shown without decimals.
TEST_F(PurchaserFixture, PricesComeFromTheStoreOnlineAndFromTheCatalogueOffline) {
    Start(R"({"prices": {"gems.1": 0.985, "gems.2": 2.125, "gems.3": 3}, "currency": "EUR"})");
    EXPECT_EQ(purchaser->GetPrice(InappKey(1, "gems")), "0.98 EUR");
    EXPECT_EQ(purchaser->GetPrice(InappKey(2, "gems")), "2.12 EUR");
    EXPECT_EQ(purchaser->GetPrice(InappKey(3, "gems")), "3 EUR");
    (void)Engine::Net::Reachability::Set(Engine::Net::Reachability::kNotReachable);
    // Offline the same product shows its catalogue cost of 10 with a dollar sign, not the store's
    // 3 EUR.
    EXPECT_EQ(purchaser->GetPrice(InappKey(3, "gems")), "10 $");
    // A currency without a sign of its own in the table is shown by its code, as EUR is.
    EXPECT_EQ(Purchaser::GetLocalizedCurrencySign("HKD"), "$");
    EXPECT_EQ(Purchaser::GetLocalizedCurrencySign("EUR"), "EUR");
    // 2.375 is halfway too, but here the even digit is above, so it goes up to 2.38 where 2.125
    // went down.
    EXPECT_DOUBLE_EQ(Common::Purchaser::RoundHalfToEven(2.375, 2), 2.38);
}

TEST_F(PurchaserFixture, TheOfferedQueriesReadTheStore) {
    // A receipt for "gems.1" alone makes the difference between the two products in the checks
    // below.
    Start(R"({"receipts": ["gems.1"]})");
    EXPECT_TRUE(purchaser->WasBought(InappKey(1, "gems")));
    EXPECT_FALSE(purchaser->WasBought(InappKey(2, "gems")));
    // Subscription info follows the receipt and not the product type: "gems.1" is a consumable in
    // the catalogue and still has it.
    EXPECT_TRUE(purchaser->SubscribedInfo(InappKey(1, "gems")).has_value());
    EXPECT_FALSE(purchaser->SubscribedInfo(InappKey(2, "gems")).has_value());
    EXPECT_TRUE(app.log().Contains("product - gems.2 not subscribed"));
    purchaser->RestorePurchases();
    // Restoring only logs on this platform, and the line names it, so the expected text holds for
    // a Linux run.
    EXPECT_TRUE(app.log().Contains("RestorePurchases FAIL. Not supported on this platform. Current = Linux"));
}

} // namespace
