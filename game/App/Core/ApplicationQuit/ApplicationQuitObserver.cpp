#include "App/Core/ApplicationQuit/ApplicationQuitObserver.h"

#include <algorithm>

#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::ApplicationQuit::ApplicationQuitObserver, "Core.ApplicationQuit.ApplicationQuitObserver")
    .Marker(Tessel::MonoController().InitMethod("TesselInit"))
    .Method("TesselInit", &Core::ApplicationQuit::ApplicationQuitObserver::TesselInit);

namespace Core::ApplicationQuit {

void ApplicationQuitObserver::TesselInit() {
    m_Listeners.clear();
}

void ApplicationQuitObserver::Attach(IApplicationQuitListener* listener) {
    m_Listeners.push_back(listener);
}

void ApplicationQuitObserver::Detach(IApplicationQuitListener* listener) {
    auto it = std::find(m_Listeners.begin(), m_Listeners.end(), listener);
    if (it != m_Listeners.end()) {
        m_Listeners.erase(it);
    }
}

void ApplicationQuitObserver::NotifyAll() {
    // A listener may detach itself while it is told.
    const auto listeners = m_Listeners;
    for (auto* l : listeners) {
        if (l) {
            l->OnAppQuit();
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
