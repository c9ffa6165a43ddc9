#pragma once
// The container as the game sees it: lookups by name, by type and by interface, building from a
// scene's components, and rebinding the scene context.
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Tessel/Runtime/BeanObject.h"
#include "Tessel/Runtime/IObjectFactory.h"
#include "Tessel/Runtime/TypeKeys.h"

namespace Engine {
class Component;
}

namespace Tessel {

class IApplicationContext {
public:
    virtual ~IApplicationContext() = default;

    // Throws TesselException when there is no such bean or an interface is ambiguous. A prototype's new
    // instance is kept by the container until the scene context is cleared (or, injected into a bean,
    // as long as that bean's context); the returned handle shares its ownership.
    [[nodiscard]] virtual BeanObject GetBean(const std::string& name,
                                             const QualifierName& qualifier = std::nullopt) = 0;
    [[nodiscard]] virtual BeanObject GetBeanOfType(const TypeRef& type,
                                                   const QualifierName& qualifier = std::nullopt) = 0;
    [[nodiscard]] virtual std::optional<std::vector<BeanObject>> GetBeansByInterface(const TypeRef& type) = 0;
    // Builds the container: scans the types, makes the beans, registers `components`, configures all.
    virtual void InitContext(const std::vector<Engine::Component*>& components) = 0;
    virtual std::vector<std::string>
    AddComponentsToBeans(const std::vector<Engine::Component*>& components) = 0;
    // Fills the component's fields and calls its init method without registering it.
    [[nodiscard]] virtual BeanObject ConfigureObject(Engine::Component* component) = 0;
    virtual void ConfigureBeansInContext(std::type_index context) = 0;
    virtual void ClearBeansFromContext(std::type_index context) = 0;

    // The bean of T (the one implementor of an interface T, or the bean named by T's key), as a T.
    template <typename T> [[nodiscard]] T* GetBean(const QualifierName& qualifier = std::nullopt) {
        return GetBeanOfType(TypeRefOf<T>(), qualifier).template As<T>();
    }
    // Every bean implementing T, in registration order; none when nobody implements it.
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
