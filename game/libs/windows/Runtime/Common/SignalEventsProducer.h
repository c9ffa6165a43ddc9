#pragma once
// A window view's signal source: the view emits short string signals, the observers attached here hear
// them (the window's transmitter among them once the window has taken the view).
#include <string>

#include "libs/windows/Runtime/Common/EventProducer.h"

namespace App::Core::Windows::Runtime::Common {

class ISignalsObserver {
public:
    virtual ~ISignalsObserver() = default;
    virtual void OnSignalReceived(const std::string& signalKey) = 0;
};

class SignalEventsProducer {
public:
    void ProduceSignal(const std::string& signalKey);
    // Emits "close_signal".
    void ProduceCloseSignal();
    void Attach(Held<ISignalsObserver> observer) { m_SignalsObservers.Attach(std::move(observer)); }
    void Detach(const ISignalsObserver* observer) { m_SignalsObservers.Detach(observer); }
    [[nodiscard]] int ObserversCount() const { return m_SignalsObservers.ObserversCount(); }

private:
    EventProducer<ISignalsObserver> m_SignalsObservers;
};

} // namespace App::Core::Windows::Runtime::Common
