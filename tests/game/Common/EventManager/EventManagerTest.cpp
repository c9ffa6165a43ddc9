// The event bus: one handler per listener and signal, synchronous delivery, gone listeners dropped.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace EventTests {

// Signals are told apart by type alone and carry no data; a payload is passed separately in the
// trigger call.
struct OnDig {};
struct OnLocationChange {};
struct OnMessage {};

class Ear final : public Engine::Component {};

// Unsubscribes through the bus it was handed, as the game's components do from OnDestroy.
class LeavingEar final : public Engine::Component {
public:
    // All three point outside the component, so the results can still be read after it has been
    // destroyed.
    TemplateEvents::IEventManager* bus = nullptr;
    bool* busWasLive = nullptr;
    size_t* listenersLeft = nullptr;

protected:
    // The order matters: the bus is compared with the registered one before it is used, and the
    // count is read after the unsubscribe, so 0 means this listener was really removed.
    void OnDestroy() override {
        *busWasLive = TemplateEvents::EventManager::Registered() == bus;
        bus->UnSubscribe<OnDig>(this);
        *listenersLeft = static_cast<TemplateEvents::EventManager*>(bus)->ListenerCount<OnDig>();
    }
};
struct PlainEar {
    int calls = 0;
};

} // namespace EventTests

DIGSITE_TYPE(EventTests::Ear, "EventTests.Ear").Module("Tests");
DIGSITE_TYPE(EventTests::LeavingEar, "EventTests.LeavingEar").Module("Tests");

namespace {

using namespace EventTests;
using TemplateEvents::EventManager;

// Members are destroyed in reverse order, so the bus goes before the app. Init in SetUp registers
// the bus, which the static Trigger form needs.
struct BusFixture : ::testing::Test {
    Testing::HeadlessApp app;
    EventManager bus;
    std::vector<std::string> calls;

    void SetUp() override { bus.Init(); }
    Ear* MakeEar(const std::string& name) { return Engine::Object::Create(name)->AddComponent<Ear>(); }
    // Counts messages of type Error only; warnings and plain logs do not add to it.
    size_t Errors() const {
        size_t n = 0;
        for (const auto& m : app.log().Messages()) {
            n += m.type == Engine::LogType::Error ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BusFixture, HandlersRunSynchronouslyInSubscriptionOrder) {
    PlainEar a, b;
    bus.Subscribe<OnDig>(&a, [&] { calls.push_back("a"); });
    bus.Subscribe<OnDig>(&b, [&] { calls.push_back("b"); });
    // Not a duplicate: a already listens to OnDig, but this is another signal.
    bus.Subscribe<OnLocationChange, int32_t>(
        &a, [&](const int32_t& id) { calls.push_back("a" + std::to_string(id)); });
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    bus.TriggerEvent<OnLocationChange, int32_t>(3);
    EXPECT_EQ(calls.back(), "a3");
    // The dictionary form carries values keyed by their type, so the handler looks up typeid(int)
    // and casts the std::any back to the same type; 7 comes out as "m7".
    TemplateEvents::EventDictionary message{{typeid(int), std::any(7)}};
    bus.Subscribe<OnMessage>(&b, [&](const TemplateEvents::EventDictionary& m) {
        calls.push_back("m" + std::to_string(std::any_cast<int>(m.at(typeid(int)))));
    });
    bus.TriggerEvent<OnMessage>(message);
    EXPECT_EQ(calls.back(), "m7");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(BusFixture, ASignalNobodyHeardAndAStrangersUnsubscribeDoNothing) {
    PlainEar stranger;
    bus.TriggerEvent<OnDig>();
    bus.TriggerEvent<OnLocationChange, int32_t>(1);
    bus.UnSubscribe<OnDig>(&stranger);
    // Not even a warning is logged.
    EXPECT_TRUE(app.log().Messages().empty());
}

TEST_F(BusFixture, ASecondSubscriptionOfAListenerIsRefusedWhateverItsForm) {
    Ear* ear = MakeEar("Digger");
    bus.Subscribe<OnDig>(ear, [&] { calls.push_back("first"); });
    bus.Subscribe<OnDig>(ear, [&] { calls.push_back("second"); });
    // Another payload makes no difference: the duplicate check looks at listener and signal, not
    // at the form. With the second attempt this makes two refusals, and the first handler stays in
    // place.
    bus.Subscribe<OnDig, int32_t>(ear, [&](const int32_t&) { calls.push_back("third"); });
    EXPECT_EQ(
        app.log().Count("you try to subscribe on EventTests.OnDig twice with object: Digger (EventTests.Ear) "
                        "type: EventTests.Ear"),
        2u);
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(bus.ListenerCount<OnDig>(), 1u);
}

TEST_F(BusFixture, ATriggerOfAnotherFormSkipsThatListenerWithAnError) {
    PlainEar number, plain, wide;
    bus.Subscribe<OnDig, int32_t>(&number, [&](const int32_t&) { calls.push_back("number"); });
    bus.Subscribe<OnDig>(&plain, [&] { calls.push_back("plain"); });
    // int64_t is a form of its own: payload types must match exactly and nothing is widened, so
    // the int32_t trigger below skips this listener too.
    bus.Subscribe<OnDig, int64_t>(&wide, [&](const int64_t&) { calls.push_back("wide"); });
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"plain"}));
    // number and wide are skipped, with one message each.
    EXPECT_EQ(app.log().Count(" when you trigger EventTests.OnDig you passed illegal number of arguments"),
              2u);
    calls.clear();
    bus.TriggerEvent<OnDig, int32_t>(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"number"}));
}

TEST_F(BusFixture, TextInAnyFormReachesATextListener) {
    struct OnText {};
    PlainEar ear;
    std::vector<std::string> heard;
    bus.Subscribe<OnText, std::string>(&ear, [&](const std::string& text) { heard.push_back(text); });
    const char* pointer = "pointer";
    char buffer[] = "buffer";
    const std::string_view view = "view";
    // A literal, a pointer, a char array, a view and a std::string all have to arrive as
    // std::string; otherwise the call would count as another form and the listener would be
    // skipped.
    bus.TriggerEvent<OnText>("bomb");
    bus.TriggerEvent<OnText>(pointer);
    bus.TriggerEvent<OnText>(buffer);
    bus.TriggerEvent<OnText>(view);
    bus.TriggerEvent<OnText>(std::string("string"));
    bus.TriggerEvent<OnText, std::string>("typed");
    // Goes through the registered bus, which is this fixture's own.
    EventManager::Trigger<OnText>("static");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"bomb", "pointer", "buffer", "view", "string", "typed", "static"}));
    EXPECT_FALSE(app.log().Contains("illegal number of arguments"));
}

TEST_F(BusFixture, AListenerWhoseObjectIsGoneIsNeverCalledAndIsDropped) {
    Ear* gone = MakeEar("Gone");
    Ear* second = MakeEar("Second");
    PlainEar third;
    bus.Subscribe<OnDig>(gone, [&] { calls.push_back("gone"); });
    bus.Subscribe<OnDig>(second, [&] { calls.push_back("second"); });
    bus.Subscribe<OnDig>(&third, [&] { calls.push_back("third"); });
    // From here on gone is a dangling pointer and may not be used; the bus has to notice by itself
    // that the listener has died.
    Engine::DestroyImmediate(&gone->gameObject());
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
    EXPECT_TRUE(app.log().Contains(
        "you havent unsubscribed destroyed object in EventTests.OnDig. I unsubscribed it for you"));
    EXPECT_EQ(bus.ListenerCount<OnDig>(), 2u);
    // The log is emptied so that the second trigger is judged alone: the dead entry went in the
    // first, so no error is left to report.
    app.log().Clear();
    calls.clear();
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(BusFixture, ASharedListenerThatWasLetGoIsDropped) {
    auto shared = std::make_shared<PlainEar>();
    bus.Subscribe<OnDig>(shared, [&] { calls.push_back("shared"); });
    bus.TriggerEvent<OnDig>();
    // Releases the last holder, since the bus itself does not keep a shared listener alive. After
    // the next trigger the count is 0.
    shared.reset();
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"shared"}));
    EXPECT_EQ(bus.ListenerCount<OnDig>(), 0u);
}

TEST_F(BusFixture, ChangesDuringADeliveryTakeEffectForTheNextTrigger) {
    PlainEar a, b, late;
    bus.Subscribe<OnDig>(&a, [&] {
        calls.push_back("a");
        bus.UnSubscribe<OnDig>(&b);
        bus.Subscribe<OnDig>(&late, [&] { calls.push_back("late"); });
    });
    bus.Subscribe<OnDig>(&b, [&] { calls.push_back("b"); });
    // b is removed before its turn and is skipped at once, while late, added in the same delivery,
    // waits for the next trigger.
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    calls.clear();
    // The handler of a makes its changes again: b is already gone, and the second subscription of
    // late is refused as a duplicate, so late is called once.
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "late"}));
}

TEST_F(BusFixture, AHandlerThatThrowsEndsTheDeliveryAndReachesTheCaller) {
    PlainEar a, b;
    bus.Subscribe<OnDig>(&a, [] { throw std::runtime_error("handler failed"); });
    bus.Subscribe<OnDig>(&b, [&] { calls.push_back("b"); });
    // a stands first, so its exception leaves TriggerEvent before b is reached.
    EXPECT_THROW(bus.TriggerEvent<OnDig>(), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // The table is usable afterwards.
    bus.UnSubscribe<OnDig>(&a);
    // b kept its subscription through the failed delivery.
    bus.TriggerEvent<OnDig>();
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

TEST(EventManagerStatic, TheStaticFormsNeedARegisteredBus) {
    Testing::HeadlessApp app;
    PlainEar ear;
    EventManager::Trigger<OnLocationChange, int32_t>(4);
    EventManager::Listen<OnDig>(&ear, [&] { ++ear.calls; });
    // One message for each call. The Listen is lost, not kept for later, so it is repeated once a
    // bus exists.
    EXPECT_EQ(app.log().Count("EventManager >>> is null"), 2u);
    {
        EventManager bus;
        bus.Init();
        EventManager::Listen<OnDig>(&ear, [&] { ++ear.calls; });
        EventManager::Trigger<OnDig>();
        EXPECT_EQ(ear.calls, 1);
        EventManager::StopListen<OnDig>(&ear);
        EventManager::Trigger<OnDig>();
        EXPECT_EQ(ear.calls, 1);
    }
    // The bus is gone: the static forms don't reach it.
    EventManager::Trigger<OnDig>();
    EXPECT_EQ(app.log().Count("EventManager >>> is null"), 3u);
}

TEST(EventManagerBean, TheContainerMakesTheBusAndItsInitRegistersIt) {
    Testing::HeadlessApp app;
    auto context = Tessel::ApplicationContext::Create(
        std::nullopt, std::vector<std::type_index>{typeid(EventManager)}, true);
    context->InitContext({});
    auto* bus = context->GetBean<TemplateEvents::IEventManager>();
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(EventManager::Registered(), static_cast<EventManager*>(bus));
    // The beans go with the last holder of the container.
    Tessel::ApplicationContext::ResetCurrent();
    // The local context still holds the container, so resetting the current one leaves the bus
    // registered; context.reset() then destroys it.
    EXPECT_NE(EventManager::Registered(), nullptr);
    context.reset();
    EXPECT_EQ(EventManager::Registered(), nullptr);
}

// At shutdown the scene's components are destroyed while the container's bus still stands, so their
// OnDestroy can unsubscribe through it.
TEST(EventManagerBean, SceneComponentsUnsubscribeAtShutdownWhileTheBusStands) {
    // Both start at values that fail the checks, so the test cannot pass if OnDestroy never runs.
    // They live outside the block because the app's shutdown at its end writes to them.
    bool busWasLive = false;
    size_t listenersLeft = 99;
    {
        Testing::HeadlessApp app;
        auto context = Tessel::ApplicationContext::Create(
            std::nullopt, std::vector<std::type_index>{typeid(EventManager)}, true);
        context->InitContext({});
        auto* bus = context->GetBean<TemplateEvents::IEventManager>();
        ASSERT_NE(bus, nullptr);
        context.reset(); // the current context is the only holder, as in the game
        auto* ear = Engine::Object::Create("Ear")->AddComponent<LeavingEar>();
        ear->bus = bus;
        ear->busWasLive = &busWasLive;
        ear->listenersLeft = &listenersLeft;
        bus->Subscribe<OnDig>(ear, [] {});
        app.Frames(1);
    }
    EXPECT_TRUE(busWasLive);
    EXPECT_EQ(listenersLeft, 0u);
    EXPECT_EQ(Tessel::ApplicationContext::GetContext(), nullptr);
    EXPECT_EQ(EventManager::Registered(), nullptr);
}

} // namespace
