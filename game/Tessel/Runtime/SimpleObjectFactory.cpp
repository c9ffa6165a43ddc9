/*
 * Turns bean definitions, recipes and scene components into configured objects and answers lookups
 * for them by name, class or interface. Definitions and recipes come first, then CreateBeans fills
 * the bean table through the scopes, and ConfigureBeans collects the post processors and runs the
 * passes over the stored beans. Scene components join later through AddComponentsToBeans and are
 * configured and cleared by context. Singletons are stored ready made, while a prototype is stored
 * as a holder that PrototypeCheck turns into a fresh, configured instance at each lookup. The name
 * ties the tables together: bean, definition, recipe, context tag and interface candidates are all
 * matched by it.
 */
#include "Tessel/Runtime/SimpleObjectFactory.h"

#include <algorithm>
#include <climits>

#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/FastBeanPostProcessor.h"
#include "Tessel/Runtime/Attributes/Init.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "Tessel/Runtime/FastMonoController.h"
#include "Tessel/Runtime/IBeanPostProcessor.h"
#include "Tessel/Runtime/IScope.h"
#include "Tessel/Runtime/InjectBeanPostProcessor.h"
#include "Tessel/Runtime/InjectConfigBeanPostProcessor.h"
#include "Tessel/Runtime/TesselException.h"
#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Tessel::IObjectFactory, "Tessel.IObjectFactory").Module("Tessel");
DIGSITE_TYPE(Tessel::SimpleObjectFactory, "Tessel.SimpleObjectFactory")
    .Module("Tessel")
    .Implements<Tessel::IObjectFactory>();
DIGSITE_TYPE(Tessel::IBeanPostProcessor, "Tessel.IBeanPostProcessor").Module("Tessel");
DIGSITE_TYPE(Tessel::IOrdered, "Tessel.IOrdered").Module("Tessel");

namespace Tessel {

namespace {
// Deep enough for any real chain of prototypes; a prototype that needs itself never ends.
constexpr int kMaxPrototypeDepth = 64;

// Counts in the destructor as well, so the depth is restored when making or configuring a
// prototype throws.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

// A vector gives no promise about the order in which it destroys its elements, so they are popped
// from the back. An object made later may use an earlier one, which is then still alive, and
// memory is freed only if this was the last shared pointer to it.
void FreeNewestFirst(std::vector<std::shared_ptr<void>>& objects) {
    while (!objects.empty()) {
        objects.pop_back();
    }
}
} // namespace

// Names the context that asks while a bean is configured; a prototype being made keeps its asker's.
class SimpleObjectFactory::AskingScope {
public:
    AskingScope(SimpleObjectFactory& factory, const std::string& beanName)
        : m_Factory(factory), m_Previous(factory.m_Asking) {
        // The context changes only outside prototype creation. If a global bean needs prototype P
        // and P needs prototype Q, the depth is 1 while P is configured, so Q is also held for the
        // global context and lives as long as P.
        if (factory.m_PrototypeDepth == 0) {
            factory.m_Asking = factory.ContextOf(beanName).value_or(typeid(Context::SceneContext));
        }
    }
    // Scopes nest when configuring one bean leads to another, so the earlier value is put back
    // rather than cleared. This also happens when an exception passes through.
    ~AskingScope() { m_Factory.m_Asking = m_Previous; }
    AskingScope(const AskingScope&) = delete;
    AskingScope& operator=(const AskingScope&) = delete;

private:
    SimpleObjectFactory& m_Factory;
    std::optional<std::type_index> m_Previous;
};

// A lookup made while no bean is being configured counts as coming from the scene context.
std::type_index SimpleObjectFactory::AskingContext() const {
    return m_Asking.value_or(typeid(Context::SceneContext));
}

SimpleObjectFactory::SimpleObjectFactory() {
    // A definition with any other scope name needs a matching AddScope before CreateBeans, which
    // throws on an unknown scope.
    m_Scopes.emplace(BeanDefinition::SingeltonScope, std::make_shared<SingletonScope>());
    m_Scopes.emplace(BeanDefinition::PrototypeScope, std::make_shared<PrototypeScope>());
}

SimpleObjectFactory::~SimpleObjectFactory() {
    // Processors, recipes and the bean table hold bean objects that can share ownership, so they
    // let go first. Prototype instances follow, and the singletons they may point at go last. No
    // destroy method is called here; that happens in ClearBeansFromContext.
    postProcessors.clear();
    m_FastPostProcessors.clear();
    m_BeanRecipes.clear();
    m_BeansContainer.Clear();
    for (auto& [context, instances] : m_PrototypeInstances) {
        FreeNewestFirst(instances);
    }
    m_PrototypeInstances.clear();
    FreeNewestFirst(m_Owned);
}

// ---- definitions, recipes, scopes -------------------------------------------------------------------

void SimpleObjectFactory::AddBeanDefinition(const std::string& name, const std::string& implementation,
                                            const std::string& scope, std::optional<std::string> initMethod,
                                            std::optional<std::string> destroyMethod) {
    if (m_BeanDefinitionsContainer.Contains(name)) {
        throw TesselException("beanDefinition with name: " + name + " already exist");
    }
    Definition d;
    d.definition.SetBeanClassName(implementation);
    d.definition.SetBeanName(name);
    d.definition.SetScope(scope);
    d.definition.SetDestroyMethodName(std::move(destroyMethod));
    d.definition.SetInitMethodName(std::move(initMethod));
    // An empty implementation marks a bean made by a recipe. Its class is unknown here, so
    // classType stays null and the init and destroy calls fall back to the type of the finished
    // object.
    d.classType = implementation.empty() ? nullptr : FindTypeByKey(implementation);
    // The local definition has been moved from by now, so the interface map must be filled from
    // the stored one.
    const Definition& stored = m_BeanDefinitionsContainer.Set(name, std::move(d));
    AddToInterfaceMapNewBean(stored.definition);
}

void SimpleObjectFactory::AddBeanRecipe(BeanObject configurator, const Attributes::Bean& method,
                                        const std::string& name) {
    // CreateInstance finds a recipe by the bean name of a definition without a class, so one name
    // can have only one recipe.
    if (m_BeanRecipes.count(name)) {
        throw TesselException("recipe with that name already exists: " + name);
    }
    m_BeanRecipes.emplace(name, BeanRecipeObject(std::move(configurator), method));
}

void SimpleObjectFactory::AddScope(const std::string& name, std::shared_ptr<IScope> scope) {
    // An existing scope of the same name is replaced, the built-in ones included. A null scope is
    // accepted here but makes CreateBeans throw when a definition uses it.
    m_Scopes[name] = std::move(scope);
}

void SimpleObjectFactory::RemoveScope(const std::string& name) {
    m_Scopes.erase(name);
}

std::vector<const Engine::Reflect::TypeInfo*>
SimpleObjectFactory::InterfacesOf(const Engine::Reflect::TypeInfo& type) const {
    // Every interface the class reaches: its own, its base classes', and the interfaces those extend.
    std::vector<const Engine::Reflect::TypeInfo*> out;
    std::vector<const Engine::Reflect::TypeInfo*> frontier{&type};
    std::unordered_set<const Engine::Reflect::TypeInfo*> seen{&type};
    const auto& registry = Engine::Reflect::Registry::Instance();
    while (!frontier.empty()) {
        std::vector<const Engine::Reflect::TypeInfo*> next;
        for (const auto* t : frontier) {
            for (const auto& base : t->bases) {
                const auto* info = registry.Find(base.type);
                // A base without a registry entry is skipped together with everything above it.
                // The seen set keeps an interface reached by two routes from being listed twice,
                // which would make one bean look like two candidates.
                if (!info || !seen.insert(info).second) {
                    continue;
                }
                if (base.isInterface) {
                    out.push_back(info);
                }
                // Plain base classes are not reported but are still followed, since their
                // interfaces count for the derived class.
                next.push_back(info);
            }
        }
        frontier = std::move(next);
    }
    return out;
}

void SimpleObjectFactory::AddToInterfaceMapNewBean(const BeanDefinition& definition) {
    const auto* type = FindTypeByKey(definition.BeanClassName());
    // Without a known class there are no interfaces to list, so a bean made by a recipe gets no
    // candidate entry and is found by its name only.
    if (!type) {
        return;
    }
    for (const auto* iface : InterfacesOf(*type)) {
        // Names are stored instead of objects, so a candidate can be listed before its bean is
        // made. Lookups therefore have to cope with a name that has no bean yet.
        m_MapInterfaceToBeans[iface].push_back(definition.BeanName());
    }
}

const std::vector<std::string>*
SimpleObjectFactory::GetBeanQualifierToNameByInterface(const std::string& key) const {
    const auto* type = FindTypeByKey(key);
    if (!type) {
        return nullptr;
    }
    auto it = m_MapInterfaceToBeans.find(type);
    // The list can be empty rather than missing: ClearBeansFromContext removes names but leaves
    // the entry. The pointer leads into the live map, so its content changes as beans come and go.
    return it == m_MapInterfaceToBeans.end() ? nullptr : &it->second;
}

const BeanDefinition* SimpleObjectFactory::FindDefinition(const std::string& name) const {
    const Definition* d = m_BeanDefinitionsContainer.Find(name);
    // Points into the table, so it must not be kept across ClearBeansFromContext, which erases
    // definitions.
    return d ? &d->definition : nullptr;
}

std::optional<std::type_index> SimpleObjectFactory::ContextOf(const std::string& name) const {
    const std::type_index* tag = m_BeansContext.Find(name);
    return tag ? std::optional<std::type_index>(*tag) : std::nullopt;
}

// ---- creation -------------------------------------------------------------------------------------------

void SimpleObjectFactory::CreateBeans() {
    for (const auto& node : m_BeanDefinitionsContainer.Nodes()) {
        const BeanDefinition& definition = node->value.definition;
        auto scope = m_Scopes.find(definition.Scope());
        if (scope == m_Scopes.end() || !scope->second) {
            throw TesselException("there is no scope with name: " + definition.Scope());
        }
        BeanObject object = scope->second->Get(definition, *this);
        // An empty result means that a definition without a class had no recipe. A holder passes
        // because nothing has been made yet; for a prototype the missing recipe shows up later as
        // a null object from the lookup.
        if (object.IsNull() && !object.IsHolder()) {
            throw TesselException("error in creation bean, can't find suitable constructor for: " +
                                  definition.BeanName());
        }
        // Kept in creation order, which is what lets the destructor free the newest singleton
        // first.
        if (!object.IsHolder() && object.Keep()) {
            m_Owned.push_back(object.Keep());
        }
        AddBean(definition.BeanName(), std::move(object));
    }
    // Makes the factory itself available as a bean. AddBean refuses a taken name, so CreateBeans
    // cannot be repeated while this entry exists.
    AddBean(TypeRefOf<IObjectFactory>().key, BeanObject::From<SimpleObjectFactory>(this));
    // This lookup throws when the inject processor has not been registered, so that bean is
    // required. The config processor below is looked up with Find and may be absent.
    auto* inject = GetBean(InjectBeanPostProcessor::BeanName).As<InjectBeanPostProcessor>();
    if (inject) {
        inject->ObjectFactory(this);
    }
    if (const BeanObject* config = m_BeansContainer.Find(TypeRefOf<InjectConfigBeanPostProcessor>().key)) {
        if (auto* processor = config->As<InjectConfigBeanPostProcessor>()) {
            processor->ObjectFactory(this);
        }
    }
}

void SimpleObjectFactory::AddBean(const std::string& name, BeanObject object) {
    if (m_BeansContainer.Contains(name)) {
        throw TesselException("bean has already existed with same name: " + name);
    }
    m_BeansContainer.Set(name, std::move(object));
    // Global is only the starting tag. AddComponentsToBeans overwrites it right after adding a
    // component.
    m_BeansContext.Set(name, typeid(Context::GlobalContext));
}

BeanObject SimpleObjectFactory::GetNewObject(const BeanDefinition& beanDefinition) {
    return CreateInstance(beanDefinition);
}

BeanObject SimpleObjectFactory::CreateInstance(const BeanDefinition& definition) {
    if (definition.BeanClassName().empty()) {
        auto recipe = m_BeanRecipes.find(definition.BeanName());
        if (recipe == m_BeanRecipes.end()) {
            // The empty object is the signal for a missing recipe; CreateBeans turns it into an
            // exception for singletons.
            return {};
        }
        BeanObject made = recipe->second.Invoke();
        return made;
    }
    const auto* type = FindTypeByKey(definition.BeanClassName());
    if (!type || !type->create || !type->destroy) {
        throw TesselException("bean hasn't default constructor: " + definition.BeanName());
    }
    void* object = type->create();
    // The destroy function that belongs to the type becomes the deleter, because the object is
    // held as void and a plain delete could not run its destructor.
    std::shared_ptr<void> owner(object, type->destroy);
    return BeanObject::Plain(object, *type, std::move(owner));
}

// Nothing is cached here. The bean is single because CreateBeans asks once and stores the result
// in the bean table.
BeanObject SingletonScope::Get(const BeanDefinition& beanDefinition, IObjectFactory& objectFactory) {
    return objectFactory.GetNewObject(beanDefinition);
}

// Nothing is made yet: each Get on the holder's supplier calls GetNewObject again. The factory is
// captured by reference and must outlive the holder.
BeanObject PrototypeScope::Get(const BeanDefinition& beanDefinition, IObjectFactory& objectFactory) {
    // The definition is copied: the holder may outlive the table entry it came from.
    return BeanObject::Holder(std::make_shared<SupplierObject>(
        [definition = beanDefinition, &objectFactory]() { return objectFactory.GetNewObject(definition); }));
}

// ---- components ---------------------------------------------------------------------------------------

std::string SimpleObjectFactory::GetNameFromMonoController(const Attributes::MonoController& marker,
                                                           const Engine::Component& component) const {
    // The instance ID keeps scene objects with equal names apart: an object called Door with ID 42
    // gives gameObject.Door.42.
    if (marker.NameBySceneObject()) {
        return Engine::Format("gameObject.{0}.{1}", component.gameObject().name(),
                              component.gameObject().GetInstanceID());
    }
    std::string value = marker.Value();
    if (!value.empty()) {
        return value;
    }
    // The key comes from the component's actual class, so two components of one class without a
    // name of their own get the same bean name, and AddComponentsToBeans throws on the second.
    return TypeKeyOf(typeid(component));
}

std::vector<std::string>
SimpleObjectFactory::AddComponentsToBeans(const std::vector<Engine::Component*>& components) {
    std::vector<std::string> added;
    const auto& registry = Engine::Reflect::Registry::Instance();
    for (Engine::Component* component : components) {
        if (Engine::IsNull(component)) {
            continue;
        }
        // An inactive component of this kind gets no bean. It is told so through
        // SetInactiveOnStart and is left out of the returned names.
        if (auto* fast = dynamic_cast<FastMonoController*>(component);
            fast && !component->gameObject().activeInHierarchy()) {
            fast->SetInactiveOnStart();
            continue;
        }
        const auto* type = registry.Find(typeid(*component));
        // The marker may sit on a base class, so derived components are picked up without
        // repeating it.
        const auto* marker = type ? type->GetInheritedMarker<Attributes::MonoController>() : nullptr;
        if (!marker) {
            continue;
        }
        const std::string name = GetNameFromMonoController(*marker, *component);
        if (m_BeansContainer.Contains(name)) {
            throw TesselException("bean with name: " + name + " already exists in context");
        }
        AddBean(name, BeanObject::FromComponent(component));
        // The definition supplies the init and destroy names and enters the component in the
        // interface map. It must be added after CreateBeans has run, because CreateBeans visits
        // every definition and would throw on trying to make a second object for this one. Empty
        // method names become no value, so that no method is looked for.
        AddBeanDefinition(name, TypeKeyOf(*type), BeanDefinition::SingeltonScope,
                          marker->InitMethod().empty() ? std::nullopt : std::optional(marker->InitMethod()),
                          marker->DestroyMethod().empty() ? std::nullopt
                                                          : std::optional(marker->DestroyMethod()));
        // Has to follow AddBean, which tags the bean global. Without a context in the marker the
        // bean belongs to the scene and goes away when that context is cleared.
        m_BeansContext.Set(name, marker->Context().value_or(typeid(Context::SceneContext)));
        added.push_back(name);
    }
    return added;
}

// ---- lookups -------------------------------------------------------------------------------------------

BeanObject SimpleObjectFactory::ByName(const std::string& name, const std::string& askedFor) {
    const BeanObject* bean = m_BeansContainer.Find(name);
    if (!bean) {
        throw TesselException("bean doesn't exist in context with name: " + askedFor);
    }
    // The lookup uses the bean's own name, but a prototype is configured under the name that was
    // asked for, which may be an interface key. Processors and the init lookup then see that name.
    return PrototypeCheck(*bean, askedFor);
}

BeanObject SimpleObjectFactory::Resolve(const Engine::Reflect::TypeInfo* type, const std::string& name,
                                        const QualifierName& qualifier) {
    // Candidates are tried before the plain name. With beans a and b for one interface, qualifier
    // b returns b, no qualifier throws, and qualifier c throws even if a bean c exists elsewhere.
    if (type) {
        auto it = m_MapInterfaceToBeans.find(type);
        if (it != m_MapInterfaceToBeans.end() && !it->second.empty()) {
            const auto& candidates = it->second;
            // With a single candidate the qualifier is not looked at.
            if (candidates.size() == 1) {
                return ByName(candidates.front(), name);
            }
            if (!qualifier) {
                throw TesselException("there are 2 or more candidate beans for type: " + name);
            }
            if (std::find(candidates.begin(), candidates.end(), *qualifier) == candidates.end()) {
                throw TesselException("there are no candidate beans with qualifier name: " + *qualifier +
                                      " bean name: " + name);
            }
            const BeanObject* bean = m_BeansContainer.Find(*qualifier);
            if (!bean) {
                throw TesselException("bean doesn't exist in context with name: " + *qualifier);
            }
            return PrototypeCheck(*bean, name);
        }
    }
    // Reached for unknown types, for concrete classes, which have no candidate list, and for
    // interfaces whose list is empty.
    return ByName(name, name);
}

BeanObject SimpleObjectFactory::GetBean(const std::string& name, const QualifierName& qualifier) {
    return Resolve(FindTypeByKey(name), name, qualifier);
}

BeanObject SimpleObjectFactory::GetBeanOfType(const TypeRef& type, const QualifierName& qualifier) {
    return Resolve(type.info, type.key, qualifier);
}

std::optional<std::vector<BeanObject>> SimpleObjectFactory::GetBeansByInterface(const TypeRef& type) {
    // No value means that the type is unknown or never had a candidate. An empty list is a
    // different answer: candidates were registered, but none has a bean at present.
    if (!type.info) {
        return std::nullopt;
    }
    auto it = m_MapInterfaceToBeans.find(type.info);
    if (it == m_MapInterfaceToBeans.end()) {
        return std::nullopt;
    }
    // A copy: a prototype's configuration may look beans up and change the table.
    const std::vector<std::string> candidates = it->second;
    std::vector<BeanObject> out;
    out.reserve(candidates.size());
    for (const auto& name : candidates) {
        // A candidate that is defined but not yet created is left out instead of raising an error.
        // Each prototype among the candidates yields a new instance on every call.
        if (const BeanObject* bean = m_BeansContainer.Find(name)) {
            out.push_back(PrototypeCheck(*bean, type.key));
        }
    }
    return out;
}

BeanObject SimpleObjectFactory::PrototypeCheck(const BeanObject& object, const std::string& name) {
    if (!object.IsHolder()) {
        return object;
    }
    // Checked before counting up: depths 0 to 63 may make an instance, and a request at depth 64
    // throws instead of overflowing the stack.
    if (m_PrototypeDepth >= kMaxPrototypeDepth) {
        throw TesselException("prototype bean needs itself to be made: " + name);
    }
    // Must stay alive through ConfigureBean below. Nested lookups happen there, and AskingScope
    // relies on a depth above zero to keep the outer context.
    DepthGuard guard(m_PrototypeDepth);
    BeanObject instance = object.Supplier()->Get();
    if (instance.IsNull()) {
        return instance;
    }
    // Held before it is configured: fields are filled with plain pointers, and a failed configuration
    // must not leave them pointing at freed memory either.
    if (const auto& keep = instance.Keep()) {
        auto& held = m_PrototypeInstances[AskingContext()];
        // A supplier may return an object that is already held; one entry is enough to keep it
        // alive.
        if (std::find(held.begin(), held.end(), keep) == held.end()) {
            held.push_back(keep);
        }
    }
    return ConfigureBean(name, std::move(instance));
}

void SimpleObjectFactory::SaveBeanInjectPath(const std::string& beanName, const std::string& key) {
    // Only keys with a candidate list are recorded. Repeated entries are harmless, since
    // ConfigBeansFromKeyList gathers them in a set.
    const auto* candidates = GetBeanQualifierToNameByInterface(key);
    if (!candidates) {
        return;
    }
    for (const auto& candidate : *candidates) {
        m_CachedBeansInjectToBeans[candidate].push_back(beanName);
    }
}

// ---- init and destroy methods -------------------------------------------------------------------------

void SimpleObjectFactory::FoundInitAndDestroyMethods(const Engine::Reflect::TypeInfo* type,
                                                     std::optional<std::string>& initMethod,
                                                     std::optional<std::string>& destroyMethod) const {
    initMethod.reset();
    destroyMethod.reset();
    if (!type) {
        return;
    }
    // The Controller marker wins over a method marked Init, and it is the only source of a destroy
    // method.
    if (const auto* controller = type->GetInheritedMarker<Attributes::Controller>()) {
        if (!controller->DestroyMethod().empty()) {
            destroyMethod = controller->DestroyMethod();
        }
        if (!controller->InitMethod().empty()) {
            initMethod = controller->InitMethod();
            return;
        }
    }
    // A method marked Init names the init method of a class whose Controller marker names none.
    for (const Engine::Reflect::TypeInfo* t = type; t; t = t->BaseClass()) {
        for (const auto& method : t->methods) {
            for (const auto& marker : method.markers) {
                if (std::any_cast<Attributes::Init>(&marker)) {
                    initMethod = method.name;
                    return;
                }
            }
        }
    }
}

void SimpleObjectFactory::CallMethod(const BeanObject& bean, const Engine::Reflect::TypeInfo* type,
                                     const std::string& method, bool mustExist) {
    void* object = bean.Raw();
    const Engine::Reflect::TypeInfo* beanType = bean.Type();
    // The method nearest to the starting class is called, and the search ends there, so a base
    // method of the same name is not called as well.
    for (const Engine::Reflect::TypeInfo* t = type; t; t = t->BaseClass()) {
        for (const auto& m : t->methods) {
            if (m.name != method) {
                continue;
            }
            // The method is registered on `t`: call it on the bean seen as a `t`.
            void* self = beanType ? beanType->CastTo(object, t->type) : nullptr;
            // When the bean cannot be seen as a t, nothing is called, yet the method still counts
            // as found and mustExist does not throw.
            if (self) {
                m.invoke(self);
            }
            return;
        }
    }
    if (mustExist) {
        throw TesselException(Engine::Format("Cant get Init method in class {0} maybe It is private",
                                             type ? type->key : (beanType ? beanType->key : std::string())));
    }
}

void SimpleObjectFactory::InvokeInitMethod(const BeanObject& bean, const std::string& name) {
    if (bean.IsNull()) {
        return;
    }
    // Prototypes that the init method looks up are held for this bean's context.
    const AskingScope asking(*this, name);
    // An existing definition settles the matter: if it names no init method, none is called, and
    // the markers are not searched. Only beans without a definition, such as those stored directly
    // with AddBean, take the marker route below.
    if (const Definition* d = m_BeanDefinitionsContainer.Find(name)) {
        const auto& init = d->definition.InitMethodName();
        if (!init) {
            return;
        }
        CallMethod(bean, d->classType ? d->classType : bean.Type(), *init, true);
        return;
    }
    std::optional<std::string> init, destroy;
    FoundInitAndDestroyMethods(bean.Type(), init, destroy);
    if (init) {
        CallMethod(bean, bean.Type(), *init, true);
    }
}

void SimpleObjectFactory::InvokeDestroyMethod(const BeanObject& bean, const std::string& name) {
    // A component of a scene that is already gone has nothing left to destroy.
    if (bean.IsNull()) {
        return;
    }
    if (const Definition* d = m_BeanDefinitionsContainer.Find(name)) {
        const auto& destroy = d->definition.DestroyMethodName();
        if (destroy) {
            // Unlike init, a destroy method that cannot be found is passed over, so that clearing
            // a context can go on.
            CallMethod(bean, d->classType ? d->classType : bean.Type(), *destroy, false);
        }
        return;
    }
    std::optional<std::string> init, destroy;
    FoundInitAndDestroyMethods(bean.Type(), init, destroy);
    if (destroy) {
        CallMethod(bean, bean.Type(), *destroy, false);
    }
}

// ---- configuration -----------------------------------------------------------------------------------

void SimpleObjectFactory::ConfigureBeans() {
    // Both lists are rebuilt from the bean table, so a repeated call does not run a processor
    // twice for each bean.
    postProcessors.clear();
    m_FastPostProcessors.clear();
    for (const auto& node : m_BeansContainer.Nodes()) {
        const BeanObject& bean = node->value;
        if (bean.IsHolder()) {
            continue;
        }
        auto* processor = bean.As<IBeanPostProcessor>();
        if (!processor) {
            continue;
        }
        const auto* fast =
            bean.Type() ? bean.Type()->GetMarker<Attributes::FastBeanPostProcessor>() : nullptr;
        // With the switch off, a processor that carries the fast marker joins the general list and
        // sees every bean.
        if (m_IsFastBeanProcessorsEnabled && fast) {
            for (const auto& type : fast->ProcessTypes()) {
                m_FastPostProcessors[type].push_back(Processor{processor, bean});
            }
            continue;
        }
        postProcessors.push_back(Processor{processor, bean});
    }
    auto orderOf = [](const Processor& p) {
        const auto* ordered = p.bean.As<IOrdered>();
        return ordered ? ordered->Order() : 0;
    };
    // Processors without IOrdered count as 0, and ties keep registration order. Orders 0, -1, 0
    // run as the second, then the first, then the third.
    std::stable_sort(postProcessors.begin(), postProcessors.end(),
                     [&](const Processor& a, const Processor& b) { return orderOf(a) < orderOf(b); });
    // The processor lists must be complete before this point, because the passes run them over
    // every stored bean, the processors included.
    ConfigBeansFromKeyList(m_BeansContainer.Keys());
}

std::vector<SimpleObjectFactory::Processor*> SimpleObjectFactory::FastProcessorsFor(const BeanObject& bean) {
    std::vector<Processor*> out;
    if (!m_IsFastBeanProcessorsEnabled || m_FastPostProcessors.empty() || !bean.Type()) {
        return out;
    }
    auto add = [&](std::type_index type) {
        auto it = m_FastPostProcessors.find(type);
        if (it != m_FastPostProcessors.end()) {
            for (auto& p : it->second) {
                out.push_back(&p);
            }
        }
    };
    // The match is on the exact class and its interfaces; a processor registered for a plain base
    // class is not found. One registered for several matching types is listed, and so run, once
    // for each. The pointers hold only until ConfigureBeans rebuilds the map.
    add(bean.Type()->type);
    for (const auto* iface : InterfacesOf(*bean.Type())) {
        add(iface->type);
    }
    return out;
}

BeanObject SimpleObjectFactory::ConfigureBeforePostProcessors(BeanObject bean, const std::string& name) {
    const AskingScope asking(*this, name);
    const auto processors = postProcessors; // a processor may configure further beans meanwhile
    for (const auto& p : processors) {
        // A processor can itself be a component whose scene object is gone by now.
        if (p.bean.IsNull()) {
            continue;
        }
        bean = p.processor->PostProcessBeforeInitialization(std::move(bean), name);
    }
    // Chosen after the general processors have run, so a bean they replaced is matched by its new
    // type.
    for (Processor* p : FastProcessorsFor(bean)) {
        if (!p->bean.IsNull()) {
            bean = p->processor->PostProcessBeforeInitialization(std::move(bean), name);
        }
    }
    return bean;
}

BeanObject SimpleObjectFactory::ConfigureAfterPostProcessors(BeanObject bean, const std::string& name) {
    const auto* incoming = bean.Type();
    const auto processors = postProcessors;
    for (const auto& p : processors) {
        if (p.bean.IsNull()) {
            continue;
        }
        bean = p.processor->PostProcessAfterInitialization(std::move(bean), name);
    }
    for (Processor* p : FastProcessorsFor(bean)) {
        if (!p->bean.IsNull()) {
            bean = p->processor->PostProcessAfterInitialization(std::move(bean), name);
        }
    }
    // A different type means that a processor put another object in the bean's place. Beans
    // injected earlier still point at the old one, so the name is noted for the re-injection pass.
    if (bean.Type() != incoming) {
        m_NeedReInjectBeans.insert(name);
    }
    return bean;
}

BeanObject SimpleObjectFactory::ConfigureBean(const std::string& name, BeanObject bean) {
    // The before pass fills the fields, so the init method can use them. The result goes back to
    // the caller and is not written to the bean table.
    bean = ConfigureBeforePostProcessors(std::move(bean), name);
    InvokeInitMethod(bean, name);
    return ConfigureAfterPostProcessors(std::move(bean), name);
}

void SimpleObjectFactory::ConfigBeansFromKeyList(const std::vector<std::string>& names) {
    // Prototype holders are skipped: their instances are configured at each lookup.
    auto stored = [this](const std::string& name) -> BeanObject* {
        // Looked up afresh before and after each processor call, because a processor may add or
        // remove beans and a pointer kept across the call could dangle.
        BeanObject* bean = m_BeansContainer.Find(name);
        return bean && !bean->IsHolder() ? bean : nullptr;
    };
    // Each pass covers all names before the next begins, so every listed bean has been through the
    // before processors when the first init method runs.
    for (const auto& name : names) {
        if (BeanObject* bean = stored(name)) {
            BeanObject result = ConfigureBeforePostProcessors(*bean, name);
            if (BeanObject* again = stored(name)) {
                *again = std::move(result);
            }
        }
    }
    for (const auto& name : names) {
        if (BeanObject* bean = stored(name)) {
            // The copy stays valid if the init method changes the bean table.
            const BeanObject copy = *bean;
            InvokeInitMethod(copy, name);
        }
    }
    for (const auto& name : names) {
        if (BeanObject* bean = stored(name)) {
            BeanObject result = ConfigureAfterPostProcessors(*bean, name);
            if (BeanObject* again = stored(name)) {
                *again = std::move(result);
            }
        }
    }
    // A value here means that the first run has already come this far. Later runs, for example for
    // a newly loaded scene, end after the after pass.
    if (m_BeansToReInject) {
        return;
    }
    m_BeansToReInject.emplace();
    for (const auto& changed : m_NeedReInjectBeans) {
        // If shop was injected with store and store was then replaced, SaveBeanInjectPath has
        // listed shop under store, and shop is put in the set to be injected again.
        if (auto paths = m_CachedBeansInjectToBeans.find(changed);
            paths != m_CachedBeansInjectToBeans.end()) {
            m_BeansToReInject->insert(paths->second.begin(), paths->second.end());
        }
        // A changed name can also be a type key; the beans listed as candidates of that type are
        // then added too.
        if (const auto* candidates = GetBeanQualifierToNameByInterface(changed)) {
            m_BeansToReInject->insert(candidates->begin(), candidates->end());
        }
    }
    if (m_BeansToReInject->empty()) {
        return;
    }
    auto* inject = GetBean(InjectBeanPostProcessor::BeanName).As<InjectBeanPostProcessor>();
    if (!inject) {
        return;
    }
    for (const auto& name : names) {
        if (!m_BeansToReInject->count(name)) {
            continue;
        }
        if (BeanObject* bean = stored(name)) {
            // Injecting again may make new prototype instances, which must be held for this bean's
            // context.
            const AskingScope asking(*this, name);
            BeanObject result = inject->InjectBean(*bean, name);
            if (BeanObject* again = stored(name)) {
                *again = std::move(result);
            }
        }
        m_BeansToReInject->erase(name);
    }
}

void SimpleObjectFactory::ConfigureBeansInContext(std::type_index context) {
    // Names are collected first, because configuring beans may change the table being walked.
    std::vector<std::string> names;
    for (const auto& node : m_BeansContext.Nodes()) {
        if (node->value == context) {
            names.push_back(node->key);
        }
    }
    ConfigBeansFromKeyList(names);
}

void SimpleObjectFactory::ClearBeansFromContext(std::type_index context) {
    std::vector<std::string> names;
    for (const auto& node : m_BeansContext.Nodes()) {
        if (node->value == context) {
            names.push_back(node->key);
        }
    }
    for (const auto& name : names) {
        if (const BeanObject* bean = m_BeansContainer.Find(name)) {
            // The destroy method may change the table, so it works on a copy. Beans go in
            // registration order, and those later in the list can still be looked up at this
            // point.
            const BeanObject copy = *bean;
            InvokeDestroyMethod(copy, name);
        }
        m_BeansContainer.Erase(name);
        m_BeansContext.Erase(name);
        // Dropping the definition along with the bean frees the name, so the next scene can
        // register a component under it again.
        m_BeanDefinitionsContainer.Erase(name);
        for (auto& [iface, candidates] : m_MapInterfaceToBeans) {
            // The entry itself remains, possibly with an empty list, which Resolve treats like a
            // type without candidates.
            candidates.erase(std::remove(candidates.begin(), candidates.end(), name), candidates.end());
        }
    }
    // The context's beans are gone, and with them whatever pointed at its prototype instances.
    if (auto held = m_PrototypeInstances.find(context); held != m_PrototypeInstances.end()) {
        // Taken out of the map before anything is freed, so destructors run when the map no longer
        // holds this list. Singletons in m_Owned are not touched and live until the factory is
        // destroyed.
        auto instances = std::move(held->second);
        m_PrototypeInstances.erase(held);
        FreeNewestFirst(instances);
    }
}

} // namespace Tessel
