#pragma once
// Who listens to a signal. An engine object (a component) is held weakly, so a destroyed listener is
// never called; so is an object handed over as a shared_ptr. Any other object is held by address and
// must unsubscribe before it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Ref.h"

namespace TemplateEvents {

class Listener {
public:
    Listener() = default;
    template <typename T> Listener(T* object) { Assign(object); }
    template <typename T> Listener(const std::shared_ptr<T>& object) {
        Assign(object.get());
        if (object && !m_Tracked) {
            m_Weak = std::weak_ptr<const void>(std::static_pointer_cast<const void>(object));
            m_Weakly = true;
        }
    }

    [[nodiscard]] bool IsEmpty() const { return m_Address == nullptr; }
    // The listener's engine object was destroyed, or its shared owner let it go.
    [[nodiscard]] bool IsGone() const {
        return (m_Tracked && !Engine::ObjectTable::IsAlive(m_Slot, m_Generation)) ||
               (m_Weakly && m_Weak.expired());
    }
    // Held weakly through the engine's object table (a scene component or object).
    [[nodiscard]] bool IsEngineObject() const { return m_Tracked; }
    [[nodiscard]] bool SameAs(const Listener& other) const {
        return m_Address == other.m_Address && m_Slot == other.m_Slot && m_Generation == other.m_Generation;
    }
    // "object name (Type.Key)" for a component, the type's full name for anything else.
    [[nodiscard]] std::string Text() const;
    // The parts of the liveness test, for the bus's delivery loop.
    [[nodiscard]] uint32_t Slot() const { return m_Slot; }
    [[nodiscard]] uint32_t Generation() const { return m_Generation; }
    [[nodiscard]] bool IsShared() const { return m_Weakly; }
    [[nodiscard]] std::string TypeName() const;

private:
    template <typename T> void Assign(T* object) {
        if (!object) {
            return;
        }
        m_Address = dynamic_address(object);
        if constexpr (std::is_polymorphic_v<T>) {
            m_Type = &typeid(*object);
        } else {
            m_Type = &typeid(T);
        }
        const Engine::EngineObject* engineObject = nullptr;
        if constexpr (std::is_base_of_v<Engine::EngineObject, T>) {
            engineObject = object;
        } else if constexpr (std::is_polymorphic_v<T>) {
            engineObject = dynamic_cast<const Engine::EngineObject*>(object);
        }
        if (engineObject) {
            m_Tracked = true;
            m_Slot = engineObject->Slot();
            m_Generation = engineObject->Generation();
            m_EngineObject = engineObject;
        }
    }
    template <typename T> static const void* dynamic_address(T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<const void*>(object);
        } else {
            return object;
        }
    }

    const void* m_Address = nullptr;
    const std::type_info* m_Type = nullptr;
    const Engine::EngineObject* m_EngineObject = nullptr; // read only while the handle is alive
    uint32_t m_Slot = 0;
    uint32_t m_Generation = 0;
    bool m_Tracked = false;
    std::weak_ptr<const void> m_Weak;
    bool m_Weakly = false;
};

} // namespace TemplateEvents
