#pragma once
// A configurator's bean recipe, written on the configurator's registration in declaration order:
//
//   DIGSITE_TYPE(Core::MainConfigurator, "Core.MainConfigurator")
//       .Marker(Tessel::Configurator{})
//       .Marker(Tessel::Bean(&Core::MainConfigurator::GetDateConverter));
//
// The method returns the bean as std::unique_ptr<R>; the bean is named by R's type key and the container
// owns it. Bean::OfImpl<T>() makes the bean from the class T instead (named by T's key, no method call).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "Tessel/Runtime/BeanObject.h"

namespace Tessel::Attributes {

class Bean {
public:
    static constexpr const char* DefaultScope = "Singelton";

    template <typename C, typename R>
    explicit Bean(std::unique_ptr<R> (C::*method)(), std::string scope = DefaultScope)
        : m_Scope(std::move(scope)), m_ReturnType(typeid(R)) {
        m_Invoke = [method](const BeanObject& configurator) -> BeanObject {
            C* self = configurator.As<C>();
            if (!self) {
                return {};
            }
            std::unique_ptr<R> made = (self->*method)();
            R* raw = made.release();
            if (!raw) {
                return {};
            }
            std::shared_ptr<void> keep(raw, [](void* p) { delete static_cast<R*>(p); });
            return BeanObject::From<R>(raw, std::move(keep));
        };
    }
    template <typename Impl> [[nodiscard]] static Bean OfImpl(std::string scope = DefaultScope) {
        Bean b;
        b.m_Impl = typeid(Impl);
        b.m_Scope = std::move(scope);
        return b;
    }

    [[nodiscard]] const std::optional<std::type_index>& Impl() const { return m_Impl; }
    [[nodiscard]] const std::string& Scope() const { return m_Scope; }
    // The recipe's declared result, whose key names the bean.
    [[nodiscard]] std::type_index ReturnType() const { return m_ReturnType; }
    // Runs the recipe on the configurator; none when it made nothing.
    [[nodiscard]] BeanObject Invoke(const BeanObject& configurator) const {
        return m_Invoke ? m_Invoke(configurator) : BeanObject{};
    }

private:
    Bean() = default;

    std::optional<std::type_index> m_Impl;
    std::string m_Scope = DefaultScope;
    std::type_index m_ReturnType = typeid(void);
    std::function<BeanObject(const BeanObject&)> m_Invoke;
};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::Bean;
}
