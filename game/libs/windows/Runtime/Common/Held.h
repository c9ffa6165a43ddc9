#pragma once
// How the library holds what it is given (observers, views, configurators, canvases): a plain object
// given as a shared pointer is kept alive by every holder; an engine object (a scene component) is
// watched, and reads as none once it has been destroyed, so a window never calls into a dead view; a
// plain pointer to anything else is the giver's to keep alive while it is held.
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"

namespace App::Core::Windows::Runtime::Common {

template <typename T> class Held {
public:
    Held() = default;
    Held(std::nullptr_t) {}
    Held(T* object) : m_Raw(object) {
        if (auto* engineObject = dynamic_cast<Engine::EngineObject*>(object)) {
            m_Engine = Engine::Ref<Engine::EngineObject>(engineObject);
            m_IsEngine = true;
        }
    }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Held(std::shared_ptr<U> object)
        : m_Shared(std::move(object)), m_Raw(m_Shared.get()) {}
    template <typename U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Held(const Held<U>& other)
        : m_Shared(other.Shared()), m_Raw(other.Raw()), m_Engine(other.EngineRef()),
          m_IsEngine(other.IsEngine()) {}

    // The object, or none when it was never given or (an engine object) has been destroyed.
    [[nodiscard]] T* Get() const { return m_IsEngine && m_Engine.IsNull() ? nullptr : m_Raw; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // The pointer given, alive or not: for telling holders apart, never for calls.
    [[nodiscard]] T* Raw() const { return m_Raw; }
    [[nodiscard]] bool IsEngine() const { return m_IsEngine; }
    // An engine object that was given and has been destroyed since.
    [[nodiscard]] bool IsDead() const { return m_IsEngine && m_Engine.IsNull(); }

    [[nodiscard]] const std::shared_ptr<T>& Shared() const { return m_Shared; }
    [[nodiscard]] const Engine::Ref<Engine::EngineObject>& EngineRef() const { return m_Engine; }

private:
    std::shared_ptr<T> m_Shared;
    T* m_Raw = nullptr;
    Engine::Ref<Engine::EngineObject> m_Engine;
    bool m_IsEngine = false;
};

} // namespace App::Core::Windows::Runtime::Common
