/*
 * Builds handles to plain objects, scene components and prototype holders, and resolves them back
 * to typed pointers. Casting starts from Raw, so a destroyed component reads as null before a cast
 * is tried.
 */
#include "Tessel/Runtime/BeanObject.h"

#include "engine/reflect/Registry.h"

namespace Tessel {

const Engine::Reflect::TypeInfo* BeanObject::FindType(std::type_index type) {
    return Engine::Reflect::Registry::Instance().Find(type);
}

BeanObject BeanObject::Plain(void* object, const Engine::Reflect::TypeInfo& type,
                             std::shared_ptr<void> keep) {
    BeanObject b;
    if (!object) {
        return b;
    }
    b.m_Object = object;
    b.m_Type = &type;
    b.m_DeclaredObject = object;
    b.m_Declared = type.type;
    b.m_Keep = std::move(keep);
    return b;
}

BeanObject BeanObject::FromComponent(Engine::Component* component) {
    BeanObject b;
    if (!component || !component->IsAlive()) {
        return b;
    }
    // The weak reference and the tracked flag go together: Raw and AsEngineObject consult m_Owner
    // only when the flag is set.
    b.m_Owner = Engine::Ref<Engine::EngineObject>(component);
    b.m_Tracked = true;
    b.m_Type = FindType(typeid(*component));
    // The registration's converter supplies the address that m_Type's casts start from; without
    // one the Component address stands in.
    b.m_Object = b.m_Type && b.m_Type->fromEngineObject ? b.m_Type->fromEngineObject(component)
                                                        : static_cast<void*>(component);
    b.m_DeclaredObject = component;
    b.m_Declared = typeid(Engine::Component);
    return b;
}

BeanObject BeanObject::Holder(std::shared_ptr<SupplierObject> supplier) {
    BeanObject b;
    b.m_Supplier = std::move(supplier);
    return b;
}

void* BeanObject::Raw() const {
    if (m_Tracked && m_Owner.IsNull()) {
        return nullptr;
    }
    return m_Object;
}

void* BeanObject::CastTo(std::type_index type) const {
    void* object = Raw();
    if (!object) {
        return nullptr;
    }
    if (m_Type) {
        if (void* cast = m_Type->CastTo(object, type)) {
            return cast;
        }
    }
    if (type == m_Declared) {
        return m_DeclaredObject;
    }
    // The declared class may record casts the dynamic class lacks. When both are the same
    // registration, its casts have already failed above.
    if (const auto* declared = FindType(m_Declared); declared && declared != m_Type) {
        return declared->CastTo(m_DeclaredObject, type);
    }
    return nullptr;
}

Engine::EngineObject* BeanObject::AsEngineObject() const {
    if (!m_Tracked) {
        return nullptr;
    }
    return m_Owner.Get();
}

bool BeanObject::SameAs(const BeanObject& other) const {
    // Holders carry no object address, so their suppliers tell them apart.
    return m_Object == other.m_Object && m_Tracked == other.m_Tracked && m_Supplier == other.m_Supplier;
}

} // namespace Tessel
