// The three currency accounts and their calculator: caps, refusals, signals and error texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "App/Core/Currency/Calculator/Runtime/CurrencyCalculator.h"
#include "App/Core/Currency/External/DiamondCurrencyController.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/External/TicketCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/EventManager.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "HeadlessApp.h"

namespace {

using namespace App::Core::Currency::External;
using Core::Currency::Calculator::Runtime::CalculationErrors;
using Core::Currency::Calculator::Runtime::CurrencyCalculator;

// The cases below work within about a hundred of these two ends, where a plain int64_t sum or
// difference would overflow. Signed overflow is undefined in C++, so the calculator has to detect
// it before it computes.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// Walks one table through both operations and checks the returned amount together with the result
// code, because a refusal or a capped sum still carries a meaningful amount.
TEST(CurrencyCalculatorTest, AddAndSubtractFollowTheirTables) {
    struct Case {
        const char* name;
        bool add;
        // The amount held, the amount to add or spend, and the upper limit. Subtract takes no
        // limit, so the spending rows just carry 0 there.
        int64_t a, b, cap;
        int64_t value;
        CalculationErrors result;
    };
    // A refused operation hands back the held amount unchanged: 5 plus -1 stays 5, and 5 minus 7
    // stays 5. A sum over the limit is cut to it: 5 + 10 = 15 against 12 gives 12. Overflow is
    // decided before the limit, so kMax - 7 plus 100 reports Overflow with kMax, although the
    // limit in that row is 50. A sum that lands exactly on kMax is an ordinary success.
    const Case cases[] = {
        {"capped sum", true, 5, 10, 12, 12, CalculationErrors::BiggerThanMax},
        {"negative holder", true, -3, 2, kMax, -1, CalculationErrors::Success},
        {"negative amount to add", true, 5, -1, kMax, 5, CalculationErrors::ValueBelowZero},
        {"overflow beats the cap", true, kMax - 7, 100, 50, kMax, CalculationErrors::Overflow},
        {"exactly the largest", true, kMax - 7, 7, kMax, kMax, CalculationErrors::Success},
        {"not enough", false, 5, 7, 0, 5, CalculationErrors::CurrencyNotEnough},
        {"negative amount to spend", false, 5, -1, 0, 5, CalculationErrors::ValueBelowZero},
        {"spend all", false, 5, 5, 0, 0, CalculationErrors::Success},
        {"nothing from a debt", false, -1, 0, 0, -1, CalculationErrors::CurrencyNotEnough},
        {"far below zero", false, kMin, 1, 0, kMin, CalculationErrors::CurrencyNotEnough},
        {"largest minus largest", false, kMax, kMax, 0, 0, CalculationErrors::Success},
    };
    const CurrencyCalculator calculator;
    for (const Case& c : cases) {
        const auto r = c.add ? calculator.Add(c.a, c.b, c.cap) : calculator.Subtract(c.a, c.b);
        EXPECT_EQ(r.Value, c.value) << c.name;
        EXPECT_EQ(r.Result, c.result) << c.name;
    }
}

// Serves records from memory, so a test can swap, share or remove them by name without touching
// storage.
class FakeDataManager final : public Common::Data::IDataManager {
public:
    Common::Utils::Result<Common::Data::IData*> GetData(const std::string& name) override {
        // A lookup with find leaves the map as it is, where operator[] would insert a null record
        // under the missing name and turn a failed result into a successful one holding null.
        auto it = records.find(name);
        return it == records.end() ? Common::Utils::Result<Common::Data::IData*>{nullptr, false}
                                   : Common::Utils::Result<Common::Data::IData*>{it->second, true};
    }
    void SaveByExit() override {}
    // Borrowed pointers: the records belong to the fixture, and clearing the map destroys none of
    // them.
    std::map<std::string, Common::Data::IData*> records;
};

// What reached the bus: gold and ticket amounts in order of arrival, and how often the not-enough
// signal was raised. Assigning an empty value resets all three at once.
struct Heard {
    std::vector<int64_t> gold, tickets;
    int notEnough = 0;
};

class CurrencyAccountsTest : public ::testing::Test {
protected:
    // Builds the accounts from a scene, then hands them the fake records and the bus. No account
    // is initialised here, so each test can still change the records before the first Init.
    CurrencyAccountsTest() {
        bus.Init();
        app.LoadScene("Core", R"({"objects":[{"name":"Accounts","components":[
            {"type":"App.Core.Currency.External.GoldCurrencyController"},
            {"type":"App.Core.Currency.External.TicketCurrencyController"},
            {"type":"App.Core.Currency.External.DiamondCurrencyController"}]}]})");
        app.Frames(1);
        Engine::Object* o = app.Find("Accounts");
        gold = o->GetComponent<GoldCurrencyController>();
        tickets = o->GetComponent<TicketCurrencyController>();
        diamonds = o->GetComponent<DiamondCurrencyController>();
        data.records = {{"GoldCurrencyData", &goldData},
                        {"TicketCurrencyData", &ticketData},
                        {"DiamondCurrencyData", &diamondData}};
        // Assigned by hand before any Init, because Init looks the record up and announces its
        // amount.
        gold->m_DataManager = tickets->m_DataManager = diamonds->m_DataManager = &data;
        gold->m_EventManager = tickets->m_EventManager = diamonds->m_EventManager = &bus;
        // The address of heard identifies the subscriber. The amounts are copied into the vectors,
        // so the order and number of signals can be checked and not just the last one.
        bus.Subscribe<OnCurrencyValueChange, int64_t>(&heard, [this](const int64_t& v) { heard.gold.push_back(v); });
        bus.Subscribe<OnTicketCurrencyValueChange, int64_t>(
            &heard, [this](const int64_t& v) { heard.tickets.push_back(v); });
        bus.Subscribe<NotEnoughOpenSignal>(&heard, [this] { ++heard.notEnough; });
    }
    // Puts the three accounts into a known state and then forgets the noise of doing so. The reset
    // has to follow the Init calls, since they announce the starting amounts; done earlier, every
    // later check would see one extra signal. Tests may call it again midway.
    void Start(int64_t goldAmount, int64_t ticketAmount, int64_t diamondAmount) {
        goldData.m_Value = goldAmount;
        ticketData.m_Value = ticketAmount;
        diamondData.m_Value = diamondAmount;
        gold->Init();
        tickets->Init();
        diamonds->Init();
        heard = {};
        app.log().Clear();
    }
    // Keeps the log's order, so a comparison also checks which account reported first.
    std::vector<std::string> Lines(Engine::LogType type) const {
        std::vector<std::string> out;
        for (const auto& m : app.log().Messages()) {
            if (m.type == type) {
                out.push_back(m.message);
            }
        }
        return out;
    }

    // The bus outlives the scene, whose accounts unsubscribe when they are destroyed.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    FakeDataManager data;
    GoldCurrencyData goldData;
    TicketCurrencyData ticketData;
    DiamondCurrencyData diamondData;
    Heard heard;
    GoldCurrencyController* gold = nullptr;
    TicketCurrencyController* tickets = nullptr;
    DiamondCurrencyController* diamonds = nullptr;
};

TEST_F(CurrencyAccountsTest, StartAnnouncesGoldAndTicketsAndClearsTheFreshFlag) {
    // Marks the record as newly created. The amount is set afterwards, so that 1500 is what Init
    // finds.
    goldData.WhenCreateNewData();
    EXPECT_TRUE(goldData.WasCreatedJustNow());
    goldData.m_Value = 1500;
    ticketData.m_Value = 3;
    // Init is called directly and not through Start, which would throw away the announcements
    // checked here.
    gold->Init();
    tickets->Init();
    diamonds->Init();
    EXPECT_FALSE(goldData.WasCreatedJustNow());
    EXPECT_EQ(heard.gold, (std::vector<int64_t>{1500}));
    EXPECT_EQ(heard.tickets, (std::vector<int64_t>{3}));
    EXPECT_EQ(heard.notEnough, 0);
    EXPECT_EQ(gold->GetCurrencyKey(), "Gold");
    EXPECT_EQ(tickets->GetCurrencyKey(), "Ticket");
    EXPECT_EQ(diamonds->GetCurrencyKey(), "Diamond");
}

TEST_F(CurrencyAccountsTest, AddingSaturatesAtTheLargestAmountWithTheErrorText) {
    // Seven below the largest amount, so adding 100 would pass it by 93. The accounts keep kMax
    // and still answer true: saturation counts as an accepted addition, with an error line beside
    // it.
    Start(kMax - 7, kMax - 7, kMax - 7);
    EXPECT_TRUE(gold->Add(100));
    EXPECT_TRUE(tickets->Add(100));
    EXPECT_TRUE(diamonds->Add(100));
    EXPECT_EQ(gold->GetValue(), kMax);
    EXPECT_EQ(tickets->GetValue(), kMax);
    EXPECT_EQ(diamonds->GetValue(), kMax);
    EXPECT_EQ(heard.gold, (std::vector<int64_t>{kMax}));
    EXPECT_EQ(heard.tickets, (std::vector<int64_t>{kMax}));
    // The gold account logs under the name SoftCurrencyController. The lines stand in the order of
    // the three Add calls.
    EXPECT_EQ(Lines(Engine::LogType::Error),
              (std::vector<std::string>{"[SoftCurrencyController] Overflow with add operation",
                                        "[TicketCurrencyController] Overflow with add operation",
                                        "[DiamondCurrencyController] Overflow with add operation"}));
}

TEST_F(CurrencyAccountsTest, NegativeAmountsAreRefusedSilently) {
    Start(10, 10, 10);
    EXPECT_FALSE(gold->Add(-1));
    EXPECT_FALSE(tickets->Add(-1));
    EXPECT_FALSE(diamonds->Add(-1));
    EXPECT_FALSE(gold->Spend(-1));
    EXPECT_FALSE(tickets->Spend(-1));
    EXPECT_EQ(gold->GetValue(), 10);
    EXPECT_EQ(tickets->GetValue(), 10);
    EXPECT_EQ(diamonds->GetValue(), 10);
    EXPECT_TRUE(heard.gold.empty());
    EXPECT_TRUE(heard.tickets.empty());
    // No line of any kind, in contrast to the overflow, which is logged as an error.
    EXPECT_TRUE(app.log().Messages().empty());
}

TEST_F(CurrencyAccountsTest, SpendingNeverGoesBelowZero) {
    Start(5, 5, 5);
    EXPECT_FALSE(gold->Spend(6));
    EXPECT_FALSE(tickets->Spend(6));
    EXPECT_FALSE(diamonds->Spend(6));
    EXPECT_TRUE(heard.gold.empty());
    EXPECT_TRUE(heard.tickets.empty());
    // Three refusals raise this signal once in total, so it isn't a signal of each account.
    EXPECT_EQ(heard.notEnough, 1);
    EXPECT_TRUE(gold->Spend(5));
    EXPECT_TRUE(tickets->Spend(5));
    EXPECT_TRUE(diamonds->Spend(5));
    EXPECT_EQ(gold->GetValue(), 0);
    // A successful spending announces the amount left, not the amount spent; the refused attempts
    // before it added nothing.
    EXPECT_EQ(heard.gold, (std::vector<int64_t>{0}));
    EXPECT_EQ(heard.tickets, (std::vector<int64_t>{0}));
    // Spending nothing from nothing succeeds and is announced; adding nothing too.
    EXPECT_TRUE(gold->Spend(0));
    EXPECT_TRUE(gold->Add(0));
    // One entry each for Spend(5), Spend(0) and Add(0): an accepted operation is announced even
    // when the amount stays the same.
    EXPECT_EQ(heard.gold, (std::vector<int64_t>{0, 0, 0}));
}

TEST_F(CurrencyAccountsTest, ADebtRefusesEverySpendingAndTheEnoughTestsAgree) {
    Start(-4, -4, -4);
    // Spending nothing fails as well, since the amount held is below zero. The same call succeeds
    // on an account that holds exactly 0.
    EXPECT_FALSE(gold->Spend(0));
    EXPECT_FALSE(tickets->Spend(0));
    EXPECT_FALSE(diamonds->Spend(0));
    EXPECT_EQ(heard.notEnough, 1);
    // Starting again also empties the log and the signal counts, so the refusals of the debt don't
    // enter the count of log lines below.
    Start(7, 7, 7);
    // With 7 held, the answer is yes for 0, 6 and 7 and no for -1, 8 and kMax. The gold answer
    // serves as the reference, and the tickets, the diamonds and a real spending must agree with
    // it.
    for (int64_t amount : {int64_t{-1}, int64_t{0}, int64_t{6}, int64_t{7}, int64_t{8}, kMax}) {
        const bool enough = gold->IsEnoughGold(amount);
        EXPECT_EQ(tickets->IsEnoughTickets(amount), enough) << amount;
        EXPECT_EQ(diamonds->IsEnoughDiamonds(amount), enough) << amount;
        EXPECT_EQ(gold->GetValue(), 7);
        EXPECT_EQ(gold->Spend(amount), enough) << amount;
        // Refills the account through its record, because a successful spending lowers it: after
        // spending 6 only 1 would be left, and the next amount would be judged against that.
        goldData.m_Value = 7;
    }
    // The three refusals are -1, 8 and kMax. Diamonds are only asked about in the loop, never
    // spent, so the question itself writes the line.
    EXPECT_EQ(Lines(Engine::LogType::Log).size(), 3u) << "one 'not enough Diamonds.' line per refusal";
    EXPECT_EQ(Lines(Engine::LogType::Log).front(), "[DiamondCurrencyController] not enough Diamonds.");
}

TEST_F(CurrencyAccountsTest, ALocationChangeEmptiesTheGoldWithoutASignal) {
    Start(900, 4, 2);
    bus.TriggerEvent<Core::Locations::Signals::OnLocationChange, int32_t>(2);
    // Only the gold is tied to the location; the four tickets stay.
    EXPECT_EQ(gold->GetValue(), 0);
    EXPECT_EQ(tickets->GetValue(), 4);
    EXPECT_TRUE(heard.gold.empty());
    // The stored amount was already 0 but nobody had been told. Listeners learn of it when the
    // account is asked to announce.
    gold->AnnounceValue();
    EXPECT_EQ(heard.gold, (std::vector<int64_t>{0}));
}

TEST_F(CurrencyAccountsTest, AMissingRecordIsLoggedAndTheAccountStaysOff) {
    data.records.clear();
    // A record of another class under the name counts as missing too.
    data.records["TicketCurrencyData"] = &goldData;
    gold->Init();
    tickets->Init();
    diamonds->Init();
    EXPECT_EQ(Lines(Engine::LogType::Error),
              (std::vector<std::string>{
                  "[SoftCurrencyController] unexpected error: m_SoftCurrencyData is not exist",
                  "[TicketCurrencyController] unexpected error: m_TicketCurrencyData is not exist",
                  "[DiamondCurrencyController] unexpected error: m_DiamondCurrencyData is not exist"}));
    EXPECT_TRUE(heard.gold.empty());
    EXPECT_FALSE(gold->Add(5));
    // Refused although spending nothing succeeds on an existing empty account: without a record
    // there is no account to work on, and the value reads as 0.
    EXPECT_FALSE(tickets->Spend(0));
    EXPECT_EQ(gold->GetValue(), 0);
}

} // namespace
