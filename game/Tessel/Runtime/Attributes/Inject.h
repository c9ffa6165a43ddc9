#pragma once
// Field marker: the injection processor fills the field before the bean's init method runs.
//
//   .Field("m_EventManager", &Foo::m_EventManager, Tessel::Inject{})
//
// The field's type says how: `T*` gets the bean of T (for an interface, its one implementor, or the
// one a Qualifier names); `Engine::Ref<T>` the same, for beans that are scene components;
// `std::vector<T*>` or `std::vector<Engine::Ref<T>>` every bean implementing T, in registration order
// (empty when there is none). Any other template type (a map, ...) is left untouched.
// A scene component dies with its scene and a plain pointer would dangle after it: a field of a
// component type must be an Engine::Ref (a plain pointer to one does not compile), and a plain
// interface pointer that would receive a component is refused when it is injected.
#include <type_traits>
#include <typeindex>
#include <vector>

#include "Tessel/Runtime/BeanObject.h"
#include "engine/core/Ref.h"

namespace Tessel::Attributes {

namespace Detail {
template <typename T> inline constexpr bool IsComponentClass = std::is_base_of_v<Engine::Component, T>;
template <typename F> struct IsTemplateInstance : std::false_type {};
template <template <typename...> class C, typename... A>
struct IsTemplateInstance<C<A...>> : std::true_type {};
template <typename F> struct IsRefType : std::false_type {};
template <typename T> struct IsRefType<Engine::Ref<T>> : std::true_type {};

} // namespace Detail

struct Inject {
    enum class Kind { Single, List, Untouched };

    Kind kind = Kind::Untouched;
    // The bean type (for a list, the element's).
    std::type_index element = typeid(void);
    // Held through plain pointers, which can't see a component die.
    bool plainPointer = false;
    // Stores `bean` in the field; false when the bean can't be held there (not of the element type).
    bool (*assign)(void* field, const BeanObject& bean) = nullptr;
    // Replaces the list with `beans` (those that aren't of the element type are left out).
    void (*assignList)(void* field, const std::vector<BeanObject>& beans) = nullptr;

    template <typename F> void BindField();

private:
    template <typename E> static bool Store(E& out, const BeanObject& bean);
};

template <typename E> bool Inject::Store(E& out, const BeanObject& bean) {
    if constexpr (std::is_pointer_v<E>) {
        using T = std::remove_cv_t<std::remove_pointer_t<E>>;
        if (bean.IsNull()) {
            out = nullptr;
            return true;
        }
        T* typed = bean.As<T>();
        out = typed;
        return typed != nullptr;
    } else {
        using T = typename E::Target;
        if (bean.IsNull()) {
            out = E();
            return true;
        }
        T* typed = bean.As<T>();
        Engine::EngineObject* owner = bean.AsEngineObject();
        out = typed && owner ? E::FromParts(typed, owner) : E();
        return typed && owner;
    }
}

template <typename F> void Inject::BindField() {
    if constexpr (std::is_pointer_v<F> || Detail::IsRefType<F>::value) {
        kind = Kind::Single;
        if constexpr (std::is_pointer_v<F>) {
            using T = std::remove_cv_t<std::remove_pointer_t<F>>;
            static_assert(!Detail::IsComponentClass<T>,
                          "an injected scene component is held through Engine::Ref<T>, not a plain pointer");
            element = typeid(T);
            plainPointer = true;
        } else {
            element = typeid(typename F::Target);
        }
        assign = [](void* field, const BeanObject& bean) { return Store<F>(*static_cast<F*>(field), bean); };
    } else if constexpr (Detail::IsTemplateInstance<F>::value) {
        if constexpr (requires { typename F::value_type; } &&
                      std::is_same_v<F, std::vector<typename F::value_type>>) {
            using E = typename F::value_type;
            if constexpr (std::is_pointer_v<E> || Detail::IsRefType<E>::value) {
                kind = Kind::List;
                if constexpr (std::is_pointer_v<E>) {
                    using T = std::remove_cv_t<std::remove_pointer_t<E>>;
                    static_assert(!Detail::IsComponentClass<T>,
                                  "an injected scene component is held through Engine::Ref<T>, not a plain "
                                  "pointer");
                    element = typeid(T);
                    plainPointer = true;
                } else {
                    element = typeid(typename E::Target);
                }
                assignList = [](void* field, const std::vector<BeanObject>& beans) {
                    auto& list = *static_cast<F*>(field);
                    list.clear();
                    for (const auto& bean : beans) {
                        E value{};
                        if (Store<E>(value, bean) && value) {
                            list.push_back(value);
                        }
                    }
                };
            } else {
                kind = Kind::Untouched;
            }
        } else {
            // Maps and other generic fields stay as they are.
            kind = Kind::Untouched;
        }
    } else {
        static_assert(sizeof(F) == 0, "an injected field holds T*, Engine::Ref<T>, or a std::vector of them");
    }
}

} // namespace Tessel::Attributes

namespace Tessel {
using Attributes::Inject;
}
