#pragma once
// A window's signals, tagged with the window key: every signal goes to the signal observers; a
// "close_signal" then also goes to the close-button observers. (An observer of both kinds says which
// list it joins by the pointer type it is given as.)
#include <string>

#include "libs/windows/Runtime/Common/EventProducer.h"
#include "libs/windows/Runtime/Common/WindowObservers.h"

namespace App::Core::Windows::Runtime::Common {

class IWindowSignalsProducer {
public:
    virtual ~IWindowSignalsProducer() = default;
    virtual void Attach(Held<IWindowSignalsObserver> observer) = 0;
    virtual void Detach(const IWindowSignalsObserver* observer) = 0;
    virtual void Attach(Held<IWindowCloseButtonClickObserver> observer) = 0;
    virtual void Detach(const IWindowCloseButtonClickObserver* observer) = 0;
    [[nodiscard]] virtual bool HasCloseButtonListeners() const = 0;
};

class WindowSignalsProducer final : public IWindowSignalsProducer {
public:
    void Attach(Held<IWindowSignalsObserver> observer) override {
        m_WindowSignalsObservers.Attach(std::move(observer));
    }
    void Detach(const IWindowSignalsObserver* observer) override {
        m_WindowSignalsObservers.Detach(observer);
    }
    void Attach(Held<IWindowCloseButtonClickObserver> observer) override {
        m_WindowCloseButtonClickObservers.Attach(std::move(observer));
    }
    void Detach(const IWindowCloseButtonClickObserver* observer) override {
        m_WindowCloseButtonClickObservers.Detach(observer);
    }
    [[nodiscard]] bool HasCloseButtonListeners() const override {
        return m_WindowCloseButtonClickObservers.ObserversCount() > 0;
    }
    void ProduceSignal(const std::string& windowKey, const std::string& signalKey);

private:
    EventProducer<IWindowSignalsObserver> m_WindowSignalsObservers;
    EventProducer<IWindowCloseButtonClickObserver> m_WindowCloseButtonClickObservers;
};

} // namespace App::Core::Windows::Runtime::Common
