/*
 * Builds the container from reflection data: it picks registered types by module and namespace,
 * turns their markers into bean definitions and recipes, creates the beans, adds the scene's
 * components and then configures them. A context owns one SimpleObjectFactory, which does the bean
 * work; lookups and the per-scene calls here forward to it. A single static shared pointer holds
 * the current context until Create replaces it or ResetCurrent drops it, which also happens when
 * the application reports its objects destroyed.
 */
#include "Tessel/Runtime/ApplicationContext.h"

#include <algorithm>

#include "Tessel/Runtime/Attributes/Bean.h"
#include "Tessel/Runtime/Attributes/Configurator.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/reflect/Registry.h"

namespace Tessel {

namespace {
constexpr const char* kContainerModule = "Tessel";
constexpr const char* kContainerNamespace = "Tessel";

// The static sits inside a function so that it is constructed on first use, whatever order the
// translation units initialize in.
std::shared_ptr<ApplicationContext>& Current() {
    static std::shared_ptr<ApplicationContext> current;
    return current;
}

// The beans go with the application, after the scenes' components: those may still call the beans
// (unsubscribe from the event bus, say) while they are destroyed.
const bool g_ForgetOnShutdown = [] {
    // Connected during static initialization; the bool exists only to carry this side effect.
    Engine::Application::objectsDestroyed().Connect([] { ApplicationContext::ResetCurrent(); });
    return true;
}();

// Everything before the last dot: "Core.MainConfigurator" gives "Core". A key without a dot gives
// an empty namespace.
std::string NamespaceOf(const std::string& key) {
    const auto dot = key.rfind('.');
    return dot == std::string::npos ? std::string() : key.substr(0, dot);
}
} // namespace

std::shared_ptr<ApplicationContext>
ApplicationContext::Create(std::optional<std::set<std::string>> namespaces,
                           std::optional<std::vector<std::type_index>> fastSearchClasses,
                           bool isIgnoreNamespaces) {
    (void)g_ForgetOnShutdown;
    // The constructor is private, which std::make_shared can't reach, hence the plain new.
    std::shared_ptr<ApplicationContext> context(
        new ApplicationContext(std::move(namespaces), std::move(fastSearchClasses), isIgnoreNamespaces));
    // Drops the reference to the previous context, which is destroyed here unless someone else
    // still holds it.
    Current() = context;
    return context;
}

ApplicationContext::ApplicationContext(std::optional<std::set<std::string>> namespaces,
                                       std::optional<std::vector<std::type_index>> fastSearchClasses,
                                       bool isIgnoreNamespaces)
    : m_ObjectFactory(std::make_unique<SimpleObjectFactory>()) {
    m_Namespaces = std::move(namespaces);
    // Without a set nothing is added, and TypesToScan then accepts types only when namespaces are
    // ignored.
    if (m_Namespaces) {
        m_Namespaces->insert(kContainerNamespace);
    }
    m_FastSearchNamespacesByClasses = std::move(fastSearchClasses);
    m_IsIgnoreNamspaces = isIgnoreNamespaces;
}

ApplicationContext::~ApplicationContext() = default;

// The pointer is borrowed: it doesn't keep the context alive past a later Create or ResetCurrent.
ApplicationContext* ApplicationContext::GetContext() {
    return Current().get();
}

void ApplicationContext::ResetCurrent() {
    // Moved out first: beans going away may ask for the current context.
    auto gone = std::move(Current());
    Current().reset();
    // If this was the last reference, the context is destroyed here, while GetContext already
    // returns null.
    gone.reset();
}

BeanObject ApplicationContext::GetBean(const std::string& name, const QualifierName& qualifier) {
    return m_ObjectFactory->GetBean(name, qualifier);
}

BeanObject ApplicationContext::GetBeanOfType(const TypeRef& type, const QualifierName& qualifier) {
    return m_ObjectFactory->GetBeanOfType(type, qualifier);
}

std::optional<std::vector<BeanObject>> ApplicationContext::GetBeansByInterface(const TypeRef& type) {
    return m_ObjectFactory->GetBeansByInterface(type);
}

// First settles the list of modules, then collects their types module by module, in the registry's
// order within each.
std::vector<const Engine::Reflect::TypeInfo*> ApplicationContext::TypesToScan() const {
    const auto& all = Engine::Reflect::Registry::Instance().All();
    std::vector<std::string> modules;
    if (m_FastSearchNamespacesByClasses) {
        for (const auto& type : *m_FastSearchNamespacesByClasses) {
            // A class that isn't registered contributes no module.
            if (const auto* info = Engine::Reflect::Registry::Instance().Find(type)) {
                modules.push_back(info->module);
            }
        }
        modules.emplace_back(kContainerModule);
    } else {
        for (const auto* info : all) {
            // Each module is listed once here, because the loop below walks all types again for
            // every entry.
            if (std::find(modules.begin(), modules.end(), info->module) == modules.end()) {
                modules.push_back(info->module);
            }
        }
    }
    std::vector<const Engine::Reflect::TypeInfo*> types;
    for (const auto& module : modules) {
        for (const auto* info : all) {
            if (info->module != module) {
                continue;
            }
            // The namespace has to match exactly, not as a prefix: with "Core" in the set,
            // "Core.MainConfigurator" passes, but "Core.Sub.Foo" has the namespace "Core.Sub" and
            // is left out.
            if (!m_IsIgnoreNamspaces && !(m_Namespaces && m_Namespaces->count(NamespaceOf(info->key)))) {
                continue;
            }
            types.push_back(info);
        }
    }
    return types;
}

// The order matters: all definitions are collected before any bean is created, and the components
// join before configuration, so wiring doesn't depend on the order in which types were scanned.
void ApplicationContext::InitContext(const std::vector<Engine::Component*>& components) {
    for (const auto* type : TypesToScan()) {
        // A type with both markers is handled as a configurator only and gets no definition of its
        // own.
        if (type->HasMarker<Attributes::Configurator>()) {
            ConfiguratorHandler(*type);
        } else if (type->GetInheritedMarker<Attributes::Controller>()) {
            ControllerHandler(*type);
        }
    }
    CreateBeans();
    AddComponentsToBeans(components);
    ConfigureBeans();
}

// Makes one instance of the configurator and registers a definition for each of its Bean markers.
// Throws when the type can't be created or destroyed through reflection.
void ApplicationContext::ConfiguratorHandler(const Engine::Reflect::TypeInfo& type) {
    if (!type.create || !type.destroy) {
        throw TesselException("bean hasn't default constructor: " + TypeKeyOf(type));
    }
    void* instance = type.create();
    // Ownership is taken before the loop, so an exception while registering beans still destroys
    // the instance.
    std::shared_ptr<void> owner(instance, type.destroy);
    const BeanObject configurator = BeanObject::Plain(instance, type, owner);
    for (const auto* bean : type.GetMarkers<Attributes::Bean>()) {
        // Declared inside the loop so that one bean's implementation or init method can't carry
        // over to the next.
        std::string name;
        std::string implementation;
        std::optional<std::string> init, destroy;
        // With an implementation class, its key serves as both name and class, and its init and
        // destroy methods are looked up. A recipe bean is named by the declared return type, even
        // if the method returns a subclass; its implementation stays empty and no such methods are
        // looked up.
        if (bean->Impl()) {
            name = TypeKeyOf(*bean->Impl());
            implementation = name;
            m_ObjectFactory->FoundInitAndDestroyMethods(
                Engine::Reflect::Registry::Instance().Find(*bean->Impl()), init, destroy);
        } else {
            name = TypeKeyOf(bean->ReturnType());
            m_ObjectFactory->AddBeanRecipe(configurator, *bean, name);
        }
        m_ObjectFactory->AddBeanDefinition(name, implementation, bean->Scope(), init, destroy);
    }
}

// Controllers are registered as singletons. The name comes from the marker, or from the type's key
// when the marker gives none; an inherited marker brings its explicit name along to the subclass.
void ApplicationContext::ControllerHandler(const Engine::Reflect::TypeInfo& type) {
    const auto* marker = type.GetInheritedMarker<Attributes::Controller>();
    const std::string value = marker ? marker->Value() : std::string();
    const std::string implementation = TypeKeyOf(type);
    std::optional<std::string> init, destroy;
    m_ObjectFactory->FoundInitAndDestroyMethods(&type, init, destroy);
    m_ObjectFactory->AddBeanDefinition(value.empty() ? implementation : value, implementation,
                                       BeanDefinition::SingeltonScope, init, destroy);
}

std::vector<std::string>
ApplicationContext::AddComponentsToBeans(const std::vector<Engine::Component*>& components) {
    return m_ObjectFactory->AddComponentsToBeans(components);
}

// Configures one component outside InitContext, such as one from a cloned template. Null input
// gives an empty BeanObject.
BeanObject ApplicationContext::ConfigureObject(Engine::Component* component) {
    if (Engine::IsNull(component)) {
        return {};
    }
    // typeid on the dereferenced pointer yields the concrete class, not Component, so its own
    // marker can be found; the null check has to come first.
    const auto* type = Engine::Reflect::Registry::Instance().Find(typeid(*component));
    const auto* marker = type ? type->GetInheritedMarker<Attributes::MonoController>() : nullptr;
    // Components of unregistered types and those without a MonoController marker share the name
    // "prefab".
    const std::string name =
        marker ? m_ObjectFactory->GetNameFromMonoController(*marker, *component) : "prefab";
    return m_ObjectFactory->ConfigureBean(name, BeanObject::FromComponent(component));
}

// The argument is a tag type, like the one a MonoController marker names, not an
// ApplicationContext.
void ApplicationContext::ConfigureBeansInContext(std::type_index context) {
    m_ObjectFactory->ConfigureBeansInContext(context);
}

void ApplicationContext::ClearBeansFromContext(std::type_index context) {
    m_ObjectFactory->ClearBeansFromContext(context);
}

void ApplicationContext::AddScope(const std::string& name, std::shared_ptr<IScope> scope) {
    m_ObjectFactory->AddScope(name, std::move(scope));
}

// Takes the same path as the scan's handlers; call it before InitContext for the definition to be
// present when CreateBeans runs.
void ApplicationContext::AddBeanDefinition(const std::string& name, const std::string& implementation,
                                           const std::string& scope, std::optional<std::string> initMethod,
                                           std::optional<std::string> destroyMethod) {
    m_ObjectFactory->AddBeanDefinition(name, implementation, scope, std::move(initMethod),
                                       std::move(destroyMethod));
}

void ApplicationContext::CreateBeans() {
    m_ObjectFactory->CreateBeans();
}

void ApplicationContext::ConfigureBeans() {
    m_ObjectFactory->ConfigureBeans();
}

} // namespace Tessel
