#pragma once
// Marks a scene component that becomes a bean when the container registers its scene. Of the scene
// context unless it names GlobalContext. Inherited by subclasses.
//
//   .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>().InitMethod("Init"))
#include <optional>
#include <string>
#include <typeindex>

#include "Tessel/Runtime/TypeKeys.h"

namespace Tessel::Attributes {

class MonoController {
public:
    MonoController() = default;
    explicit MonoController(std::string value) : m_Value(std::move(value)) {}

    [[nodiscard]] std::string Value() const { return m_Type ? TypeKeyOf(*m_Type) : m_Value; }
    MonoController& Value(std::string value) {
        m_Value = std::move(value);
        m_Type.reset();
        return *this;
    }
    template <typename T> MonoController& TypeOf() {
        m_Type = typeid(T);
        return *this;
    }
    // The context tag, none for the scene context.
    [[nodiscard]] const std::optional<std::type_index>& Context() const { return m_Context; }
    template <typename C> MonoController& Context() {
        m_Context = typeid(C);
        return *this;
    }
    // Name the bean "gameObject.<object name>.<instance id>".
    [[nodiscard]] bool NameBySceneObject() const { return m_NameBySceneObject; }
    MonoController& NameBySceneObject(bool value) {
        m_NameBySceneObject = value;
        return *this;
    }
    [[nodiscard]] const std::string& InitMethod() const { return m_InitMethod; }
    MonoController& InitMethod(std::string name) {
        m_InitMethod = std::move(name);
        return *this;
    }
    [[nodiscard]] const std::string& DestroyMethod() const { return m_DestroyMethod; }
    MonoController& DestroyMethod(std::string name) {
        m_DestroyMethod = std::move(name);
        return *this;
    }

private:
    std::string m_Value;
    std::optional<std::type_index> m_Type;
    std::optional<std::type_index> m_Context;
    bool m_NameBySceneObject = false;
    std::string m_InitMethod;
    std::string m_DestroyMethod;
};

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::MonoController;
}
