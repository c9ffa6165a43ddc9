// Scene components as beans: contexts, rebinding, components configured on demand, clones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessApp.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Init.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/BeanContainerForTemplates.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "Tessel/Runtime/FastMonoController.h"
#include "Tessel/Runtime/TesselException.h"
#include "Tessel/Runtime/TesselUtils.h"
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

namespace Bind {

// Follows scene components into a container and out again. Each test loads a scene from JSON, and
// most then hand its components to a new context, which also scans the module of a listed class.
// The component classes below have fields to be filled, and their init methods either write to
// this log or count their calls, so a test can tell what was configured, how often and in what
// order. The log is global and the fixture empties it before each test.
std::vector<std::string> g_Events;

class IPanel {
public:
    virtual ~IPanel() = default;
};
struct Service {
    int made = 0;
};
// The interface is a second base, so an IPanel pointer may differ in address from the Panel
// pointer. The tests therefore cast to the interface before comparing.
class Panel final : public Engine::Component, public IPanel {
public:
    void Init() { g_Events.push_back("init " + gameObject().name()); }
    void Teardown() { g_Events.push_back("teardown " + gameObject().name()); }
    Service* m_Service = nullptr;
};
// Takes the interface once as a single reference and once as a list. Both use Ref, which reads as
// null once the component is destroyed.
class PanelUser final : public Engine::Component {
public:
    Engine::Ref<IPanel> m_Panel;
    std::vector<Engine::Ref<IPanel>> m_Panels;
};
class GlobalPanel final : public Engine::Component {
public:
    Service* m_Service = nullptr;
};
class Named final : public Engine::Component {};
// Has no MonoController marker, so it is never a bean. It gets its service through its base class
// when it is enabled after an inactive start.
class Late final : public Tessel::FastMonoController {
public:
    void Setup() { ++setups; }
    Service* m_Service = nullptr;
    int setups = 0;
};
// Also without a marker: building a context leaves it alone, and its fields are filled only when
// it is cloned through TesselUtils.
class Cloned final : public Engine::Component {
public:
    void Setup() { ++setups; }
    Service* m_Service = nullptr;
    // A count and not a flag, so that a second configuration of the same object would show.
    int setups = 0;
};

// Plain pointers that an interface lookup would fill with a scene component.
struct PlainUser {
    IPanel* m_Panel = nullptr;
};
struct PlainListUser {
    std::vector<IPanel*> m_Panels;
};

} // namespace Bind

using namespace Bind;

DIGSITE_TYPE(Bind::IPanel, "Bind.IPanel").Module("Bind");
// The marker makes the scan turn this class into a bean, found under "Bind.Service, Bind".
DIGSITE_TYPE(Bind::Service, "Bind.Service").Module("Bind").Marker(Tessel::Controller());
// The marker refers to its init and destroy methods by name, so both must also be listed as
// methods here under the same spelling. A name that isn't listed is a wiring error.
DIGSITE_TYPE(Bind::Panel, "Bind.Panel")
    .Module("Bind")
    .Implements<IPanel>()
    .Marker(Tessel::MonoController().InitMethod("Init").DestroyMethod("Teardown"))
    .Field("m_Service", &Panel::m_Service, Tessel::Inject{})
    .Method("Init", &Panel::Init)
    .Method("Teardown", &Panel::Teardown);
DIGSITE_TYPE(Bind::PanelUser, "Bind.PanelUser")
    .Module("Bind")
    .Marker(Tessel::MonoController())
    .Field("m_Panel", &PanelUser::m_Panel, Tessel::Inject{})
    .Field("m_Panels", &PanelUser::m_Panels, Tessel::Inject{});
// Names its context explicitly; Panel, which names none, ends up in the scene context.
DIGSITE_TYPE(Bind::GlobalPanel, "Bind.GlobalPanel")
    .Module("Bind")
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Field("m_Service", &GlobalPanel::m_Service, Tessel::Inject{});
// Takes the bean name from the scene object instead of the class, which lets several instances
// live in one context.
DIGSITE_TYPE(Bind::Named, "Bind.Named")
    .Module("Bind")
    .Marker(Tessel::MonoController().NameBySceneObject(true));
// Here the init method is marked on the method itself and not named in a class marker. Cloned does
// the same.
DIGSITE_TYPE(Bind::Late, "Bind.Late")
    .Module("Bind")
    .Base<Tessel::FastMonoController>()
    .Field("m_Service", &Late::m_Service, Tessel::Inject{})
    .Method("Setup", &Late::Setup, Tessel::Init{});
DIGSITE_TYPE(Bind::Cloned, "Bind.Cloned")
    .Module("Bind")
    .Field("m_Service", &Cloned::m_Service, Tessel::Inject{})
    .Method("Setup", &Cloned::Setup, Tessel::Init{});

// Sits in a module of its own, as does the list variant below. A scan of Service's module must not
// pick either up, because their fields make InitContext throw as soon as a Panel is present.
DIGSITE_TYPE(Bind::PlainUser, "Bind.PlainUser")
    .Module("Bind.Plain")
    .Marker(Tessel::Controller())
    .Field("m_Panel", &PlainUser::m_Panel, Tessel::Inject{});
DIGSITE_TYPE(Bind::PlainListUser, "Bind.PlainListUser")
    .Module("Bind.PlainList")
    .Marker(Tessel::Controller())
    .Field("m_Panels", &PlainListUser::m_Panels, Tessel::Inject{});

namespace {

const std::type_index kScene = typeid(Tessel::Context::SceneContext);
const std::type_index kGlobal = typeid(Tessel::Context::GlobalContext);

struct BindingFixture : ::testing::Test {
    Testing::HeadlessApp app;
    // Declared after the app, so the fixture lets go of its context before the app is destroyed.
    std::shared_ptr<Tessel::ApplicationContext> context;
    void SetUp() override { g_Events.clear(); }

    // Walks the roots in order and collects the components of each whole subtree. Passing true
    // includes inactive objects, without which the Late component that starts inactive would never
    // reach the context.
    std::vector<Engine::Component*> ComponentsOf(const std::string& scene) {
        std::vector<Engine::Component*> out;
        for (Engine::Object* root : Engine::SceneManager::GetSceneByName(scene)->GetRootGameObjects()) {
            for (auto* c : root->GetComponentsInChildren<Engine::Component>(true)) {
                out.push_back(c);
            }
        }
        return out;
    }
    // Naming Service is enough to scan all of the Bind module. The components themselves come from
    // the scene and are passed in at initialisation. The scene must already be loaded, since its
    // roots are looked up by name.
    void Build(const std::string& scene) {
        context = Tessel::ApplicationContext::Create(std::nullopt,
                                                     std::vector<std::type_index>{typeid(Service)}, true);
        context->InitContext(ComponentsOf(scene));
    }
};

TEST_F(BindingFixture, SceneComponentsBecomeBeansOfTheirContext) {
    app.LoadScene("First", R"({"name": "First", "objects": [
        {"name": "PanelA", "components": [{"type": "Bind.Panel"}]},
        {"name": "User", "components": [{"type": "Bind.PanelUser"}]},
        {"name": "Keeper", "components": [{"type": "Bind.GlobalPanel"}]}]})");
    Build("First");
    auto* panel = dynamic_cast<Panel*>(app.Find("PanelA")->GetComponent<Panel>());
    EXPECT_EQ(context->GetBean<IPanel>(), static_cast<IPanel*>(panel));
    // Injection and lookup give the same Service object, so it is shared and not made anew for
    // each field.
    EXPECT_EQ(panel->m_Service, context->GetBean<Service>());
    auto* user = app.Find("User")->GetComponent<PanelUser>();
    EXPECT_EQ(user->m_Panel.Get(), static_cast<IPanel*>(panel));
    // One implementor in the scene gives a list of one, the same panel as in the single field.
    ASSERT_EQ(user->m_Panels.size(), 1u);
    // Comparing the whole log also proves that init ran just once.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"init PanelA"}));
    auto& factory = context->ObjectFactory();
    EXPECT_EQ(factory.ContextOf("Bind.Panel, Bind"), std::optional<std::type_index>(kScene));
    EXPECT_EQ(factory.ContextOf("Bind.GlobalPanel, Bind"), std::optional<std::type_index>(kGlobal));
    // Service names no context and is not a component, and lands in the global one. That is why it
    // outlives the clearing of the scene context in the rebinding test.
    EXPECT_EQ(factory.ContextOf("Bind.Service, Bind"), std::optional<std::type_index>(kGlobal));
}

TEST_F(BindingFixture, APlainPointerFieldRefusesASceneComponent) {
    app.LoadScene("First", R"({"name": "First", "objects": [
        {"name": "PanelA", "components": [{"type": "Bind.Panel"}]}]})");
    // Runs once for a single pointer and once for a vector of pointers, each with a new context
    // over the same scene. A plain pointer could not notice that its component had been destroyed,
    // as a Ref does.
    for (const std::type_index user : {std::type_index(typeid(PlainUser)), std::type_index(typeid(PlainListUser))}) {
        context = Tessel::ApplicationContext::Create(
            std::nullopt, std::vector<std::type_index>{typeid(Service), user}, true);
        try {
            context->InitContext(ComponentsOf("First"));
            ADD_FAILURE() << user.name() << ": a component went into a plain pointer";
        } catch (const Tessel::TesselException& e) {
            // Looks for a fragment only, because the start of the message depends on the class and
            // field involved.
            EXPECT_NE(std::string(e.what()).find("is a scene component and can't be held by the plain pointer field"),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(BindingFixture, RebindingDropsThePreviousSceneAndServesTheNewOne) {
    app.LoadScene("First", R"({"name": "First", "objects": [
        {"name": "PanelA", "components": [{"type": "Bind.Panel"}]}]})");
    Build("First");
    // Kept to show later that the global bean is still the same object after the scene's beans are
    // replaced.
    auto* service = context->GetBean<Service>();
    // Clearing calls the destroy method while the component still exists, hence the teardown entry
    // after the init entry.
    context->ClearBeansFromContext(kScene);
    EXPECT_EQ(g_Events, (std::vector<std::string>{"init PanelA", "teardown PanelA"}));
    try {
        (void)context->GetBean<Panel>();
        ADD_FAILURE() << "the cleared bean is still found";
    } catch (const Tessel::TesselException& e) {
        EXPECT_EQ(std::string(e.what()), "bean doesn't exist in context with name: Bind.Panel, Bind");
    }
    // The interface's only implementor is gone: the lookup falls back to a bean named by the interface.
    try {
        (void)context->GetBean<IPanel>();
        ADD_FAILURE() << "the cleared interface is still found";
    } catch (const Tessel::TesselException& e) {
        EXPECT_EQ(std::string(e.what()), "bean doesn't exist in context with name: Bind.IPanel, Bind");
    }
    app.LoadScene("Second", R"({"name": "Second", "objects": [
        {"name": "PanelB", "components": [{"type": "Bind.Panel"}]}]})");
    // Registration comes first and returns the names it added; configuration then fills the fields
    // and runs init. The old panel had to be cleared before this, since PanelB takes the same
    // name, "Bind.Panel, Bind", and a taken name is an error.
    const auto added = context->AddComponentsToBeans(ComponentsOf("Second"));
    context->ConfigureBeansInContext(kScene);
    EXPECT_EQ(added, (std::vector<std::string>{"Bind.Panel, Bind"}));
    auto* panelB = app.Find("PanelB")->GetComponent<Panel>();
    EXPECT_EQ(context->GetBean<IPanel>(), static_cast<IPanel*>(panelB));
    EXPECT_EQ(panelB->m_Service, service);
    EXPECT_EQ(context->GetBean<Service>(), service);
    EXPECT_EQ(g_Events.back(), "init PanelB");
}

TEST_F(BindingFixture, AComponentOfAnUnloadedSceneIsDroppedWithoutBeingCalled) {
    app.LoadScene("First", R"({"name": "First", "objects": [
        {"name": "PanelA", "components": [{"type": "Bind.Panel"}]},
        {"name": "User", "components": [{"type": "Bind.PanelUser"}]}]})");
    Build("First");
    auto* user = app.Find("User")->GetComponent<PanelUser>();
    // Keeps the user out of reach of scene unloading, so its reference can be examined after the
    // panel alone is destroyed.
    Engine::DontDestroyOnLoad(app.Find("User"));
    Engine::DestroyImmediate(app.Find("PanelA"));
    EXPECT_TRUE(user->m_Panel.IsNull());
    // The bean's entry is still there but its component is gone, so the lookup gives null. Once an
    // entry has been cleared, the lookup throws instead.
    EXPECT_EQ(context->GetBean<IPanel>(), nullptr);
    context->ClearBeansFromContext(kScene);
    // No teardown entry: the destroy method must not run on a component that no longer exists.
    EXPECT_EQ(g_Events, (std::vector<std::string>{"init PanelA"}));
}

TEST_F(BindingFixture, TwoComponentsOfAClassNeedDistinctNames) {
    app.LoadScene("First", R"({"name": "First", "objects": [
        {"name": "One", "components": [{"type": "Bind.Named"}]},
        {"name": "Two", "components": [{"type": "Bind.Named"}]}]})");
    Build("First");
    auto* one = app.Find("One")->GetComponent<Named>();
    // The name is built from the object's name and its instance id: an object One with id 42 would
    // give "gameObject.One.42". The id keeps objects of the same name apart.
    const std::string name = "gameObject.One." + std::to_string(one->gameObject().GetInstanceID());
    EXPECT_EQ(context->GetBean(name).As<Named>(), one);
    // Named by scene object, the class's key finds nothing.
    EXPECT_THROW((void)context->GetBean<Named>(), Tessel::TesselException);
}

TEST_F(BindingFixture, ConfigureObjectFillsFieldsWithoutRegistering) {
    app.LoadScene("First", R"({"name": "First", "objects": [{"name": "Panel", "components": []}]})");
    Build("First");
    // Added after the context was built, so the context has not seen this component until it is
    // passed to ConfigureObject.
    auto* panel = app.Find("Panel")->AddComponent<Panel>();
    (void)context->ConfigureObject(panel);
    EXPECT_EQ(panel->m_Service, context->GetBean<Service>());
    // The fields are filled, but no entry was made under the class's name, so a lookup still
    // throws.
    EXPECT_THROW((void)context->GetBean<Panel>(), Tessel::TesselException);
}

TEST_F(BindingFixture, AnInactiveSelfConfiguringComponentIsConfiguredOnFirstEnable) {
    app.LoadScene("First", R"({"name": "First", "objects": [
        {"name": "Waiting", "active": false, "components": [{"type": "Bind.Late"}]},
        {"name": "Awake", "components": [{"type": "Bind.Late"}]}]})");
    Build("First");
    auto* waiting = app.Find("Waiting")->GetComponent<Late>();
    auto* awake = app.Find("Awake")->GetComponent<Late>();
    // The flag is set while the context is built, because the object was inactive then. It is what
    // makes the first enable configure the component.
    EXPECT_TRUE(waiting->IsInactiveOnStart());
    EXPECT_EQ(waiting->m_Service, nullptr);
    app.Find("Waiting")->SetActive(true);
    EXPECT_EQ(waiting->m_Service, context->GetBean<Service>());
    EXPECT_EQ(waiting->setups, 1);
    app.Find("Waiting")->SetActive(false);
    app.Find("Waiting")->SetActive(true);
    // Switching off and on again must not repeat the setup, so the count stays at 1.
    EXPECT_EQ(waiting->setups, 1);
    // Active at registration and without MonoController: neither a bean nor configured.
    EXPECT_EQ(awake->m_Service, nullptr);
    EXPECT_FALSE(awake->IsInactiveOnStart());
}

// The template's container lists its child as "Template/Inner". When the template is cloned, that
// entry has to lead to the clone's own child, so that both Cloned components of the copy are
// configured and not the originals.
TEST_F(BindingFixture, AClonedTemplateIsConfiguredWithTheObjectsItLists) {
    app.LoadScene("First", R"({"name": "First", "objects": [
        {"name": "Template", "components": [{"type": "Bind.Cloned"},
            {"type": "Tessel.BeanContainerForTemplates", "fields": {"m_Beans": ["Template/Inner"]}}],
         "children": [{"name": "Inner", "components": [{"type": "Bind.Cloned"}]}]}]})");
    Build("First");
    auto* original = app.Find("Template")->GetComponent<Cloned>();
    Cloned* clone =
        Tessel::TesselUtils::Instantiate(*original, Engine::Vector3(1, 2, 3), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, original);
    EXPECT_EQ(clone->m_Service, context->GetBean<Service>());
    EXPECT_EQ(clone->setups, 1);
    // The template stays unconfigured; only the copy is filled.
    EXPECT_EQ(original->m_Service, nullptr);
    // Searched from the clone's transform, so this is the copied child and not the template's.
    auto* inner = clone->gameObject().transform().Find("Inner");
    ASSERT_NE(inner, nullptr);
    auto* innerCloned = inner->gameObject().GetComponent<Cloned>();
    EXPECT_EQ(innerCloned->m_Service, context->GetBean<Service>());
    EXPECT_EQ(innerCloned->setups, 1);
    EXPECT_EQ(clone->transform().position(), Engine::Vector3(1, 2, 3));
}

TEST_F(BindingFixture, WithoutAContextAClonedTemplateIsLeftAsItIs) {
    app.LoadScene(
        "First",
        R"({"name": "First", "objects": [{"name": "Template", "components": [{"type": "Bind.Cloned"}]}]})");
    // Instantiate is given no context and relies on the current one, so resetting that leaves it
    // nothing to configure with. The clone is still made, but its setup never runs.
    Tessel::ApplicationContext::ResetCurrent();
    auto* original = app.Find("Template")->GetComponent<Cloned>();
    Cloned* clone =
        Tessel::TesselUtils::Instantiate(*original, Engine::Vector3(0, 0, 0), Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->setups, 0);
}

} // namespace
