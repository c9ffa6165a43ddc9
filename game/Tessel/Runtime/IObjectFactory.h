#pragma once
// The container's registry: bean definitions, the beans, their scopes and contexts, and the lookups.
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Tessel/Runtime/BeanObject.h"
#include "Tessel/Runtime/TypeKeys.h"

namespace Engine {
class Component;
}
namespace Engine::Reflect {
struct TypeInfo;
}

namespace Tessel {

class BeanDefinition;
class IScope;
namespace Attributes {
class Bean;
class MonoController;
} // namespace Attributes

using QualifierName = std::optional<std::string>;

class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;

    // The bean for `name`: when it is a type key with candidates, the one implementor (or the qualified one
    // among two or more), else the bean of that name. Throws TesselException when there is none.
    [[nodiscard]] virtual BeanObject GetBean(const std::string& name,
                                             const QualifierName& qualifier = std::nullopt) = 0;
    // Every implementor of `type` in registration order; none (not an empty list) when nobody implements it.
    [[nodiscard]] virtual std::optional<std::vector<BeanObject>> GetBeansByInterface(const TypeRef& type) = 0;
    // GetBean by the type's key, without the text look-up of the type.
    [[nodiscard]] virtual BeanObject GetBeanOfType(const TypeRef& type,
                                                   const QualifierName& qualifier = std::nullopt) = 0;
    virtual void CreateBeans() = 0;
    virtual void ConfigureBeans() = 0;
    // Before processors, init method, after processors; registers nothing.
    [[nodiscard]] virtual BeanObject ConfigureBean(const std::string& name, BeanObject bean) = 0;
    virtual void AddBeanDefinition(const std::string& name, const std::string& implementation,
                                   const std::string& scope,
                                   std::optional<std::string> initMethod = std::nullopt,
                                   std::optional<std::string> destroyMethod = std::nullopt) = 0;
    virtual void AddBeanRecipe(BeanObject configurator, const Attributes::Bean& method,
                               const std::string& name) = 0;
    // Registers the MonoController components among `components`; returns the names it registered.
    virtual std::vector<std::string>
    AddComponentsToBeans(const std::vector<Engine::Component*>& components) = 0;
    virtual void ConfigureBeansInContext(std::type_index context) = 0;
    virtual void ClearBeansFromContext(std::type_index context) = 0;
    virtual void FoundInitAndDestroyMethods(const Engine::Reflect::TypeInfo* type,
                                            std::optional<std::string>& initMethod,
                                            std::optional<std::string>& destroyMethod) const = 0;
    [[nodiscard]] virtual std::string GetNameFromMonoController(const Attributes::MonoController& marker,
                                                                const Engine::Component& component) const = 0;
    virtual void AddScope(const std::string& name, std::shared_ptr<IScope> scope) = 0;
    [[nodiscard]] virtual BeanObject GetNewObject(const BeanDefinition& beanDefinition) = 0;
    virtual void SaveBeanInjectPath(const std::string& beanName, const std::string& key) = 0;

    template <typename T> [[nodiscard]] T* GetBean(const QualifierName& qualifier = std::nullopt) {
        return GetBeanOfType(TypeRefOf<T>(), qualifier).template As<T>();
    }
    template <typename T> [[nodiscard]] std::optional<std::vector<T*>> GetBeansByInterface() {
        auto beans = GetBeansByInterface(TypeRefOf<T>());
        if (!beans) {
            return std::nullopt;
        }
        std::vector<T*> out;
        out.reserve(beans->size());
        for (const auto& bean : *beans) {
            out.push_back(bean.template As<T>());
        }
        return out;
    }
};

} // namespace Tessel
