#include "libs/windows/Runtime/Common/WindowStateEventsProducer.h"

#include "libs/windows/Runtime/WindowStates.h"

namespace App::Core::Windows::Runtime::Common {

void WindowStateEventsProducer::AttachOpenClose(Held<IWindowOpenCloseObserver> observer) {
    m_WindowClosedObservers.Attach(Held<IWindowClosedObserver>(observer));
    m_WindowOpenedObservers.Attach(Held<IWindowOpenedObserver>(observer));
}

void WindowStateEventsProducer::NotifyOnStateChanged(const std::string& windowKey, const std::string& state) {
    m_WindowStatementObservers.NotifyAll(
        [&](IWindowStatementObserver& o) { o.NotifyOnStateChanged(windowKey, state); });
    if (state == WindowStates::Opened) {
        m_WindowOpenedObservers.NotifyAll(
            [&](IWindowOpenedObserver& o) { o.NotifyOnWindowOpened(windowKey); });
    } else if (state == WindowStates::Closed) {
        m_WindowClosedObservers.NotifyAll(
            [&](IWindowClosedObserver& o) { o.NotifyOnWindowClosed(windowKey); });
    }
}

} // namespace App::Core::Windows::Runtime::Common
