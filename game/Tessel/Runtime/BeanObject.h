#pragma once
// A bean as the container hands it around: the object with its registered type, and for a scene
// component the component's liveness (a destroyed component reads as none). Casts to bases and
// interfaces go only through the casts the type's registration records.
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::Reflect {
struct TypeInfo;
}

namespace Tessel {

class SupplierObject;

class BeanObject {
public:
    BeanObject() = default;

    // A plain object of exactly the registered type `type`; `keep`, when given, shares its ownership.
    static BeanObject Plain(void* object, const Engine::Reflect::TypeInfo& type,
                            std::shared_ptr<void> keep = {});
    // A scene component, held weakly.
    static BeanObject FromComponent(Engine::Component* component);
    // Any object, typed by its dynamic registered class when it has one.
    template <typename T> static BeanObject From(T* object, std::shared_ptr<void> keep = {});
    // A prototype holder: every lookup makes a new instance through it.
    static BeanObject Holder(std::shared_ptr<SupplierObject> supplier);

    // The object, none when it was never set or its component is gone.
    [[nodiscard]] void* Raw() const;
    [[nodiscard]] bool IsNull() const { return Raw() == nullptr; }
    [[nodiscard]] bool IsHolder() const { return static_cast<bool>(m_Supplier); }
    [[nodiscard]] const std::shared_ptr<SupplierObject>& Supplier() const { return m_Supplier; }
    // The share in the object's ownership that this handle carries, none for objects owned elsewhere.
    [[nodiscard]] const std::shared_ptr<void>& Keep() const { return m_Keep; }
    // The registered class of the object, none for an unregistered one.
    [[nodiscard]] const Engine::Reflect::TypeInfo* Type() const { return m_Type; }
    // The object as `type`, none when it isn't one (or is gone).
    [[nodiscard]] void* CastTo(std::type_index type) const;
    template <typename T> [[nodiscard]] T* As() const { return static_cast<T*>(CastTo(typeid(T))); }
    // The engine object behind a component bean, none for plain beans.
    [[nodiscard]] Engine::EngineObject* AsEngineObject() const;
    [[nodiscard]] bool IsComponent() const { return m_Tracked; }
    // The same object (by address and, for components, by handle).
    [[nodiscard]] bool SameAs(const BeanObject& other) const;

private:
    static const Engine::Reflect::TypeInfo* FindType(std::type_index type);

    void* m_Object = nullptr;
    const Engine::Reflect::TypeInfo* m_Type = nullptr;
    // The pointer as the type it was handed over as (a recipe's return type), for unregistered classes.
    void* m_DeclaredObject = nullptr;
    std::type_index m_Declared = typeid(void);
    Engine::Ref<Engine::EngineObject> m_Owner;
    bool m_Tracked = false;
    std::shared_ptr<void> m_Keep;
    std::shared_ptr<SupplierObject> m_Supplier;
};

template <typename T> BeanObject BeanObject::From(T* object, std::shared_ptr<void> keep) {
    if (!object) {
        return {};
    }
    if constexpr (std::is_base_of_v<Engine::Component, T>) {
        return FromComponent(object);
    } else {
        BeanObject b;
        b.m_DeclaredObject = object;
        b.m_Declared = typeid(T);
        b.m_Keep = std::move(keep);
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto* component = dynamic_cast<Engine::Component*>(object)) {
                return FromComponent(component);
            }
            // The most derived object's address is its dynamic class's own pointer.
            if (const auto* dynamicType = FindType(typeid(*object))) {
                b.m_Object = dynamic_cast<void*>(object);
                b.m_Type = dynamicType;
                return b;
            }
        }
        b.m_Object = object;
        b.m_Type = FindType(typeid(T));
        return b;
    }
}

} // namespace Tessel
