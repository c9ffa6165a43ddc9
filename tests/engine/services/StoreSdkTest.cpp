// The store stand-in: its start-up answers, the product records its settings describe, how a purchase
// ends (the confirmation window's Buy and Cancel among them), deliveries left from an earlier session,
// and the journal of the game's answer to each delivery.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "ServicesJournal.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/StoreSdk.h"
#include "engine/ui/Button.h"

namespace {

using Engine::Services::PurchaseProcessingResult;
using Engine::Services::StoreProduct;
using Engine::Services::StoreSdk;

// Writes each callback down as one text, so a test compares which calls came, with what and in
// which order in a single check.
struct Listener final : Engine::Services::IStoreListener {
    std::vector<std::string> heard;
    // Returned for each delivery; a test has to set it before the frame in which the delivery
    // comes.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void OnInitialized() override { heard.push_back("initialized"); }
    void OnInitializeFailed(const std::string& reason) override { heard.push_back("failed:" + reason); }
    // The longer prefix tells this overload from the one without a message, which is how the
    // fail_message case knows which was called.
    void OnInitializeFailed(const std::string& reason, const std::string&) override {
        heard.push_back("failed+message:" + reason);
    }
    void OnPurchaseFailed(const StoreProduct& p, const std::string& reason) override {
        heard.push_back("purchaseFailed:" + p.id + ":" + reason);
    }
    PurchaseProcessingResult ProcessPurchase(const StoreProduct& p) override {
        heard.push_back("process:" + p.id);
        return answer;
    }
};

struct StoreSdkFixture : ::testing::Test {
    Testing::HeadlessApp app;
    Listener listener;

    StoreSdkFixture() { app.LoadScene("Test", R"({"name": "Test", "objects": []})"); }
    // The store is reached through a shared instance that outlives the fixture, so the pointer to
    // this member has to be taken back before the listener is destroyed.
    ~StoreSdkFixture() override { StoreSdk::Instance().RemoveListener(&listener); }
    void Start(const std::string& settings) {
        // The settings go in before Reset and Initialize, so that start-up already sees them.
        // Reset clears what an earlier round left in the shared instance, which lets a test call
        // Start repeatedly.
        app.AddContent("Services/StoreSdk.json", settings);
        StoreSdk::Instance().Reset();
        StoreSdk::Instance().Initialize({{"gems.1"}, {"gems.2"}, {"gems.3"}}, &listener);
        // The start-up answer arrives in this frame, so when Start returns the listener has
        // already heard it.
        app.Frames(1);
    }
};

TEST_F(StoreSdkFixture, StartUpAnswersAsTheInitSettingSays) {
    struct Case {
        const char* init;
        std::vector<std::string> want;
    };
    for (const Case& c :
         {Case{"ok", {"initialized"}}, Case{"fail", {"failed:PurchasingUnavailable"}},
          Case{"fail_message", {"failed+message:PurchasingUnavailable"}}, Case{"never", {}}}) {
        SCOPED_TRACE(c.init);
        // Cleared before Start, because the answer being tested is heard inside it.
        listener.heard.clear();
        Start(std::string(R"({"init": ")") + c.init + "\"}");
        EXPECT_EQ(listener.heard, c.want);
        EXPECT_EQ(StoreSdk::Instance().IsInitialized(), std::string(c.init) == "ok");
    }
}

TEST_F(StoreSdkFixture, ProductRecordsFollowTheSettings) {
    // Each setting is tried on a product of its own, and gems.3 has no price so that it also shows
    // the default one.
    Start(R"({"unknown": ["gems.2"], "unavailable": ["gems.3"], "receipts": ["gems.1"],
              "prices": {"gems.1": 4.5}, "currency": "EUR"})");
    const auto one = StoreSdk::Instance().WithId("gems.1");
    ASSERT_TRUE(one.has_value());
    EXPECT_TRUE(one->availableToPurchase);
    EXPECT_TRUE(one->hasReceipt);
    EXPECT_DOUBLE_EQ(one->localizedPrice, 4.5);
    EXPECT_EQ(one->isoCurrencyCode, "EUR");
    EXPECT_FALSE(StoreSdk::Instance().WithId("gems.2").has_value()) << "unknown to the store";
    ASSERT_TRUE(StoreSdk::Instance().WithId("gems.3").has_value());
    // An unavailable product still has a record and a price, unlike an unknown one, for which
    // WithId returns nothing.
    EXPECT_FALSE(StoreSdk::Instance().WithId("gems.3")->availableToPurchase);
    EXPECT_DOUBLE_EQ(StoreSdk::Instance().WithId("gems.3")->localizedPrice, 0.99) << "no price set";
    EXPECT_FALSE(StoreSdk::Instance().WithId("not.configured").has_value());
}

TEST_F(StoreSdkFixture, APurchaseEndsAsThePurchaseSettingSays) {
    struct Case {
        const char* purchase;
        std::vector<std::string> want;
    };
    for (const Case& c :
         {Case{"success", {"process:gems.1"}}, Case{"cancel", {"purchaseFailed:gems.1:UserCancelled"}},
          Case{"fail", {"purchaseFailed:gems.1:PaymentDeclined"}}, Case{"never", {}}}) {
        SCOPED_TRACE(c.purchase);
        Start(std::string(R"({"purchase": ")") + c.purchase + "\"}");
        // Drops the "initialized" that Start brought in, leaving only what the purchase causes.
        listener.heard.clear();
        StoreSdk::Instance().InitiatePurchase("gems.1");
        EXPECT_TRUE(listener.heard.empty()) << "never inside the call";
        app.Frames(2);
        EXPECT_EQ(listener.heard, c.want);
    }
    Start(R"({"purchase": "throw"})");
    // This ending leaves InitiatePurchase itself as an exception, where the others reach the
    // listener in a later frame.
    EXPECT_THROW(StoreSdk::Instance().InitiatePurchase("gems.1"), std::runtime_error);
}

TEST_F(StoreSdkFixture, TheConfirmationWindowBuysOrCancels) {
    for (const bool buy : {true, false}) {
        SCOPED_TRACE(buy ? "Buy" : "Cancel");
        Start(R"({"purchase": "confirm", "prices": {"gems.2": 5}})");
        listener.heard.clear();
        StoreSdk::Instance().InitiatePurchase("gems.2");
        // Looked up without a frame in between: the window is up as soon as InitiatePurchase
        // returns.
        auto* window = Engine::FindObjectByPath(StoreSdk::kConfirmPath);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->activeInHierarchy());
        app.Frames(3);
        EXPECT_TRUE(listener.heard.empty()) << "the store waits for the player";
        auto* button =
            Engine::FindObjectByPath(std::string(StoreSdk::kConfirmPath) + (buy ? "/Buy" : "/Cancel"));
        ASSERT_NE(button, nullptr);
        button->GetComponent<Engine::UI::Button>()->Press();
        // The press hides the window at once, but the listener hears the result only in the frame
        // after.
        EXPECT_FALSE(window->activeInHierarchy());
        app.Frames(1);
        EXPECT_EQ(listener.heard,
                  std::vector<std::string>{buy ? "process:gems.2" : "purchaseFailed:gems.2:UserCancelled"});
    }
}

TEST_F(StoreSdkFixture, PendingPurchasesAreDeliveredAfterStartUpAndEachAnswerIsJournalled) {
    // Set before Start, because the left-over purchase is delivered in the start-up frame, right
    // after "initialized".
    listener.answer = PurchaseProcessingResult::Pending;
    Start(R"({"pending_at_init": ["gems.3"]})");
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"initialized", "process:gems.3"}));
    // Changed between the two deliveries, so the journal must show the answer given to each and
    // not one value for both.
    listener.answer = PurchaseProcessingResult::Complete;
    // The settings name no purchase ending here, and the purchase then succeeds.
    StoreSdk::Instance().InitiatePurchase("gems.1");
    app.Frames(1);
    const auto answers =
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "StoreSdk", "PurchaseAnswer");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["product"], "gems.3");
    EXPECT_EQ(answers[0]["result"], "Pending");
    EXPECT_EQ(answers[1]["product"], "gems.1");
    EXPECT_EQ(answers[1]["result"], "Complete");
}

} // namespace
