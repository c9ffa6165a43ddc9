// The offer system on recording offer controllers: the rule grammar, the offers asset as a player's disk
// can hold it, the trigger set, the evaluation order with its nested re-evaluation, and the presentation
// of the queued windows.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "App/Meta/Offers/OfferSystemController.h"
#include "App/Meta/Offers/OffersData.h"
#include "App/Meta/Offers/WindowPresentationController.h"
#include "Common/Balance/BalanceJsonReader.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "HeadlessApp.h"
#include "HostileInput.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/Files.h"
#include "engine/core/World.h"
#include "libs/windows/Runtime/IWindowsManager.h"

namespace OfferSystemTests {

using Common::OrvanLiveOps::Offers::OfferDto;
using Common::OrvanLiveOps::Offers::OperandDto;
using Meta::Offers::ITriggerController;
using Meta::Offers::OfferSystemController;

// An offer controller that records what the offer system asks of it; `onActivate` runs inside Activate.
class RecordingOffer final : public Engine::Component, public Meta::Offers::IOfferController {
public:
    // The status codes are 1 active, 2 denied, 3 wasted and 4 bought. 0 is none of them, an offer
    // the system may still decide on.
    [[nodiscard]] bool IsActive() const override { return status == 1; }
    [[nodiscard]] bool IsDenied() const override { return status == 2; }
    [[nodiscard]] bool IsBought() const override { return status == 4; }
    [[nodiscard]] bool IsWasted() const override { return status == 3; }
    [[nodiscard]] std::string Key() const override { return key; }
    // Writes one line before the callback and one after it, so nested evaluations show up in the
    // journal as pairs inside pairs. The status is left as it was, so the system may activate the
    // same offer again at the next evaluation.
    void Activate(bool, const OfferDto& offerDto, ITriggerController* triggerController) override {
        journal->push_back(key + " activate");
        // Cost and trigger controller are stored before the callback runs, so a nested call has
        // already seen them.
        cost = offerDto.Cost();
        triggers = triggerController;
        if (onActivate) {
            onActivate(*triggerController);
        }
        journal->push_back(key + " activated");
    }
    // Only recorded: the status does not change, so a later evaluation judges the offer afresh.
    void Deactivate() override { journal->push_back(key + " deactivate"); }
    void Deny() override { journal->push_back(key + " deny"); }

    std::string key;
    int32_t status = 0;
    // -1 means never activated. It differs from 0, which is the cost of an offer whose number
    // could not be read.
    int32_t cost = -1;
    ITriggerController* triggers = nullptr;
    std::function<void(ITriggerController&)> onActivate;
    // Not owned, and shared by a test's controllers so that their calls form one sequence. It must
    // be set before the offer is used, since the calls do not check it.
    std::vector<std::string>* journal = nullptr;
};

// A data manager with the offers' trigger list, or with nothing, or with a record of another type.
class Records final : public Common::Data::IDataManager {
public:
    // The second value says whether the lookup succeeded: it needs both a record and the one known
    // name. The record's type is not checked here, which is how a wrong one can get through.
    Common::Utils::Result<Common::Data::IData*> GetData(const std::string& name) override {
        return {record, record && name == "OffersData"};
    }
    void SaveByExit() override {}

    Common::Data::IData* record = nullptr;
};

// Carries the right name but has nothing to do with OffersData, so the lookup succeeds and the
// caller has to find out that the type is wrong.
class Stranger final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "OffersData"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}
};

// A rule `levels` deep: "and" nodes down to a leaf "a".
std::string Nested(int levels) {
    std::string rule = R"({"key":"a"})";
    // Counts from 1 because the leaf is itself a level: Nested(1) is the bare leaf and Nested(3)
    // is two "and" nodes around it.
    for (int i = 1; i < levels; ++i) {
        rule = R"({"key":"and","operands":[)" + rule + "]}";
    }
    return rule;
}

// Builds one entry of the offers asset. The rule is inserted as raw JSON, and an empty one leaves
// "triggers" out altogether, which makes an offer without conditions.
std::string Offer(const std::string& id, int cost, const std::string& rule = "") {
    std::string offer = R"({"id":")" + id + R"(","cost":)" + std::to_string(cost);
    if (!rule.empty()) {
        offer += R"(,"triggers":)" + rule;
    }
    return offer + "}";
}

// Joins entries as raw text, so a test can put a malformed one, such as an offer without an id,
// among good ones.
std::string Offers(const std::vector<std::string>& offers) {
    std::string text = R"({"offers":[)";
    for (size_t i = 0; i < offers.size(); ++i) {
        text += (i ? "," : "") + offers[i];
    }
    return text + "]}";
}

// Holds what the offer system depends on, and the objects a test has made. A default start has an
// empty trigger list as its saved record.
class OfferSystemTest : public ::testing::Test {
protected:
    OfferSystemTest() {
        context = Tessel::ApplicationContext::Create(std::set<std::string>{"Common.Configurators"});
        context->InitContext({});
        bus.Init();
        records.record = &data;
    }
    ~OfferSystemTest() override {
        // The objects go first, while the bus, the records and the journal they point to still
        // exist. A test that destroys one of them itself has to take it off the list.
        for (auto* object : made) {
            Engine::DestroyImmediate(object);
        }
        Tessel::ApplicationContext::ResetCurrent();
        context.reset();
    }

    // Creates an offer on an object of its own and fills it in by hand. Two calls with the same
    // key give two separate controllers, which the duplicate test relies on.
    RecordingOffer* Controller(const std::string& key, int32_t status = 0) {
        Engine::Object* object = Engine::Object::Create("Offer " + key);
        made.push_back(object);
        auto* offer = object->AddComponent<RecordingOffer>();
        offer->key = key;
        offer->status = status;
        offer->journal = &journal;
        return offer;
    }
    // The offer system over `controllers` with `text` as the offers asset, started as the meta scene does.
    OfferSystemController* Start(const std::vector<RecordingOffer*>& controllers, const std::string& text) {
        app.AddContent("Balance/offersExample.json", text);
        return StartWithContent(controllers);
    }
    // Starts a new system on whatever the offers file now holds. Earlier systems of the same test
    // are not removed; they stay in `made` until the fixture is destroyed.
    OfferSystemController* StartWithContent(const std::vector<RecordingOffer*>& controllers) {
        auto* loader = context->GetBean<ResourceManager::AssetLoader>();
        // Each start reads the file anew.
        loader->UnloadResourceImmediate(ResourceManager::Runtime::StringKeyEvaluator("offersExample"));
        Engine::Object* object = Engine::Object::Create("OfferSystemController");
        made.push_back(object);
        auto* system = object->AddComponent<OfferSystemController>();
        // The dependencies are assigned after AddComponent and before PreInit.
        system->m_AssetLoader = loader;
        system->m_BalanceReader = &reader;
        system->m_EventManager = &bus;
        system->m_DataManager = &records;
        for (auto* controller : controllers) {
            system->m_OfferControllers.emplace_back(controller);
        }
        // Both steps are expected to succeed even when the offers are missing or unreadable. A
        // feature that turns itself off is seen only through IsOn, which the tests check.
        EXPECT_TRUE(system->PreInit().IsSuccess);
        // The frames between the two steps give the asset time to load before Initing uses it.
        app.Frames(2);
        EXPECT_TRUE(system->Initing().IsSuccess);
        return system;
    }

    Testing::HeadlessApp app;
    std::shared_ptr<Tessel::ApplicationContext> context;
    TemplateEvents::EventManager bus;
    Common::Balance::BalanceJsonReader reader;
    Meta::Offers::OffersData data;
    Records records;
    std::vector<Engine::Object*> made;
    std::vector<std::string> journal;
};

// Checks a rule's result and also which leaves were evaluated, since each evaluated leaf logs its
// key with True or False.
TEST_F(OfferSystemTest, RulesFollowTheGrammarAndLogEveryLeafTheyEvaluate) {
    struct Case {
        const char* what;
        std::string rule;
        std::set<std::string> triggers;
        bool holds;
        std::vector<std::string> lines; // in order
    };
    const std::string example =
        R"({"key":"and","operands":[{"key":"noads_bought"},{"key":"not","operands":[{"key":"noads_plus_bought"}]}]})";
    // Having operands at all, even an empty list, makes a node an operator. So "a" with an empty
    // list is false although "a" is in the set, and no leaf is logged. An operator without
    // operands is false, even "not".
    const std::vector<Case> cases = {
        {"a leaf in the set", R"({"key":"noads_bought"})", {"noads_bought"}, true, {"noads_bought True"}},
        {"a leaf not in the set", R"({"key":"noads_bought"})", {}, false, {"noads_bought False"}},
        {"keys are case-sensitive", R"({"key":"A"})", {"a"}, false, {"A False"}},
        {"and, not: the first holds",
         example,
         {"noads_bought"},
         true,
         {"noads_bought True", "noads_plus_bought False"}},
        {"and, not: both bought",
         example,
         {"noads_bought", "noads_plus_bought"},
         false,
         {"noads_bought True", "noads_plus_bought True"}},
        {"or with the second",
         R"({"key":"or","operands":[{"key":"a"},{"key":"b"}]})",
         {"b"},
         true,
         {"a False", "b True"}},
        {"and evaluates every operand",
         R"({"key":"and","operands":[{"key":"a"},{"key":"b"}]})",
         {},
         false,
         {"a False", "b False"}},
        {"not takes its first operand",
         R"({"key":"not","operands":[{"key":"a"},{"key":"b"}]})",
         {"b"},
         true,
         {"u have more than 1 operators for [not]. I've ignored others", "a False"}},
        {"operands make no leaf", R"({"key":"a","operands":[]})", {"a"}, false, {}},
        {"an unknown key with operands", R"({"key":"xor","operands":[{"key":"a"}]})", {"a"}, false, {}},
        {"and without operands",
         R"({"key":"and","operands":[]})",
         {},
         false,
         {"u have no operators for [and]. It is false"}},
        {"or without operands",
         R"({"key":"or","operands":[]})",
         {"a"},
         false,
         {"u have no operators for [or]. It is false"}},
        {"not without operands",
         R"({"key":"not","operands":[]})",
         {},
         false,
         {"u have no operators for [not]. It is false"}},
        {"100 levels", Nested(100), {"a"}, true, {"a True"}},
        {"101 levels", Nested(101), {"a"}, false, {"Use simpler rules in json"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule goes through the real reader, so the table tests the JSON form and not only the
        // evaluation.
        auto rule = reader.Deserialize<OperandDto>(c.rule);
        ASSERT_TRUE(rule.IsExist());
        app.log().Clear();
        EXPECT_EQ(OfferSystemController::CheckOperands(rule.Object(), c.triggers, 0), c.holds);
        long at = 0;
        for (const auto& line : c.lines) {
            // The search resumes at the previous match and so checks the order. It does not step
            // past that match, which is enough as long as no case lists the same line twice.
            at = app.log().Find(line, static_cast<size_t>(at));
            ASSERT_GE(at, 0) << line;
        }
        // Catches leaves that should not have been looked at, such as the second operand of "not".
        // The operators' own messages say "false" in small letters and are not counted.
        EXPECT_EQ(app.log().Count("True") + app.log().Count("False"),
                  static_cast<size_t>(std::count_if(
                      c.lines.begin(), c.lines.end(),
                      [](const std::string& l) { return l.ends_with(" True") || l.ends_with(" False"); })))
            << "no other leaf is evaluated";
    }
}

TEST_F(OfferSystemTest, TheStartActivatesAllowedOffersDeactivatesTheOthersAndLeavesFinishedOnesAlone) {
    // The same trigger is saved twice on purpose; the controller turns the list into a set.
    data.m_Triggers = {"noads_bought", "noads_bought"};
    auto* free = Controller("free");
    auto* gated = Controller("gated");
    auto* closed = Controller("closed");
    auto* denied = Controller("denied", 2);
    auto* bought = Controller("bought", 4);
    auto* system =
        Start({free, gated, closed, denied, bought},
              Offers({Offer("free", 1), Offer("gated", 2, R"({"key":"noads_bought"})"),
                      Offer("closed", 3, R"({"key":"never"})"), Offer("denied", 4), Offer("bought", 5)}));
    ASSERT_TRUE(system->IsOn());
    // A rule that holds, or no rule, leads to Activate, and a rule that fails to Deactivate. The
    // denied and the bought offer have no rule and would be allowed, yet neither is called.
    EXPECT_EQ(journal, (std::vector<std::string>{"free activate", "free activated", "gated activate",
                                                 "gated activated", "closed deactivate"}));
    EXPECT_EQ(gated->cost, 2);
    // An offer receives the system's own trigger controller, so a trigger added from inside
    // Activate reaches the same set.
    EXPECT_EQ(gated->triggers, system->GetTriggerController());
    EXPECT_EQ(system->GetTriggerController()->Triggers(), (std::set<std::string>{"noads_bought"}))
        << "the saved list's duplicates collapse";
}

TEST_F(OfferSystemTest, DuplicateIdsKeepTheFirstOfferAndDuplicateKeysAreAllEvaluated) {
    auto* first = Controller("noads");
    auto* second = Controller("noads");
    auto* orphan = Controller("orphan");
    // Four entries: two with the same id, one without an id, and one that no controller answers
    // to. The faulty entries are logged and skipped, and the system still comes on.
    auto* system = Start({first, second, orphan},
                         Offers({Offer("noads", 7), Offer("noads", 9), R"({"cost":3})", Offer("other", 1)}));
    ASSERT_TRUE(system->IsOn());
    EXPECT_TRUE(app.log().Contains("u already add offer with key=noads. I've ignored it. Check ur config",
                                   Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("an offer without \"id\" can't be mapped", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("I've already added controller with key=noads. I've ignored it, check ur "
                                   "controllers",
                                   Engine::LogType::Error));
    // 7 is the cost of the first "noads" entry; 9 would mean that the later one had replaced it.
    EXPECT_EQ(first->cost, 7);
    EXPECT_EQ(second->cost, 7) << "the duplicate controller is evaluated too, on the first offer";
    const std::string unmapped =
        "offer with key orphan has not mapped by controller. I've skipped it but it's serious problem!";
    // The system evaluates the offers once at the start, hence one message here and a second after
    // the explicit update.
    EXPECT_EQ(app.log().Count(unmapped), 1u);
    system->UpdateOffers();
    EXPECT_EQ(app.log().Count(unmapped), 2u) << "logged at every evaluation";
    // Still null, so the controller without an offer was never activated.
    EXPECT_EQ(orphan->triggers, nullptr);
}

TEST_F(OfferSystemTest, WithoutItsSaveOrWithAnUnreadableAssetTheSystemStaysOff) {
    auto* offer = Controller("noads");
    Stranger stranger;
    // The casts give the braced list one element type. With null the lookup fails, with the
    // stranger it succeeds but yields the wrong type; both must end in the same error.
    for (Common::Data::IData* record :
         {static_cast<Common::Data::IData*>(nullptr), static_cast<Common::Data::IData*>(&stranger)}) {
        records.record = record;
        app.log().Clear();
        EXPECT_FALSE(Start({offer}, Offers({Offer("noads", 1)}))->IsOn());
        EXPECT_TRUE(app.log().Contains("[OfferSystemController] Offers data not found. So feature is off",
                                       Engine::LogType::Error));
    }
    // Puts the good record back, so that the failures below can only come from the asset.
    records.record = &data;
    struct Case {
        std::string what;
        std::string text;
    };
    // The deep rule differs from the 101-level one above: there a rule was merely false, while
    // here the whole file is refused and the feature stays off.
    std::vector<Case> cases = {
        {"no offers array", R"({"other":[]})"},
        {"nested beyond the readers' limit", Offers({Offer("noads", 1, Nested(1001))})},
        {"offers is no array", R"({"offers":{"id":"noads"}})"}};
    const std::string valid = Offers({Offer("noads", 1, R"({"key":"not","operands":[{"key":"a"}]})")});
    // The uncut text is a valid file, so what fails in these cases is due to the cut alone.
    for (const auto& t : Testing::Hostile::Truncations(valid, 7)) {
        cases.push_back({"cut: " + t.name, t.bytes});
    }
    for (const auto& t : Testing::Hostile::Garbage()) {
        cases.push_back({"garbage: " + t.name, t.bytes});
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Log and journal are cleared for each case, or a message from an earlier one could
        // satisfy the checks.
        app.log().Clear();
        journal.clear();
        EXPECT_FALSE(Start({offer}, c.text)->IsOn());
        // The offer has status 0 and would be called in any evaluation, so an empty journal means
        // that none took place.
        EXPECT_TRUE(journal.empty()) << "no controller is activated or deactivated";
        EXPECT_TRUE(app.log().Contains("", Engine::LogType::Error)) << "the refusal is logged";
    }
}

// Puts things that are not ordinary files where the offers are read from. Opening a FIFO for
// reading blocks until somebody writes to it, so a loader that just opened the path would hang
// here instead of failing.
TEST_F(OfferSystemTest, AnOffersFileThatIsNoPlainFileIsNotLoaded) {
    auto* offer = Controller("noads");
    const std::string path = app.overlayDir() + "/Balance/offersExample.json";
    const std::string fifo = app.overlayDir() + "/Balance/fifo";
    // The write makes sure the Balance folder exists, since mkfifo creates no parent folders.
    ASSERT_TRUE(Engine::Files::WriteAtomic(app.overlayDir() + "/Balance/.keep", ""));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::function<bool()> make;
        // A name that leads nowhere leaves the shipped file in force.
        bool shippedRead;
    };
    // The link loop points at itself, so it resolves to no file at all and counts as absent. The
    // other three do lead to something, and that something is refused.
    const std::vector<Case> cases = {
        {"a FIFO", [&] { return ::mkfifo(path.c_str(), 0600) == 0; }, false},
        {"a link to a FIFO", [&] { return ::symlink(fifo.c_str(), path.c_str()) == 0; }, false},
        {"a folder", [&] { return ::mkdir(path.c_str(), 0700) == 0; }, false},
        {"a link loop", [&] { return ::symlink(path.c_str(), path.c_str()) == 0; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(path.c_str());
        ::rmdir(path.c_str());
        // The two calls before this clear the path: unlink removes a FIFO or a link, rmdir a
        // folder. Whichever does not fit fails harmlessly, and on the first case both do.
        ASSERT_TRUE(c.make());
        app.log().Clear();
        journal.clear();
        // StartWithContent is used instead of Start, because writing a text would replace the
        // thing under test.
        EXPECT_EQ(StartWithContent({offer})->IsOn(), c.shippedRead);
        if (c.shippedRead) {
            // The shipped file contains an offer "noads" that is allowed with an empty trigger
            // list.
            EXPECT_EQ(journal.front(), "noads activate");
        } else {
            EXPECT_TRUE(
                app.log().Contains("[OfferSystemController] Offers json not loaded", Engine::LogType::Error));
            EXPECT_TRUE(journal.empty());
        }
    }
    ::unlink(path.c_str());
    ::rmdir(path.c_str());
}

// Two outcomes are accepted for a number out of range: the file is refused and nothing is called,
// or the offer is kept with cost 0.
TEST_F(OfferSystemTest, NumbersAtTheirLimitsKeepTheOfferReadableOrRefuseTheFile) {
    auto* offer = Controller("noads");
    for (const std::string& number : Testing::Hostile::OutOfRangeNumbers()) {
        SCOPED_TRACE(number);
        journal.clear();
        // Back to -1, so that a cost of 0 can only come from an activation in this round.
        offer->cost = -1;
        auto* system = Start({offer}, R"({"offers":[{"id":"noads","cost":)" + number + "}]}");
        if (system->IsOn()) {
            EXPECT_EQ(offer->cost, 0) << "an unreadable number keeps the default";
        } else {
            EXPECT_TRUE(journal.empty());
        }
    }
    journal.clear();
    // Both limits of a 32-bit signed integer still fit, so here the file must load and the cost
    // must arrive unchanged.
    ASSERT_TRUE(
        Start({offer}, R"({"offers":[{"id":"noads","cost":2147483647,"discount":-2147483648}]})")->IsOn());
    EXPECT_EQ(offer->cost, 2147483647);
}

TEST_F(OfferSystemTest, ATriggerIsSavedAndSignalledOnceAndTheOffersAreReevaluatedInsideAddTrigger) {
    int signals = 0;
    int listener = 0;
    // The address of `listener` serves only to identify this subscriber; its value is not used.
    bus.Subscribe<Meta::Offers::UpdateOffersSignal>(TemplateEvents::Listener(&listener), [&] { ++signals; });
    auto* buyer = Controller("buyer");
    auto* follower = Controller("follower");
    // The follower depends on a trigger that the buyer adds later, so it starts out deactivated.
    auto* system = Start({buyer, follower},
                         Offers({Offer("buyer", 1), Offer("follower", 2, R"({"key":"buyer_bought"})")}));
    ASSERT_TRUE(system->IsOn());
    EXPECT_EQ(journal,
              (std::vector<std::string>{"buyer activate", "buyer activated", "follower deactivate"}));
    ITriggerController& triggers = *system->GetTriggerController();

    // Another offer's buy re-evaluates every offer; the buyer adds its own trigger inside Activate, which
    // re-evaluates them all again before the buyer's Activate goes on.
    buyer->onActivate = [](ITriggerController& t) { t.AddTrigger("buyer_bought"); };
    journal.clear();
    triggers.AddTrigger("other_bought");
    // The second "buyer activate" comes from the nested evaluation, which runs to its end with the
    // follower before the outer "buyer activated" appears. The outer evaluation then goes on to
    // the follower, which is why that one is activated twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"buyer activate", "buyer activate", "buyer activated",
                                                 "follower activate", "follower activated", "buyer activated",
                                                 "follower activate", "follower activated"}));
    // One signal for each new trigger, "other_bought" and "buyer_bought"; the repeated add inside
    // the nested run sends none.
    EXPECT_EQ(signals, 2);
    EXPECT_EQ(data.m_Triggers, (std::vector<std::string>{"other_bought", "buyer_bought"}));

    journal.clear();
    // The callback has to go before the removal below, or the buyer would add its trigger again
    // during the re-evaluation and undo it.
    buyer->onActivate = nullptr;
    triggers.AddTrigger("buyer_bought");
    EXPECT_EQ(signals, 2) << "a known trigger raises nothing";
    EXPECT_EQ(data.m_Triggers.size(), 2u) << "and saves nothing";
    EXPECT_TRUE(journal.empty());
    triggers.RemoveTrigger("buyer_bought");
    EXPECT_EQ(signals, 3);
    EXPECT_EQ(data.m_Triggers, (std::vector<std::string>{"other_bought"}));
    // Without the trigger the follower's rule fails again, so the removal must have led to an
    // evaluation before it returned.
    EXPECT_EQ(journal.back(), "follower deactivate");
    triggers.RemoveTrigger("buyer_bought");
    EXPECT_EQ(signals, 3) << "an unknown trigger raises nothing";
}

TEST_F(OfferSystemTest, ADestroyedSystemNoLongerHearsTheSignal) {
    auto* offer = Controller("noads");
    auto* system = Start({offer}, Offers({Offer("noads", 1)}));
    ASSERT_TRUE(system->IsOn());
    Engine::DestroyImmediate(&system->gameObject());
    // Start appended the system's object last, so it is the one taken off. Left on the list, it
    // would be destroyed a second time by the fixture.
    made.pop_back();
    journal.clear();
    // Sends the signal that normally leads to an evaluation; a subscription left behind would call
    // into the destroyed system.
    bus.TriggerEvent<Meta::Offers::UpdateOffersSignal>();
    EXPECT_TRUE(journal.empty());
}

// A window manager that records the presentation's calls.
class RecordingWindows final : public App::Core::Windows::Runtime::IWindowsManager {
public:
    // New windows go to the front of `stack`, whether opened or added hidden. The stack shows the
    // final arrangement and `calls` the order in which it was built.
    bool Open(const std::string& key) override {
        stack.insert(stack.begin(), key);
        calls.push_back("open " + key);
        return true;
    }
    bool AddHiddenWindow(const std::string& key) override {
        stack.insert(stack.begin(), key);
        calls.push_back("hidden " + key);
        return true;
    }
    bool Close(const std::string&) override { return false; }
    bool PopWindow() override { return false; }
    int32_t UnsubscribeAllInContext(std::type_index) override { return 0; }
    std::shared_ptr<App::Core::Windows::Runtime::IWindowBuilder> Declare(const std::string&) override {
        return nullptr;
    }
    App::Core::Windows::Runtime::StackManagement::IWindowStackEventsProducer& StackEvents() override {
        // The method returns a reference and there is no producer to refer to, so an unexpected
        // call throws and fails the test.
        throw std::logic_error("not used");
    }
    [[nodiscard]] int32_t WindowsInStackCount() const override { return static_cast<int32_t>(stack.size()); }
    [[nodiscard]] App::Core::Windows::Runtime::StackManagement::WindowPeekInfo Peek() const override {
        return {};
    }
    [[nodiscard]] bool HasWindow(const std::string&) const override { return false; }
    bool CloseAll() override { return false; }
    bool Unregister(const std::string&) override { return false; }

    std::vector<std::string> stack; // from the top
    std::vector<std::string> calls;
};

// Windows are queued by ascending priority, and equal priorities keep the order in which they were
// added. They are handed over from the back of the queue, so the first one ends on top and is the
// only one really opened.
TEST_F(OfferSystemTest, QueuedWindowsOpenByAscendingPriorityTheFirstOnTop) {
    struct Case {
        const char* what;
        int32_t limit;
        std::vector<std::string> calls;
        std::vector<std::string> stack;
    };
    // The limit keeps the front of the queue: at 2, K2 and K1 stay and K3 is dropped. -1 sets no
    // limit, and 0 shows nothing.
    const std::vector<Case> cases = {
        {"all", -1, {"hidden K3", "hidden K1", "open K2"}, {"K2", "K1", "K3"}},
        {"at most two", 2, {"hidden K1", "open K2"}, {"K2", "K1"}},
        {"none", 0, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Object* object = Engine::Object::Create("WindowPresentationController");
        made.push_back(object);
        auto* presentation = object->AddComponent<Meta::Offers::WindowPresentationController>();
        RecordingWindows windows;
        presentation->m_WindowsManager = &windows;
        presentation->SetMaxShowingWindows(c.limit);
        app.log().Clear();
        presentation->AddWindow("K1", 2);
        presentation->AddWindow("K2", 1);
        presentation->AddWindow("K3", 2);
        // The second K1 is logged and ignored, so it neither appears twice nor loses its place.
        presentation->AddWindow("K1", 2);
        EXPECT_EQ(app.log().Count("window with ket: K1 already added with priority 2. I'll ignore it for u"),
                  1u);
        // The queue is complete under every limit in the table, so the limit takes effect only
        // when the windows are shown.
        EXPECT_EQ(presentation->QueuedKeys(), (std::vector<std::string>{"K2", "K1", "K3"}));
        EXPECT_TRUE(presentation->Initing().IsSuccess);
        EXPECT_EQ(windows.calls, c.calls);
        EXPECT_EQ(windows.stack, c.stack);
    }
}

} // namespace OfferSystemTests

// The interface is named a second time here because inheriting from it in C++ does not by itself
// tell the reflection about it.
DIGSITE_TYPE(OfferSystemTests::RecordingOffer, "OfferSystemTests.RecordingOffer")
    .Implements<Meta::Offers::IOfferController>();
