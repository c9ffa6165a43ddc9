// Lookups, field injection, init methods, scopes, recipes and processors.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/Attributes/Configurator.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Init.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/Qualifier.h"
#include "Tessel/Runtime/IBeanPostProcessor.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "Tessel/Runtime/IConfigSource.h"
#include "Tessel/Runtime/IScope.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/reflect/Type.h"

namespace Inj {

// Small bean types are registered with reflection and Tessel markers, then wired by real
// application contexts so the tests can compare pointers, counters and recorded events. A test
// picks a module by naming one of its types, adds any definitions or scopes the scan won't supply,
// calls InitContext, and only then looks beans up. Types in "Inj.Shared" stay outside those scans
// and become beans through a configurator or an explicit definition. This event list and the
// static counters outlive a single test, so they have to be reset before they are relied on.
std::vector<std::string> g_Events;

class IGreeter {
public:
    virtual ~IGreeter() = default;
    [[nodiscard]] virtual std::string Name() const = 0;
};
class IUnused {
public:
    virtual ~IUnused() = default;
};
class ISaver {
public:
    virtual ~ISaver() = default;
};

// A has B and B has A: singletons may refer to each other; init methods run once every field is set.
struct B;
struct A {
    B* m_B = nullptr;
    IGreeter* m_Greeter = nullptr;
    bool sawB = false;
    // Defined after B because the body reads m_B->m_A, which needs B to be a complete type.
    void Init();
};
struct B {
    A* m_A = nullptr;
    bool sawA = false;
    void Init() {
        // True only when the link holds in both directions. The null test comes first so that a
        // missing m_A gives false rather than a crash.
        sawA = m_A && m_A->m_B == this;
        g_Events.push_back("B init");
    }
};
void A::Init() {
    sawB = m_B && m_B->m_A == this;
    g_Events.push_back("A init");
}

struct English final : IGreeter {
    [[nodiscard]] std::string Name() const override { return "english"; }
};
struct SaverOne final : ISaver {};
struct SaverTwo final : ISaver {};
struct SaverThree final : ISaver {};

// Lists, maps, qualifiers, a base class's private field.
class Base {
public:
    [[nodiscard]] IGreeter* Greeter() const { return m_Greeter; }

private:
    // Sits in the class because the registration further down takes &Base::m_Greeter, which is
    // private and otherwise out of reach there.
    DIGSITE_REFLECTED;
    IGreeter* m_Greeter = nullptr;
};
struct Collector final : Base {
    std::vector<ISaver*> m_Savers;
    // Starts with one bogus entry so that an empty list after injection proves the field was
    // overwritten, not just left alone. The pointer must never be dereferenced.
    std::vector<IUnused*> m_Nobody{reinterpret_cast<IUnused*>(1)};
    // Starts with one entry that the test expects to find again: injection leaves this map's
    // content as it was, unlike the list above.
    std::map<std::string, ISaver*> m_Map{{"kept", nullptr}};
    // Three beans implement ISaver, so the type alone can't settle this field; the qualifier in
    // the registration names the one to use.
    ISaver* m_Chosen = nullptr;
};

// Made by a configurator: the configurator is created once and is not a bean.
struct Counter {
    int value = 0;
};
struct Gadget {
    IGreeter* m_Greeter = nullptr;
    // Copied from the workshop's running count, so 1 means the gadget came from the first call and
    // a second call on the same workshop would give 2.
    int made = 0;
};
// Counts constructor runs across the whole process; the fixture sets it back to 0 before each
// test.
int g_ConfiguratorsMade = 0;
class Workshop {
public:
    Workshop() { ++g_ConfiguratorsMade; }
    std::unique_ptr<Gadget> MakeGadget() {
        auto g = std::make_unique<Gadget>();
        g->made = ++m_Made;
        return g;
    }
    std::unique_ptr<Counter> MakeCounter() { return std::make_unique<Counter>(); }

private:
    int m_Made = 0;
};
struct Tool {
    int initCalls = 0;
    void Setup() { ++initCalls; }
};
// Its Bean marker names the type Tool and no method, so the container has to build the Tool
// itself. If Unused ran anyway, ADD_FAILURE would mark the test as failed without stopping it.
class Toolbox {
public:
    std::unique_ptr<Tool> Unused() {
        ADD_FAILURE() << "an Impl bean's method is never called";
        return nullptr;
    }
};

// Prototype and custom scopes.
struct Ticket {
    IGreeter* m_Greeter = nullptr;
    // Shows how often this one ticket was configured: 1 for a prototype, 2 when a scope hands the
    // same ticket to two fields.
    int inits = 0;
    void Init() { ++inits; }
};
// Two fields of the same type tell the scopes apart: a prototype gives two different tickets, a
// sharing scope gives the same one twice.
struct TicketOffice {
    Ticket* m_First = nullptr;
    Ticket* m_Second = nullptr;
};

// Prototype ownership: instances counted as they are made and freed.
struct Part {
    static inline int alive = 0;
    Part() { ++alive; }
    ~Part() { --alive; }
    // Copying is deleted because a copy constructor that did not count would still be matched by a
    // destructor that does, and alive would drift below the true number.
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    std::string label = "part";
};
struct Sticker {
    static inline int alive = 0;
    Sticker() { ++alive; }
    ~Sticker() { --alive; }
    Sticker(const Sticker&) = delete;
    Sticker& operator=(const Sticker&) = delete;
    std::string text = "sticker";
    // Each sticker therefore brings a part of its own, which is why the part counts in the
    // ownership test rise with the sticker counts.
    Part* m_Part = nullptr; // a prototype inside a prototype
};
class StickerShop {
public:
    std::unique_ptr<Sticker> MakeSticker() { return std::make_unique<Sticker>(); }
};
struct Workbench {
    Part* m_Part = nullptr;
    Sticker* m_Sticker = nullptr;
};

// Processors: order, and a replacement that sends the beans that got the old one through injection again.
class ITimeSource {
public:
    virtual ~ITimeSource() = default;
    [[nodiscard]] virtual int Now() const = 0;
};
struct RealClock final : ITimeSource {
    [[nodiscard]] int Now() const override { return 1; }
};
struct FakeClock final : ITimeSource {
    [[nodiscard]] int Now() const override { return 99; }
};
struct ClockUser {
    ITimeSource* m_Clock = nullptr;
};
struct Swapper final : Tessel::IBeanPostProcessor, Tessel::IOrdered {
    // Held by value, so the pointer given out as the replacement bean is valid only as long as
    // this swapper lives.
    FakeClock fake;
    Tessel::BeanObject PostProcessBeforeInitialization(Tessel::BeanObject bean,
                                                       const std::string& name) override {
        g_Events.push_back("swapper before " + name);
        return bean;
    }
    Tessel::BeanObject PostProcessAfterInitialization(Tessel::BeanObject bean, const std::string&) override {
        // As yields null for a bean that is not a RealClock, so other beans pass through
        // unchanged. The swap happens after initialization, when ClockUser may already hold the
        // old clock; that is the case the renewed injection has to cover.
        if (bean.As<RealClock>()) {
            return Tessel::BeanObject::From<FakeClock>(&fake);
        }
        return bean;
    }
    [[nodiscard]] int32_t Order() const override { return -5; }
};

// Configurations.
struct ToolConfig {
    int32_t size = 0;
};
struct ConfigSource final : Tessel::IConfigSource {
    int loads = 0;
    bool fail = false;
    // The type has to be checked before the cast, since config arrives as a bare void pointer. A
    // refused load still counts in loads, because the counter goes up first.
    bool LoadConfigInto(std::type_index type, void* config) override {
        ++loads;
        if (fail || type != typeid(ToolConfig)) {
            return false;
        }
        // Makes every successful load recognisable: the first gives 41, the second 42, so two
        // fields can't hold equal sizes unless they share one load.
        static_cast<ToolConfig*>(config)->size = 40 + loads;
        return true;
    }
};
struct Configured {
    std::optional<ToolConfig> m_First;
    std::optional<ToolConfig> m_Second;
    IGreeter* m_Greeter = nullptr;
    // Stays -1 until Init runs, and Init also writes -1 when m_First is empty, so the value alone
    // does not tell these two cases apart.
    int sizeAtInit = -1;
    void Init() { sizeAtInit = m_First ? m_First->size : -1; }
};

} // namespace Inj

using namespace Inj;

// Module "Inj.Core": the everyday wiring.
DIGSITE_TYPE(Inj::IGreeter, "Inj.IGreeter").Module("Inj.Shared");
DIGSITE_TYPE(Inj::IUnused, "Inj.IUnused").Module("Inj.Shared");
DIGSITE_TYPE(Inj::ISaver, "Inj.ISaver").Module("Inj.Shared");
// The init method is chosen by name in the Controller marker, so that string must match the name
// given to Method. B shows the other way, a Tessel::Init marker on the method itself.
DIGSITE_TYPE(Inj::A, "Inj.A")
    .Module("Inj.Core")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_B", &A::m_B, Tessel::Inject{})
    .Field("m_Greeter", &A::m_Greeter, Tessel::Inject{})
    .Method("Init", &A::Init);
DIGSITE_TYPE(Inj::B, "Inj.B")
    .Module("Inj.Core")
    .Marker(Tessel::Controller())
    .Field("m_A", &B::m_A, Tessel::Inject{})
    .Method("Init", &B::Init, Tessel::Init{});
DIGSITE_TYPE(Inj::English, "Inj.English")
    .Module("Inj.Core")
    .Implements<IGreeter>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Inj::SaverOne, "Inj.SaverOne")
    .Module("Inj.Core")
    .Implements<ISaver>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Inj::SaverTwo, "Inj.SaverTwo")
    .Module("Inj.Core")
    .Implements<ISaver>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Inj::SaverThree, "Inj.SaverThree")
    .Module("Inj.Core")
    .Implements<ISaver>()
    .Marker(Tessel::Controller());
// Has no Controller marker, so it is not a bean of its own; its field is described here for the
// classes that derive from it.
DIGSITE_TYPE(Inj::Base, "Inj.Base")
    .Module("Inj.Shared")
    .Field("m_Greeter", &Base::m_Greeter, Tessel::Inject{});
// Base<Base>() links to the parent's registration, through which the inherited private greeter
// field is found. The qualifier uses the same "type, module" form as the default bean names.
DIGSITE_TYPE(Inj::Collector, "Inj.Collector")
    .Module("Inj.Core")
    .Base<Base>()
    .Marker(Tessel::Controller())
    .Field("m_Savers", &Collector::m_Savers, Tessel::Inject{})
    .Field("m_Nobody", &Collector::m_Nobody, Tessel::Inject{})
    .Field("m_Map", &Collector::m_Map, Tessel::Inject{})
    .Field("m_Chosen", &Collector::m_Chosen, Tessel::Inject{}, Tessel::Qualifier{"Inj.SaverTwo, Inj.Core"});
DIGSITE_TYPE(Inj::Counter, "Inj.Counter").Module("Inj.Shared");
// Carries no marker, yet its injected field still counts: the gadget returned by
// Workshop::MakeGadget is filled like any other bean.
DIGSITE_TYPE(Inj::Gadget, "Inj.Gadget")
    .Module("Inj.Shared")
    .Field("m_Greeter", &Gadget::m_Greeter, Tessel::Inject{});
DIGSITE_TYPE(Inj::Workshop, "Inj.Workshop")
    .Module("Inj.Core")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&Workshop::MakeGadget))
    .Marker(Tessel::Bean(&Workshop::MakeCounter));
DIGSITE_TYPE(Inj::Tool, "Inj.Tool").Module("Inj.Shared").Method("Setup", &Tool::Setup, Tessel::Init{});
DIGSITE_TYPE(Inj::Toolbox, "Inj.Toolbox")
    .Module("Inj.Core")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean::OfImpl<Tool>());

// Module "Inj.Scopes".
DIGSITE_TYPE(Inj::Ticket, "Inj.Ticket")
    .Module("Inj.Shared")
    .Field("m_Greeter", &Ticket::m_Greeter, Tessel::Inject{})
    .Method("Init", &Ticket::Init, Tessel::Init{});
// Nothing in this module defines Ticket, so a test that scans it must add that definition, with
// the scope it wants, before InitContext.
DIGSITE_TYPE(Inj::TicketOffice, "Inj.TicketOffice")
    .Module("Inj.Scopes")
    .Marker(Tessel::Controller())
    .Field("m_First", &TicketOffice::m_First, Tessel::Inject{})
    .Field("m_Second", &TicketOffice::m_Second, Tessel::Inject{});

// Module "Inj.Owners".
DIGSITE_TYPE(Inj::Part, "Inj.Part").Module("Inj.Shared");
DIGSITE_TYPE(Inj::Sticker, "Inj.Sticker").Module("Inj.Shared").Field("m_Part", &Sticker::m_Part, Tessel::Inject{});
// The second argument of Bean sets the scope; the Gadget and Counter markers leave it out, and the
// gadget is then shared between lookups.
DIGSITE_TYPE(Inj::StickerShop, "Inj.StickerShop")
    .Module("Inj.Owners")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&StickerShop::MakeSticker, "Prototype"));
DIGSITE_TYPE(Inj::Workbench, "Inj.Workbench")
    .Module("Inj.Owners")
    .Marker(Tessel::Controller())
    .Field("m_Part", &Workbench::m_Part, Tessel::Inject{})
    .Field("m_Sticker", &Workbench::m_Sticker, Tessel::Inject{});

// Module "Inj.Processors".
DIGSITE_TYPE(Inj::ITimeSource, "Inj.ITimeSource").Module("Inj.Shared");
DIGSITE_TYPE(Inj::RealClock, "Inj.RealClock")
    .Module("Inj.Processors")
    .Implements<ITimeSource>()
    .Marker(Tessel::Controller());
// Left without a Controller marker so that RealClock is the one scanned ITimeSource. Two
// candidates would make the lookup by interface ambiguous, as it is for ISaver.
DIGSITE_TYPE(Inj::FakeClock, "Inj.FakeClock").Module("Inj.Shared").Implements<ITimeSource>();
DIGSITE_TYPE(Inj::ClockUser, "Inj.ClockUser")
    .Module("Inj.Processors")
    .Marker(Tessel::Controller())
    .Field("m_Clock", &ClockUser::m_Clock, Tessel::Inject{});
// Being an ordinary bean of the scanned module is enough to take part as a processor; both
// interfaces are listed so the container can find it and ask for its order.
DIGSITE_TYPE(Inj::Swapper, "Inj.Swapper")
    .Module("Inj.Processors")
    .Implements<Tessel::IBeanPostProcessor>()
    .Implements<Tessel::IOrdered>()
    .Marker(Tessel::Controller());

// Module "Inj.Config".
DIGSITE_TYPE(Inj::ToolConfig, "Inj.ToolConfig").Module("Inj.Shared").Field("size", &ToolConfig::size);
DIGSITE_TYPE(Inj::ConfigSource, "Inj.ConfigSource")
    .Module("Inj.Config")
    .Implements<Tessel::IConfigSource>()
    .Marker(Tessel::Controller());
// The greeter comes from another module, so a context built from "Inj.Config" alone needs one
// added; Build does that when withGreeter is true.
DIGSITE_TYPE(Inj::Configured, "Inj.Configured")
    .Module("Inj.Config")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_First", &Configured::m_First, Tessel::InjectConfig{})
    .Field("m_Second", &Configured::m_Second, Tessel::InjectConfig{})
    .Field("m_Greeter", &Configured::m_Greeter, Tessel::Inject{})
    .Method("Init", &Configured::Init);

namespace {

struct ContainerFixture : ::testing::Test {
    Testing::HeadlessApp app;
    // Declared after app, so the fixture lets go of its context before app is destroyed.
    std::shared_ptr<Tessel::ApplicationContext> context;
    // Clears what earlier tests in the same process left behind. Part::alive and Sticker::alive
    // are not touched here; the test that uses them resets them itself.
    void SetUp() override {
        g_Events.clear();
        g_ConfiguratorsMade = 0;
    }
    // Scans the modules of `scan`; `withGreeter` adds a greeter bean from outside them.
    Tessel::ApplicationContext& Build(std::vector<std::type_index> scan, bool withGreeter = false) {
        context = Tessel::ApplicationContext::Create(std::nullopt, std::move(scan), true);
        if (withGreeter) {
            context->AddBeanDefinition("Greeter", "Inj.English, Inj.Core", "Singelton");
        }
        // Comes last because wiring starts here: definitions and scopes that beans depend on have
        // to be known by now.
        context->InitContext({});
        return *context;
    }
};

TEST_F(ContainerFixture, SingletonsSeeEachOtherAndInitMethodsRunAfterEveryFieldIsFilled) {
    auto& c = Build({typeid(A)});
    auto* a = c.GetBean<A>();
    auto* b = c.GetBean<B>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_B, b);
    EXPECT_EQ(b->m_A, a);
    // "A init" is recorded before "B init", yet A::Init already finds b->m_A set. So B's fields
    // were filled before the first init method of either bean ran.
    EXPECT_TRUE(a->sawB);
    EXPECT_TRUE(b->sawA);
    // Registration order: types of a module by key, so A before B.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"A init", "B init"}));
    EXPECT_EQ(Tessel::ApplicationContext::GetContext(), &c);
}

TEST_F(ContainerFixture, LookupsByNameTypeAndInterface) {
    auto& c = Build({typeid(A)});
    EXPECT_EQ(c.GetBean<IGreeter>()->Name(), "english");
    // No bean is called "anything"; with a single implementer the lookup falls back to it instead
    // of failing.
    EXPECT_EQ(c.GetBean<IGreeter>("anything"), c.GetBean<English>());
    EXPECT_EQ(c.GetBean("Inj.English, Inj.Core").As<IGreeter>(), c.GetBean<IGreeter>());
    EXPECT_EQ(c.GetBean<A>()->m_Greeter, c.GetBean<English>());
    EXPECT_EQ(c.GetBean<ISaver>("Inj.SaverThree, Inj.Core"), c.GetBean<SaverThree>());
    // Three beans implement ISaver and no name is given, so the lookup throws rather than picking
    // one.
    EXPECT_THROW((void)c.GetBean<ISaver>(), Tessel::TesselException);
    // Nobody implements it: none, not an empty list.
    EXPECT_FALSE(c.GetBeansByInterface<IUnused>().has_value());
    const auto savers = c.GetBeansByInterface<ISaver>();
    // Must be an ASSERT: the next check dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(savers.has_value());
    // The order follows the type keys, not the order of registration: "SaverThree" sorts before
    // "SaverTwo" because 'h' comes before 'w'.
    EXPECT_EQ(*savers,
              (std::vector<ISaver*>{c.GetBean<SaverOne>(), c.GetBean<SaverThree>(), c.GetBean<SaverTwo>()}));
    // The registry itself is a bean.
    EXPECT_EQ(c.GetBean<Tessel::IObjectFactory>(), static_cast<Tessel::IObjectFactory*>(&c.ObjectFactory()));
}

TEST_F(ContainerFixture, ListMapQualifiedAndBaseClassFields) {
    auto& c = Build({typeid(A)});
    auto* collector = c.GetBean<Collector>();
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->m_Savers,
              (std::vector<ISaver*>{c.GetBean<SaverOne>(), c.GetBean<SaverThree>(), c.GetBean<SaverTwo>()}));
    // The bogus starting entry is gone: a list with no implementers is set to empty, although
    // GetBeansByInterface reports "none" for the same type.
    EXPECT_TRUE(collector->m_Nobody.empty());
    ASSERT_EQ(collector->m_Map.size(), 1u);
    EXPECT_EQ(collector->m_Map.count("kept"), 1u);
    EXPECT_EQ(collector->m_Chosen, c.GetBean<SaverTwo>());
    // The base class's private field is filled too.
    EXPECT_EQ(collector->Greeter(), c.GetBean<English>());
}

TEST_F(ContainerFixture, ConfiguratorBeansAreNamedByTheirTypeAndMadeOnce) {
    auto& c = Build({typeid(A)});
    // Workshop has two bean methods, and one instance serves both.
    EXPECT_EQ(g_ConfiguratorsMade, 1);
    auto* gadget = c.GetBean<Gadget>();
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(gadget->made, 1);
    EXPECT_EQ(c.GetBean<Gadget>(), gadget);
    EXPECT_EQ(gadget->m_Greeter, c.GetBean<English>());
    EXPECT_NE(c.GetBean("Inj.Counter, Inj.Shared").As<Counter>(), nullptr);
    auto* tool = c.GetBean<Tool>();
    ASSERT_NE(tool, nullptr);
    // Exactly one call shows that the container made the Tool and ran its marked Setup, without
    // going through Toolbox::Unused.
    EXPECT_EQ(tool->initCalls, 1);
}

TEST_F(ContainerFixture, APrototypeIsMadeAndConfiguredAtEveryLookup) {
    context = Tessel::ApplicationContext::Create(std::nullopt,
                                                 std::vector<std::type_index>{typeid(TicketOffice)}, true);
    // "Init" is named here and also marked with Tessel::Init on the type. The final check expects
    // inits to be 1, so naming it twice must not run it twice.
    context->AddBeanDefinition("Inj.Ticket, Inj.Shared", "Inj.Ticket, Inj.Shared", "Prototype", "Init");
    context->AddBeanDefinition("Greeter", "Inj.English, Inj.Core", "Singelton");
    context->InitContext({});
    auto* office = context->GetBean<TicketOffice>();
    // Checked first because two different pointers would also satisfy the next line if one of them
    // were null.
    ASSERT_NE(office->m_First, nullptr);
    EXPECT_NE(office->m_First, office->m_Second);
    auto* third = context->GetBean<Ticket>();
    EXPECT_NE(third, office->m_First);
    EXPECT_EQ(third->m_Greeter, context->GetBean<IGreeter>());
    EXPECT_EQ(third->inits, 1);
}

TEST_F(ContainerFixture, PrototypesLiveAsLongAsTheContextThatAskedForThem) {
    Part::alive = 0;
    Sticker::alive = 0;
    context = Tessel::ApplicationContext::Create(std::nullopt,
                                                 std::vector<std::type_index>{typeid(Workbench)}, true);
    // StickerShop supplies the stickers, but nothing in the module supplies parts, so the Part
    // prototype is added by hand.
    context->AddBeanDefinition("Inj.Part, Inj.Shared", "Inj.Part, Inj.Shared", "Prototype");
    context->InitContext({});
    // The global workbench holds one sticker (with its own part) and one part of its own.
    auto* bench = context->GetBean<Workbench>();
    ASSERT_NE(bench->m_Sticker, nullptr);
    ASSERT_NE(bench->m_Part, nullptr);
    EXPECT_EQ(bench->m_Sticker->text, "sticker");
    EXPECT_EQ(bench->m_Sticker->m_Part->label, "part");
    EXPECT_EQ(Sticker::alive, 1);
    EXPECT_EQ(Part::alive, 2);

    // Looked up from outside any bean: they stay for the scene.
    for (int i = 0; i < 50; ++i) {
        Sticker* sticker = context->GetBean<Sticker>();
        Part* part = context->GetBean<Part>();
        ASSERT_NE(sticker, nullptr);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(sticker->text, "sticker");
        EXPECT_EQ(part->label, "part");
    }
    EXPECT_EQ(Sticker::alive, 51);
    // Two parts belong to the workbench, 50 were looked up directly and 50 came inside the
    // looked-up stickers, 102 in all. Stickers number 1 + 50 = 51.
    EXPECT_EQ(Part::alive, 2 + 50 + 50);

    // The scene goes: what it asked for goes with it; the workbench's stay.
    context->ClearBeansFromContext(typeid(Tessel::Context::SceneContext));
    EXPECT_EQ(Sticker::alive, 1);
    EXPECT_EQ(Part::alive, 2);
    // Reading the strings through the old pointers checks that the workbench's own objects
    // survived, which the counts alone would not show.
    EXPECT_EQ(bench->m_Sticker->m_Part->label, "part");
    EXPECT_EQ(bench->m_Part->label, "part");

    // The context is also kept as the current one, so the fixture's pointer and the current
    // context are both dropped before the counts are expected to reach 0. After this, bench and
    // the pointers taken from it must not be used.
    context.reset();
    Tessel::ApplicationContext::ResetCurrent();
    EXPECT_EQ(Sticker::alive, 0);
    EXPECT_EQ(Part::alive, 0);
}

// Hands out the same object until it is told to renew.
class RenewingScope final : public Tessel::IScope {
public:
    // Returns a holder rather than the object, so the choice is made when the holder is asked, not
    // when Get is called. The definition is captured by value and does not depend on the caller's
    // reference; the scope and the factory are captured by address and must outlive the holder.
    Tessel::BeanObject Get(const Tessel::BeanDefinition& definition,
                           Tessel::IObjectFactory& factory) override {
        return Tessel::BeanObject::Holder(
            std::make_shared<Tessel::SupplierObject>([this, definition, &factory] {
                // The first request finds current null and creates an object. Later ones return
                // that same object until renew is set, and the flag is cleared after one use, so a
                // single renewal yields a single new object.
                if (renew || current.IsNull()) {
                    current = factory.GetNewObject(definition);
                    renew = false;
                }
                return current;
            }));
    }
    bool renew = false;
    Tessel::BeanObject current;
};

TEST_F(ContainerFixture, ACustomScopeDecidesWhatEachLookupGets) {
    context = Tessel::ApplicationContext::Create(std::nullopt,
                                                 std::vector<std::type_index>{typeid(TicketOffice)}, true);
    // The test keeps its own pointer so that it can set renew after the context has been
    // initialized.
    auto scope = std::make_shared<RenewingScope>();
    // The name must match the scope string in the Ticket definition added next.
    context->AddScope("Renewing", scope);
    context->AddBeanDefinition("Inj.Ticket, Inj.Shared", "Inj.Ticket, Inj.Shared", "Renewing", "Init");
    context->AddBeanDefinition("Greeter", "Inj.English, Inj.Core", "Singelton");
    context->InitContext({});
    auto* office = context->GetBean<TicketOffice>();
    // Both fields are filled by separate lookups. The first creates the ticket and configures it,
    // the second gets the same ticket and configures it again, hence the 2 expected below.
    EXPECT_EQ(office->m_First, office->m_Second);
    // What the scope hands back is configured at each lookup, as the registry does for every holder.
    EXPECT_EQ(office->m_First->inits, 2);
    // Affects the next lookup only; the office keeps the ticket it already holds, so the two
    // pointers differ.
    scope->renew = true;
    EXPECT_NE(context->GetBean<Ticket>(), office->m_First);
}

TEST_F(ContainerFixture, ProcessorsRunInOrderAndAReplacedBeanIsInjectedAgain) {
    auto& c = Build({typeid(RealClock)});
    auto* user = c.GetBean<ClockUser>();
    ASSERT_NE(user->m_Clock, nullptr);
    // 99 is the fake's answer and 1 the real clock's, so this shows that the user's field was
    // changed to the replacement. The next line checks that a direct lookup gives it too.
    EXPECT_EQ(user->m_Clock->Now(), 99);
    EXPECT_EQ(c.GetBean<ITimeSource>()->Now(), 99);
    // Order -5: the swapper sees every bean from its own place on (beans before it had no processors yet).
    EXPECT_NE(std::find(g_Events.begin(), g_Events.end(), "swapper before Inj.Swapper, Inj.Processors"),
              g_Events.end());
}

TEST_F(ContainerFixture, ConfigurationFieldsAreLoadedBeforeInjectionAndInit) {
    auto& c = Build({typeid(Configured)}, true);
    auto* configured = c.GetBean<Configured>();
    ASSERT_TRUE(configured->m_First.has_value());
    ASSERT_TRUE(configured->m_Second.has_value());
    // Each field loads its own copy.
    EXPECT_NE(configured->m_First->size, configured->m_Second->size);
    // Init copied the size out of m_First, so equality proves the configuration was loaded before
    // Init ran.
    EXPECT_EQ(configured->sizeAtInit, configured->m_First->size);
    // Two fields, two loads: the result of the first is not reused for the second.
    EXPECT_EQ(c.GetBean<ConfigSource>()->loads, 2);
}

TEST_F(ContainerFixture, AConfigurationThatFailsToLoadLeavesTheFieldEmpty) {
    Build({typeid(Configured)}, true);
    auto* source = context->GetBean<ConfigSource>();
    // Set after Build because the context's own Configured bean loads normally; from here on each
    // load is refused.
    source->fail = true;
    Configured fresh;
    // Wraps a local object that the container did not create. It is declared after fresh and so
    // goes away first, and fresh stays alive for as long as bean refers to it.
    Tessel::BeanObject bean = Tessel::BeanObject::From(&fresh);
    (void)context->ObjectFactory().ConfigureBean("fresh", bean);
    EXPECT_FALSE(fresh.m_First.has_value());
    EXPECT_EQ(fresh.sizeAtInit, -1);
    // A refused configuration does not stop the rest: the ordinary injected field is still filled.
    EXPECT_EQ(fresh.m_Greeter, context->GetBean<IGreeter>());
}

} // namespace
