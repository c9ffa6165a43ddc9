/*
 * Dispatches a window's signals by key to the actions registered for them.
 */
#include "libs/windows/Runtime/Common/InternalWindowSmartSignalObserver.h"

namespace App::Core::Windows::Runtime::Common {

void InternalWindowSmartSignalObserver::Add(const std::string& signalKey, std::function<void()> action) {
    m_SignalToActionMap[signalKey] = std::move(action);
}

// There is one universal slot, so a second call replaces the first action.
void InternalWindowSmartSignalObserver::AddUniversal(std::function<void(const std::string&)> action) {
    m_Universal = std::move(action);
}

void InternalWindowSmartSignalObserver::Handle(const std::string& signalKey) {
    const auto it = m_SignalToActionMap.find(signalKey);
    const bool mapped = it != m_SignalToActionMap.end();
    if (!mapped && !m_Universal) {
        if (m_Logger) {
            m_Logger->LogError("Unknown signal: " + signalKey);
        }
        return;
    }
    // A key mapped to an empty action still counts as known: nothing runs for it and no error is
    // logged, but the universal action still hears it.
    if (mapped && it->second) {
        // A copy: the action may change the map.
        auto action = it->second;
        action();
    }
    if (m_Universal) {
        auto universal = m_Universal;
        universal(signalKey);
    }
}

void InternalWindowSmartSignalObserver::OnSignalReceived(const std::string&, const std::string& signalKey) {
    Handle(signalKey);
}

} // namespace App::Core::Windows::Runtime::Common
