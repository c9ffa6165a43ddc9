#pragma once
// A window's state events: every state goes to the statement observers; then "opened" goes to the
// opened observers and "closed" to the closed observers.
#include <string>

#include "libs/windows/Runtime/Common/EventProducer.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace App::Core::Windows::Runtime::Common {

class IWindowStateEventsProducer {
public:
    virtual ~IWindowStateEventsProducer() = default;
    virtual void Attach(Held<IWindowClosedObserver> observer) = 0;
    virtual void Attach(Held<IWindowOpenedObserver> observer) = 0;
    virtual void Attach(Held<IWindowStatementObserver> observer) = 0;
    // Attaches it as a closed observer, then as an opened observer. (Named apart from Attach: an open-close
    // observer is both of the kinds above.)
    virtual void AttachOpenClose(Held<IWindowOpenCloseObserver> observer) = 0;
    virtual void Detach(const IWindowStatementObserver* observer) = 0;
};

class WindowStateEventsProducer final : public IWindowStateEventsProducer {
public:
    void Attach(Held<IWindowClosedObserver> observer) override {
        m_WindowClosedObservers.Attach(std::move(observer));
    }
    void Attach(Held<IWindowOpenedObserver> observer) override {
        m_WindowOpenedObservers.Attach(std::move(observer));
    }
    void Attach(Held<IWindowStatementObserver> observer) override {
        m_WindowStatementObservers.Attach(std::move(observer));
    }
    void AttachOpenClose(Held<IWindowOpenCloseObserver> observer) override;
    void Detach(const IWindowStatementObserver* observer) override {
        m_WindowStatementObservers.Detach(observer);
    }
    void NotifyOnStateChanged(const std::string& windowKey, const std::string& state);

private:
    EventProducer<IWindowStatementObserver> m_WindowStatementObservers;
    EventProducer<IWindowClosedObserver> m_WindowClosedObservers;
    EventProducer<IWindowOpenedObserver> m_WindowOpenedObservers;
};

} // namespace App::Core::Windows::Runtime::Common
