/*
 * Keeps a list of listeners and calls OnAppQuit on them when focus is lost or the application
 * quits. Both Attach overloads fill the same Entry type, each setting one of its two handles, and
 * NotifyAll tries the handles in turn. Since both events lead to NotifyAll, a listener can be told
 * more than once and must tolerate that.
 */
#include "App/Core/ApplicationQuit/ApplicationQuitObserver.h"

#include <algorithm>

#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::ApplicationQuit::ApplicationQuitObserver, "Core.ApplicationQuit.ApplicationQuitObserver")
    .Marker(Tessel::MonoController().InitMethod("TesselInit"))
    .Method("TesselInit", &Core::ApplicationQuit::ApplicationQuitObserver::TesselInit);

namespace Core::ApplicationQuit {

// Empties the list, so a listener attached before this runs is lost.
void ApplicationQuitObserver::TesselInit() {
    m_Listeners.clear();
}

void ApplicationQuitObserver::Attach(IApplicationQuitListener* listener) {
    Engine::Ref<IApplicationQuitListener> handle(listener);
    if (!handle) {
        if (listener) {
            Engine::Debug::LogError("ApplicationQuitObserver: a listener that is not a live component is attached "
                                    "through a shared pointer; ignored");
        }
        return;
    }
    m_Listeners.push_back(Entry{handle, {}, listener});
}

void ApplicationQuitObserver::Attach(const std::shared_ptr<IApplicationQuitListener>& listener) {
    if (listener) {
        m_Listeners.push_back(Entry{{}, listener, listener.get()});
    }
}

// Matches by address, whichever overload attached the listener; one attached twice needs two
// calls.
void ApplicationQuitObserver::Detach(const IApplicationQuitListener* listener) {
    auto it = std::find_if(m_Listeners.begin(), m_Listeners.end(),
                           [listener](const Entry& e) { return e.identity == listener; });
    if (it != m_Listeners.end()) {
        m_Listeners.erase(it);
    }
}

void ApplicationQuitObserver::NotifyAll() {
    // An unused handle counts as gone, so an entry is dropped only when the one it was attached
    // with has died.
    std::erase_if(m_Listeners, [](const Entry& e) { return e.component.IsNull() && e.shared.expired(); });
    // A listener may detach itself, or destroy another, while it is told.
    const auto listeners = m_Listeners;
    // The copy holds weak handles: a listener destroyed during the loop is skipped, but one merely
    // detached is still told this time.
    for (const Entry& e : listeners) {
        if (IApplicationQuitListener* c = e.component.Get()) {
            c->OnAppQuit();
        } else if (auto s = e.shared.lock()) {
            s->OnAppQuit();
        }
    }
}

void ApplicationQuitObserver::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        NotifyAll();
    }
}

void ApplicationQuitObserver::OnApplicationQuit() {
    NotifyAll();
}

} // namespace Core::ApplicationQuit
