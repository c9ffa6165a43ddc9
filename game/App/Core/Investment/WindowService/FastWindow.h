#pragma once
// The field marker of a declarative window: the window key, which is also its template's asset key.
// The field holds the view through a handle (Engine::Ref<TWindow>); the marker learns the view type
// from the field, so the proxy can create the window with it.
//
//   .Field("m_UpgradeWindow", &UpgradeController::m_UpgradeWindow, FastWindow("UI/Upgrade/Window"))
#include <functional>
#include <string>
#include <type_traits>

#include "App/Core/Investment/WindowService/IWindowFacade.h"
#include "engine/core/Ref.h"

namespace App::Core::Investment::WindowService {

namespace Detail {
template <typename F> struct RefTarget : std::false_type {};
template <typename T> struct RefTarget<Engine::Ref<T>> : std::true_type {
    using Type = T;
};
} // namespace Detail

class FastWindow {
public:
    explicit FastWindow(std::string key) : m_Key(std::move(key)) {}
    [[nodiscard]] const std::string& Key() const { return m_Key; }

    template <typename F> void BindField() {
        static_assert(Detail::RefTarget<F>::value, "a FastWindow field is an Engine::Ref to the view");
        using TWindow = typename Detail::RefTarget<F>::Type;
        m_CreateInto = [](IWindowFacade& facade, void* field) {
            *static_cast<F*>(field) = Engine::Ref<TWindow>(facade.CreateWindow<TWindow>());
        };
    }
    // Creates the window through the facade with the field's view type and stores it (none when no view
    // was made).
    void CreateInto(IWindowFacade& facade, void* field) const {
        if (m_CreateInto) {
            m_CreateInto(facade, field);
        }
    }

private:
    std::string m_Key;
    std::function<void(IWindowFacade&, void*)> m_CreateInto;
};

} // namespace App::Core::Investment::WindowService
