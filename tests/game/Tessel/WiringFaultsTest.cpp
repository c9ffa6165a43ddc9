// Every wiring fault the container reports, with its exact message.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/Attributes/Configurator.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Attributes/Qualifier.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Faults {

// Makes the container fail in one chosen way per case and compares the whole exception text. The
// small classes below are grouped into modules by fault, so naming one class in a scan brings in
// the others that the fault needs and leaves the remaining groups out. Types in the shared module
// have no marker and are never beans by themselves; they are only what the others ask for or make.
// A table pairs the classes to scan with the expected message, and one parameterised test builds a
// context from each row.
struct DupA {};
struct DupB {};

class IService {
public:
    virtual ~IService() = default;
};
class Service final : public IService {};
// Both recipes return the interface, and a recipe without a name of its own is named after its
// return type. Both therefore claim "Faults.IService, Fault.Shared", though the object made is a
// Service.
class RecipeTwice {
public:
    std::unique_ptr<IService> MakeA() { return std::make_unique<Service>(); }
    std::unique_ptr<IService> MakeB() { return std::make_unique<Service>(); }
};
class UnknownScope {
public:
    std::unique_ptr<Service> Make() { return std::make_unique<Service>(); }
};
// The recipe itself runs without error; the fault is that it hands back nothing, and the message
// names the type it should have made.
class NullRecipe {
public:
    std::unique_ptr<Service> Make() { return nullptr; }
};
struct TakesFactoryName {};
// Declaring this constructor removes the implicit default one, so the container has no way to
// create the object.
struct NeedsArgument {
    explicit NeedsArgument(int) {}
};
class Twice final : public Engine::Component {};

class IFoo {
public:
    virtual ~IFoo() = default;
};
struct FooOne final : IFoo {};
struct FooTwo final : IFoo {};
// Two beans of its module implement the interface and the field has no qualifier, so there is
// nothing to choose by.
struct NeedsFoo {
    IFoo* m_Foo = nullptr;
};
struct FooA final : IFoo {};
struct FooB final : IFoo {};
// Here there are two implementors as well, but the field asks for a qualifier that neither of them
// carries.
struct NeedsQualifiedFoo {
    IFoo* m_Foo = nullptr;
};
// Known to the type registry but not marked, so a field of this type finds no bean.
struct NotABean {};
struct NeedsMissing {
    NotABean* m_Missing = nullptr;
};
struct NoInit {};
// Needs another object of its own type. Made anew for each request, it would never come to an end,
// so the container has to detect the cycle.
struct Loop {
    Loop* m_Self = nullptr;
};
// An ordinary bean whose field asks for the first Loop and so sets the cycle off.
struct NeedsLoop {
    Loop* m_Loop = nullptr;
};
class LoopConfigurator {
public:
    std::unique_ptr<Loop> Make() { return std::make_unique<Loop>(); }
};
// Unrelated to Other by inheritance, so a pointer to one can't stand in for the other.
struct Wrong {};
struct Other {};
struct NeedsWrong {
    Wrong* m_Wrong = nullptr;
};
struct SomeConfig {
    int32_t value = 0;
};
struct NeedsConfig {
    std::optional<SomeConfig> m_Config;
};

} // namespace Faults

using namespace Faults;

// A name given in the marker is used as it is, without the module, so the message says just "Dup".
// The second class gives the same name and clashes.
DIGSITE_TYPE(Faults::DupA, "Faults.DupA").Module("Fault.Dup").Marker(Tessel::Controller("Dup"));
DIGSITE_TYPE(Faults::DupB, "Faults.DupB").Module("Fault.Dup").Marker(Tessel::Controller("Dup"));
DIGSITE_TYPE(Faults::IService, "Faults.IService").Module("Fault.Shared");
DIGSITE_TYPE(Faults::Service, "Faults.Service").Module("Fault.Shared").Implements<IService>();
DIGSITE_TYPE(Faults::RecipeTwice, "Faults.RecipeTwice")
    .Module("Fault.Recipe")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&RecipeTwice::MakeA))
    .Marker(Tessel::Bean(&RecipeTwice::MakeB));
// The second argument of the recipe names its scope, and no scope of that name is registered.
DIGSITE_TYPE(Faults::UnknownScope, "Faults.UnknownScope")
    .Module("Fault.Scope")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&UnknownScope::Make, "Nope"));
DIGSITE_TYPE(Faults::NullRecipe, "Faults.NullRecipe")
    .Module("Fault.Null")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&NullRecipe::Make));
// TypeOf makes the bean take the name of the given type, here "Tessel.IObjectFactory, Tessel",
// which the container already uses for a bean of its own.
DIGSITE_TYPE(Faults::TakesFactoryName, "Faults.TakesFactoryName")
    .Module("Fault.Name")
    .Marker(Tessel::Controller().TypeOf<Tessel::IObjectFactory>());
DIGSITE_TYPE(Faults::NeedsArgument, "Faults.NeedsArgument").Module("Fault.Ctor").Marker(Tessel::Controller());
DIGSITE_TYPE(Faults::Twice, "Faults.Twice").Module("Fault.Component").Marker(Tessel::MonoController());
DIGSITE_TYPE(Faults::IFoo, "Faults.IFoo").Module("Fault.Shared");
DIGSITE_TYPE(Faults::FooOne, "Faults.FooOne")
    .Module("Fault.Ambiguous")
    .Implements<IFoo>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Faults::FooTwo, "Faults.FooTwo")
    .Module("Fault.Ambiguous")
    .Implements<IFoo>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Faults::NeedsFoo, "Faults.NeedsFoo")
    .Module("Fault.Ambiguous")
    .Marker(Tessel::Controller())
    .Field("m_Foo", &NeedsFoo::m_Foo, Tessel::Inject{});
DIGSITE_TYPE(Faults::FooA, "Faults.FooA")
    .Module("Fault.Qualifier")
    .Implements<IFoo>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Faults::FooB, "Faults.FooB")
    .Module("Fault.Qualifier")
    .Implements<IFoo>()
    .Marker(Tessel::Controller());
DIGSITE_TYPE(Faults::NeedsQualifiedFoo, "Faults.NeedsQualifiedFoo")
    .Module("Fault.Qualifier")
    .Marker(Tessel::Controller())
    .Field("m_Foo", &NeedsQualifiedFoo::m_Foo, Tessel::Inject{}, Tessel::Qualifier{"Wrong"});
// Still registered, because the message for the missing bean is built from this name and module.
DIGSITE_TYPE(Faults::NotABean, "Faults.NotABean").Module("Fault.Shared");
DIGSITE_TYPE(Faults::NeedsMissing, "Faults.NeedsMissing")
    .Module("Fault.Missing")
    .Marker(Tessel::Controller())
    .Field("m_Missing", &NeedsMissing::m_Missing, Tessel::Inject{});
// Names an init method that is not listed for the class, so it can't be found when the bean is set
// up.
DIGSITE_TYPE(Faults::NoInit, "Faults.NoInit")
    .Module("Fault.Init")
    .Marker(Tessel::Controller().InitMethod("Setup"));
DIGSITE_TYPE(Faults::Loop, "Faults.Loop")
    .Module("Fault.Shared")
    .Field("m_Self", &Loop::m_Self, Tessel::Inject{});
// The prototype scope makes a new object for every request, which turns the self reference into an
// endless chain. The recipe is also what makes the unmarked Loop available as a bean.
DIGSITE_TYPE(Faults::LoopConfigurator, "Faults.LoopConfigurator")
    .Module("Fault.Loop")
    .Marker(Tessel::Configurator{})
    .Marker(Tessel::Bean(&LoopConfigurator::Make, "Prototype"));
DIGSITE_TYPE(Faults::NeedsLoop, "Faults.NeedsLoop")
    .Module("Fault.Loop")
    .Marker(Tessel::Controller())
    .Field("m_Loop", &NeedsLoop::m_Loop, Tessel::Inject{});
DIGSITE_TYPE(Faults::Wrong, "Faults.Wrong").Module("Fault.Shared");
// Registers the bean under the name of Wrong while the object is an Other. The lookup by name
// succeeds, and the mismatch appears only when the field is filled.
DIGSITE_TYPE(Faults::Other, "Faults.Other").Module("Fault.Cast").Marker(Tessel::Controller().TypeOf<Wrong>());
DIGSITE_TYPE(Faults::NeedsWrong, "Faults.NeedsWrong")
    .Module("Fault.Cast")
    .Marker(Tessel::Controller())
    .Field("m_Wrong", &NeedsWrong::m_Wrong, Tessel::Inject{});
DIGSITE_TYPE(Faults::SomeConfig, "Faults.SomeConfig")
    .Module("Fault.Shared")
    .Field("value", &SomeConfig::value);
// The field asks for configuration, and the context is created without anything that could supply
// it.
DIGSITE_TYPE(Faults::NeedsConfig, "Faults.NeedsConfig")
    .Module("Fault.Config")
    .Marker(Tessel::Controller())
    .Field("m_Config", &NeedsConfig::m_Config, Tessel::InjectConfig{});

namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and consist
// of letters, digits or underscores. The message is compared in full, so any change to the wording
// in the container must be repeated here.
struct FaultCase {
    std::string name;
    // Listing a class twice scans its module twice, which is a fault of its own: the NeedsArgument
    // case with two entries fails on the repeated definition, the one with a single entry on the
    // constructor.
    std::vector<std::type_index> scan; // one class per code module to scan
    int twinComponents = 0;            // scene components of Faults::Twice
    std::string message;
};

// Builds a full bean name the way the container writes it: Key("Faults.Loop", "Fault.Shared")
// gives "Faults.Loop, Fault.Shared".
std::string Key(const char* key, const char* module) {
    return std::string(key) + ", " + module;
}

// The table is a local static, built on the first call, so it is complete whenever gtest asks for
// the values, whatever the order in which globals are initialised.
const std::vector<FaultCase>& Cases() {
    static const std::vector<FaultCase> cases = {
        {"DuplicateDefinition", {typeid(DupA)}, 0, "beanDefinition with name: Dup already exist"},
        {"SameModuleScannedTwice",
         {typeid(NeedsArgument), typeid(NeedsArgument)},
         0,
         "beanDefinition with name: " + Key("Faults.NeedsArgument", "Fault.Ctor") + " already exist"},
        {"RecipeNameTaken",
         {typeid(RecipeTwice)},
         0,
         "recipe with that name already exists: " + Key("Faults.IService", "Fault.Shared")},
        {"UnknownScope", {typeid(UnknownScope)}, 0, "there is no scope with name: Nope"},
        {"RecipeMadeNothing",
         {typeid(NullRecipe)},
         0,
         "error in creation bean, can't find suitable constructor for: " +
             Key("Faults.Service", "Fault.Shared")},
        {"BeanNameTaken",
         {typeid(TakesFactoryName)},
         0,
         "bean has already existed with same name: " + Key("Tessel.IObjectFactory", "Tessel")},
        {"NoDefaultConstructor",
         {typeid(NeedsArgument)},
         0,
         "bean hasn't default constructor: " + Key("Faults.NeedsArgument", "Fault.Ctor")},
        {"ComponentNameTaken",
         {typeid(Twice)},
         2,
         "bean with name: " + Key("Faults.Twice", "Fault.Component") + " already exists in context"},
        {"AmbiguousInterface",
         {typeid(NeedsFoo)},
         0,
         "there are 2 or more candidate beans for type: " + Key("Faults.IFoo", "Fault.Shared")},
        {"WrongQualifier",
         {typeid(NeedsQualifiedFoo)},
         0,
         "there are no candidate beans with qualifier name: Wrong bean name: " +
             Key("Faults.IFoo", "Fault.Shared")},
        {"MissingBean",
         {typeid(NeedsMissing)},
         0,
         "bean doesn't exist in context with name: " + Key("Faults.NotABean", "Fault.Shared")},
        {"MissingInitMethod",
         {typeid(NoInit)},
         0,
         "Cant get Init method in class Faults.NoInit maybe It is private"},
        {"PrototypeCycle",
         {typeid(NeedsLoop)},
         0,
         "prototype bean needs itself to be made: " + Key("Faults.Loop", "Fault.Shared")},
        {"BeanOfAnotherType",
         {typeid(NeedsWrong)},
         0,
         "bean with name: " + Key("Faults.Wrong", "Fault.Shared") +
             " can't be injected into field m_Wrong of bean: " + Key("Faults.NeedsWrong", "Fault.Cast")},
        {"NoConfigSource",
         {typeid(NeedsConfig)},
         0,
         "there is no configuration source for field m_Config of bean: " +
             Key("Faults.NeedsConfig", "Fault.Config")},
    };
    return cases;
}

class WiringFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WiringFaultTest, BuildingTheContainerThrowsTheFaultsMessage) {
    const FaultCase& c = GetParam();
    Testing::HeadlessApp app;
    std::vector<Engine::Component*> components;
    // Only one row asks for components. Its two objects, Twin0 and Twin1, have different names but
    // the same class, and a MonoController bean is named after its class by default, so the second
    // one clashes.
    for (int i = 0; i < c.twinComponents; ++i) {
        components.push_back(Engine::Object::Create("Twin" + std::to_string(i))->AddComponent<Twice>());
    }
    // Kept outside the try block: the faults must come from InitContext, and an exception thrown
    // while creating the context fails the test.
    auto context = Tessel::ApplicationContext::Create(std::nullopt, c.scan, true);
    try {
        context->InitContext(components);
        // Reached only when nothing was thrown; without it a fault that goes unreported would
        // pass.
        ADD_FAILURE() << "no TesselException";
    } catch (const Tessel::TesselException& e) {
        // An exception of another type isn't caught here, and gtest reports it as a failure.
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// Uses the row's name in place of a running number, so a failing case can be recognised and
// filtered by its fault.
INSTANTIATE_TEST_SUITE_P(Faults, WiringFaultTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

} // namespace
