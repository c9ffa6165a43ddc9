/*
 * Collects what the reflection system needs to know about a class T into a TypeInfo record,
 * through a chain of calls, and passes it to the Registry. The builder's constructor fills in what
 * the compiler knows about T; the chained calls add bases, markers, fields and methods. Fields and
 * methods become lambdas that take an untyped object pointer and reach the member through a member
 * pointer. Converting the builder to a Registration ends the chain, and DIGSITE_TYPE makes that
 * conversion the initializer of a static member, so a type registers during static initialization.
 */
#pragma once
// Registration of a type with the registry, written next to the class in its .cpp file:
//
//   DIGSITE_TYPE(Core::Currency::GoldCurrencyController, "Core.Currency.GoldCurrencyController")
//       .Implements<IResourceController>()
//       .Marker(Tessel::Controller{})
//       .Field("m_EventManager", &GoldCurrencyController::m_EventManager, Tessel::Inject{})
//       .Method("Init", &GoldCurrencyController::Init);
//
// Write it at global scope with the fully qualified class name. A class whose registered fields are
// private declares DIGSITE_REFLECTED inside its body.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/reflect/JsonIO.h"
#include "engine/reflect/Registry.h"

namespace Engine::Reflect {

struct Registration {
    const TypeInfo* info = nullptr;
};

// The primary template has no body: Describe<T> is usable just for classes that DIGSITE_TYPE has
// specialized it for.
template <typename T> struct Describe;

namespace Detail {
// A field marker that needs the field's type (to fill the field with a typed value later) declares
// `template <typename F> void BindField()`; Field() calls it with the field's type.
template <typename F, typename M> M BindFieldMarker(M marker) {
    // Markers without BindField pass through unchanged. The marker is this call's own copy, so
    // binding it doesn't touch the caller's.
    if constexpr (requires { marker.template BindField<F>(); }) {
        marker.template BindField<F>();
    }
    return marker;
}
} // namespace Detail

template <typename T> class TypeBuilder {
public:
    explicit TypeBuilder(std::string key, std::string module = "App") : m_Info(std::make_unique<TypeInfo>()) {
        m_Info->key = std::move(key);
        m_Info->module = std::move(module);
        // "Core.Currency.GoldCurrencyController" gives the simple name "GoldCurrencyController"; a
        // key without a dot is its own simple name.
        const auto dot = m_Info->key.rfind('.');
        m_Info->simpleName = dot == std::string::npos ? m_Info->key : m_Info->key.substr(dot + 1);
        m_Info->type = typeid(T);
        m_Info->size = sizeof(T);
        m_Info->isAbstract = std::is_abstract_v<T>;
        m_Info->isComponent = std::is_base_of_v<Component, T>;
        // An abstract class, or one without an accessible default constructor, gets neither
        // function. The check has to be if constexpr, since new T() wouldn't compile for such a
        // class.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            m_Info->create = []() -> void* { return new T(); };
            m_Info->destroy = [](void* p) { delete static_cast<T*>(p); };
        }
        if constexpr (std::is_base_of_v<EngineObject, T>) {
            // The object may be of another class, so this is a dynamic_cast and yields null on a
            // mismatch. The result is the address of the T part, which is what the field and
            // method lambdas cast back from.
            m_Info->fromEngineObject = [](EngineObject* o) -> void* { return dynamic_cast<T*>(o); };
            m_Info->toEngineObject = [](void* p) -> EngineObject* { return static_cast<T*>(p); };
        }
        if constexpr (std::is_base_of_v<Component, T>) {
            m_Info->toComponent = [](void* p) -> Component* { return static_cast<T*>(p); };
        }
    }
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;

    TypeBuilder& Module(std::string module) {
        m_Info->module = std::move(module);
        return *this;
    }
    // Orders the type before (negative) or after (positive) others of its module.
    TypeBuilder& Priority(int priority) {
        m_Info->priority = priority;
        return *this;
    }
    // The class this one derives from; its registered fields and markers are inherited.
    template <typename B> TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>: T does not derive from B");
        // The flag tells a base class (false) from an interface (true); the conversion to
        // Registration looks at it. Upcast is stored because a base part can lie at another
        // address than the T it belongs to.
        m_Info->bases.push_back(BaseInfo{typeid(B), &Upcast<B>, false});
        return *this;
    }
    template <typename I> TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T>, "Implements<I>: T does not implement I");
        m_Info->bases.push_back(BaseInfo{typeid(I), &Upcast<I>, true});
        return *this;
    }
    template <typename M> TypeBuilder& Marker(M marker) {
        m_Info->markers.emplace_back(std::move(marker));
        return *this;
    }
    template <typename F, typename... Markers>
    TypeBuilder& Field(std::string name, F T::*member, Markers... markers) {
        FieldInfo f;
        f.jsonName = name;
        f.name = name;
        f.type = typeid(F);
        (f.markers.emplace_back(Detail::BindFieldMarker<F>(std::move(markers))), ...);
        // These lambdas cast straight to T*, so the caller must pass the address of a T, not that
        // of one of its bases.
        f.address = [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); };
        // The name is captured by value and stays the field's own name, even if JsonName() changes
        // the JSON name afterwards.
        f.read = [member, name](void* object, const Json& value, ReadContext& ctx) {
            return JsonIO<F>::Read(value, static_cast<T*>(object)->*member, ctx, name);
        };
        f.write = [member](const void* object, WriteContext& ctx) {
            return JsonIO<F>::Write(static_cast<const T*>(object)->*member, ctx);
        };
        f.copy = [member](void* dst, const void* src, CopyContext& ctx) {
            JsonIO<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, ctx);
        };
        m_Info->fields.push_back(std::move(f));
        return *this;
    }
    // The JSON name of the field registered last, when it differs from the field's own name.
    TypeBuilder& JsonName(std::string jsonName) {
        // Called before any Field(), this does nothing.
        if (!m_Info->fields.empty()) {
            m_Info->fields.back().jsonName = std::move(jsonName);
        }
        return *this;
    }
    // Adds a marker to the field registered last.
    template <typename M> TypeBuilder& FieldMarker(M marker) {
        // The field's type is known just inside Field(), so a marker that wants it can't be bound
        // here. BindField<int> is a probe for the member; int has no meaning of its own.
        static_assert(!requires { marker.template BindField<int>(); },
                      "this marker needs the field's type: pass it to Field(...)");
        if (!m_Info->fields.empty()) {
            m_Info->fields.back().markers.emplace_back(std::move(marker));
        }
        return *this;
    }
    template <typename R, typename... Markers> TypeBuilder& Method(std::string name, R (T::*fn)(), Markers... markers) {
        MethodInfo m;
        m.name = std::move(name);
        // Only member functions without parameters fit, and their result is dropped.
        m.invoke = [fn](void* object) { (void)(static_cast<T*>(object)->*fn)(); };
        (m.markers.emplace_back(std::move(markers)), ...);
        m_Info->methods.push_back(std::move(m));
        return *this;
    }

    // Runs once, at the end of the chain: it moves the record out, so the builder is empty
    // afterwards.
    operator Registration() {
        // A component that names no base class gets Component as its first base, so what Component
        // registers is still inherited. Interfaces don't count: with just
        // .Implements<IResourceController>() the bases become Component, then IResourceController.
        // Component itself is left out, or it would be its own base.
        if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<Component, T>) {
            bool hasBaseClass = false;
            for (const auto& b : m_Info->bases) {
                hasBaseClass = hasBaseClass || !b.isInterface;
            }
            if (!hasBaseClass) {
                m_Info->bases.insert(m_Info->bases.begin(), BaseInfo{typeid(Component), &Upcast<Component>, false});
            }
        }
        // Takes the raw pointer first, because the next line moves the record away.
        Registration r{m_Info.get()};
        Registry::Instance().Add(std::move(m_Info));
        return r;
    }

private:
    // Goes through T* because a void* carries no type: a direct cast to B* would skip the address
    // adjustment that multiple inheritance needs.
    template <typename B> static void* Upcast(void* p) { return static_cast<B*>(static_cast<T*>(p)); }
    std::unique_ptr<TypeInfo> m_Info;
};

} // namespace Engine::Reflect

// Befriends all specializations of Describe, so the registration initializer, which is in the
// scope of Describe<T>, may name private members.
#define DIGSITE_REFLECTED                                                                                     \
    template <typename>                                                                                       \
    friend struct ::Engine::Reflect::Describe

// The macro ends in an unfinished expression: the chained calls and the semicolon after it
// complete the initializer. A class name containing a comma would be split into two macro
// arguments.
#define DIGSITE_TYPE(T, key)                                                                                  \
    template <> struct Engine::Reflect::Describe<T> {                                                         \
        static const ::Engine::Reflect::Registration registration;                                            \
    };                                                                                                        \
    const ::Engine::Reflect::Registration Engine::Reflect::Describe<T>::registration =                         \
        ::Engine::Reflect::TypeBuilder<T>(key)
