#pragma once
// Marks a class the container creates once as a bean and wires. Inherited by subclasses.
//
//   .Marker(Tessel::Controller().InitMethod("Init"))
//   .Marker(Tessel::Controller("InjectBeanPostProcessor"))
#include <optional>
#include <string>
#include <typeindex>

#include "Tessel/Runtime/TypeKeys.h"

namespace Tessel::Attributes {

class Controller {
public:
    Controller() = default;
    explicit Controller(std::string value) : m_Value(std::move(value)) {}

    // The bean name; empty means the class's type key.
    [[nodiscard]] std::string Value() const { return m_Type ? TypeKeyOf(*m_Type) : m_Value; }
    Controller& Value(std::string value) {
        m_Value = std::move(value);
        m_Type.reset();
        return *this;
    }
    // Names the bean after a type (its key).
    template <typename T> Controller& TypeOf() {
        m_Type = typeid(T);
        return *this;
    }
    [[nodiscard]] const std::string& InitMethod() const { return m_InitMethod; }
    Controller& InitMethod(std::string name) {
        m_InitMethod = std::move(name);
        return *this;
    }
    [[nodiscard]] const std::string& DestroyMethod() const { return m_DestroyMethod; }
    Controller& DestroyMethod(std::string name) {
        m_DestroyMethod = std::move(name);
        return *this;
    }

private:
    std::string m_Value;
    std::optional<std::type_index> m_Type;
    std::string m_InitMethod;
    std::string m_DestroyMethod;
};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::Controller;
}
