#pragma once
// Type keys: a registered type's "Namespace.Name, Module" (the key bean names default to), else the C++
// name. A TypeRef caches a type's registry entry and key for repeated lookups.
#include <string>
#include <typeindex>

namespace Engine::Reflect {
struct TypeInfo;
}

namespace Tessel {

struct TypeRef {
    std::type_index type = typeid(void);
    const Engine::Reflect::TypeInfo* info = nullptr;
    std::string key;
};

[[nodiscard]] std::string TypeKeyOf(std::type_index type);
[[nodiscard]] std::string TypeKeyOf(const Engine::Reflect::TypeInfo& info);
// "Namespace.Name" of a registered type, else the C++ name.
[[nodiscard]] std::string FullNameOf(std::type_index type);
[[nodiscard]] TypeRef MakeTypeRef(std::type_index type);
// The registered type whose key is exactly `key` ("Namespace.Name, Module"), or none.
[[nodiscard]] const Engine::Reflect::TypeInfo* FindTypeByKey(const std::string& key);

// Resolved once per type, on first use (after every registration has run).
template <typename T> [[nodiscard]] const TypeRef& TypeRefOf() {
    static const TypeRef ref = MakeTypeRef(typeid(T));
    return ref;
}

} // namespace Tessel
