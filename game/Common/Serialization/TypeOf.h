#pragma once
// The registered type of an object as it is at run time, and readable class names for messages.
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/reflect/Registry.h"

namespace Common::Serialization {

// The object's most-derived address and its registered type (none when that type is not registered).
template <typename T> std::pair<const void*, const Engine::Reflect::TypeInfo*> TypeOf(const T& object) {
    const auto& registry = Engine::Reflect::Registry::Instance();
    if constexpr (std::is_polymorphic_v<T>) {
        return {dynamic_cast<const void*>(&object), registry.Find(std::type_index(typeid(object)))};
    } else {
        return {&object, registry.Of<T>()};
    }
}

// The class's full name with namespace, "Core.Health.Data.Config.HealthConfig"; the C++ name when the
// class is not registered.
[[nodiscard]] std::string FullNameOf(std::type_index type);

// Creates a registered class as T: none when it can't be created or is not a T.
template <typename T> std::unique_ptr<T> CreateAs(const Engine::Reflect::TypeInfo& type, void*& raw) {
    raw = nullptr;
    if (!type.create || type.isAbstract || !type.IsAssignableTo(typeid(T))) {
        return nullptr;
    }
    if (type.type != std::type_index(typeid(T)) && !std::has_virtual_destructor_v<T>) {
        return nullptr;
    }
    raw = type.create();
    T* typed = static_cast<T*>(type.CastTo(raw, typeid(T)));
    if (!typed) {
        type.destroy(raw);
        raw = nullptr;
        return nullptr;
    }
    return std::unique_ptr<T>(typed);
}

} // namespace Common::Serialization
