#pragma once
// The registry behind the application context. Its tables enumerate in registration order, which
// decides processor order, init order and the order of list injections.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Tessel/Runtime/BeanDefinition.h"
#include "Tessel/Runtime/BeanRecipeObject.h"
#include "Tessel/Runtime/IObjectFactory.h"
#include "Tessel/Runtime/OrderedTable.h"

namespace Tessel {

class IBeanPostProcessor;

class SimpleObjectFactory final : public IObjectFactory {
public:
    SimpleObjectFactory();
    ~SimpleObjectFactory() override;
    SimpleObjectFactory(const SimpleObjectFactory&) = delete;
    SimpleObjectFactory& operator=(const SimpleObjectFactory&) = delete;

    using IObjectFactory::GetBean;
    using IObjectFactory::GetBeansByInterface;

    [[nodiscard]] BeanObject GetBean(const std::string& name,
                                     const QualifierName& qualifier = std::nullopt) override;
    [[nodiscard]] std::optional<std::vector<BeanObject>> GetBeansByInterface(const TypeRef& type) override;
    [[nodiscard]] BeanObject GetBeanOfType(const TypeRef& type,
                                           const QualifierName& qualifier = std::nullopt) override;
    void CreateBeans() override;
    void ConfigureBeans() override;
    [[nodiscard]] BeanObject ConfigureBean(const std::string& name, BeanObject bean) override;
    void AddBeanDefinition(const std::string& name, const std::string& implementation,
                           const std::string& scope, std::optional<std::string> initMethod = std::nullopt,
                           std::optional<std::string> destroyMethod = std::nullopt) override;
    void AddBeanRecipe(BeanObject configurator, const Attributes::Bean& method,
                       const std::string& name) override;
    std::vector<std::string> AddComponentsToBeans(const std::vector<Engine::Component*>& components) override;
    void ConfigureBeansInContext(std::type_index context) override;
    void ClearBeansFromContext(std::type_index context) override;
    void FoundInitAndDestroyMethods(const Engine::Reflect::TypeInfo* type,
                                    std::optional<std::string>& initMethod,
                                    std::optional<std::string>& destroyMethod) const override;
    [[nodiscard]] std::string GetNameFromMonoController(const Attributes::MonoController& marker,
                                                        const Engine::Component& component) const override;
    void AddScope(const std::string& name, std::shared_ptr<IScope> scope) override;
    [[nodiscard]] BeanObject GetNewObject(const BeanDefinition& beanDefinition) override;
    void SaveBeanInjectPath(const std::string& beanName, const std::string& key) override;

    void RemoveScope(const std::string& name);
    [[nodiscard]] const std::unordered_set<std::string>& GetReInjectBeans() const {
        return m_NeedReInjectBeans;
    }
    // Stores a bean under `name`, tagged global; throws when the name is taken.
    void AddBean(const std::string& name, BeanObject object);
    // A prototype holder makes and configures a new instance, which the factory keeps for the context
    // that asked (see m_PrototypeInstances); any other bean comes back as it is.
    [[nodiscard]] BeanObject PrototypeCheck(const BeanObject& object, const std::string& name);
    [[nodiscard]] BeanObject CreateInstance(const BeanDefinition& definition);
    void AddToInterfaceMapNewBean(const BeanDefinition& definition);
    // The candidate bean names of the type named by `key`, none when it has no table.
    [[nodiscard]] const std::vector<std::string>*
    GetBeanQualifierToNameByInterface(const std::string& key) const;
    void InvokeInitMethod(const BeanObject& bean, const std::string& name);
    void InvokeDestroyMethod(const BeanObject& bean, const std::string& name);
    [[nodiscard]] BeanObject ConfigureBeforePostProcessors(BeanObject bean, const std::string& name);
    [[nodiscard]] BeanObject ConfigureAfterPostProcessors(BeanObject bean, const std::string& name);
    // The four passes (before, init, after, the first run's re-injection) over `names` in their order.
    void ConfigBeansFromKeyList(const std::vector<std::string>& names);

    // Per-type processors (FastBeanPostProcessor); off unless switched on before ConfigureBeans.
    void SetFastBeanProcessorsEnabled(bool enabled) { m_IsFastBeanProcessorsEnabled = enabled; }

    // Read access for tools and tests.
    [[nodiscard]] bool HasBean(const std::string& name) const { return m_BeansContainer.Contains(name); }
    [[nodiscard]] std::vector<std::string> BeanNames() const { return m_BeansContainer.Keys(); }
    [[nodiscard]] const BeanDefinition* FindDefinition(const std::string& name) const;
    [[nodiscard]] std::optional<std::type_index> ContextOf(const std::string& name) const;

private:
    struct Definition {
        BeanDefinition definition;
        const Engine::Reflect::TypeInfo* classType = nullptr;
    };
    struct Processor {
        IBeanPostProcessor* processor = nullptr;
        BeanObject bean;
    };
    [[nodiscard]] BeanObject Resolve(const Engine::Reflect::TypeInfo* type, const std::string& name,
                                     const QualifierName& qualifier);
    [[nodiscard]] BeanObject ByName(const std::string& name, const std::string& askedFor);
    void CallMethod(const BeanObject& bean, const Engine::Reflect::TypeInfo* type, const std::string& method,
                    bool mustExist);
    [[nodiscard]] std::vector<const Engine::Reflect::TypeInfo*>
    InterfacesOf(const Engine::Reflect::TypeInfo& type) const;
    [[nodiscard]] std::vector<Processor*> FastProcessorsFor(const BeanObject& bean);

    std::optional<std::unordered_set<std::string>> m_BeansToReInject;
    std::unordered_map<std::string, std::vector<std::string>> m_CachedBeansInjectToBeans;
    bool m_IsFastBeanProcessorsEnabled = false;
    OrderedTable<BeanObject> m_BeansContainer;
    OrderedTable<Definition> m_BeanDefinitionsContainer;
    std::unordered_map<const Engine::Reflect::TypeInfo*, std::vector<std::string>> m_MapInterfaceToBeans;
    std::unordered_map<std::string, BeanRecipeObject> m_BeanRecipes;
    OrderedTable<std::type_index> m_BeansContext;
    std::unordered_map<std::string, std::shared_ptr<IScope>> m_Scopes;
    std::unordered_set<std::string> m_NeedReInjectBeans;
    std::vector<Processor> postProcessors;
    std::unordered_map<std::type_index, std::vector<Processor>> m_FastPostProcessors;
    // The context whose bean is being configured: prototype instances made meanwhile belong to it.
    [[nodiscard]] std::type_index AskingContext() const;
    class AskingScope;

    // The singletons the factory made; freed last, newest first.
    std::vector<std::shared_ptr<void>> m_Owned;
    // Prototype instances, held for the context that asked for them (the context of the bean they were
    // injected into, the scene context for anything else) and freed when that context is cleared.
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<void>>> m_PrototypeInstances;
    std::optional<std::type_index> m_Asking;
    int m_PrototypeDepth = 0;
};

} // namespace Tessel
