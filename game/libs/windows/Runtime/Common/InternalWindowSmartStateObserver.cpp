/*
 * Runs the actions registered for a window state, in the order they were added.
 */
#include "libs/windows/Runtime/Common/InternalWindowSmartStateObserver.h"

namespace App::Core::Windows::Runtime::Common {

void InternalWindowSmartStateObserver::Add(const std::string& state, std::function<void()> action) {
    // The entry is created even for an empty action, which marks the state as expected and keeps
    // it from being logged as an error.
    auto& actions = m_StateToActionMap[state];
    if (action) {
        actions.push_back(std::move(action));
    }
}

void InternalWindowSmartStateObserver::NotifyOnStateChanged(const std::string& windowKey,
                                                            const std::string& state) {
    const auto it = m_StateToActionMap.find(state);
    if (it == m_StateToActionMap.end()) {
        if (m_LogErrorOnUnexpectedState && m_Logger) {
            m_Logger->LogError("Unexpected state: " + state + " for window: " + windowKey);
        }
        return;
    }
    // A copy, so an action may call Add for this state without disturbing the loop.
    const auto actions = it->second;
    for (const auto& action : actions) {
        action();
    }
}

} // namespace App::Core::Windows::Runtime::Common
