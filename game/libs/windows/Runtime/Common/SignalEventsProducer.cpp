#include "libs/windows/Runtime/Common/SignalEventsProducer.h"

#include "libs/windows/Runtime/Common/WindowSignals.h"

namespace App::Core::Windows::Runtime::Common {

void SignalEventsProducer::ProduceSignal(const std::string& signalKey) {
    m_SignalsObservers.NotifyAll([&signalKey](ISignalsObserver& o) { o.OnSignalReceived(signalKey); });
}

void SignalEventsProducer::ProduceCloseSignal() {
    ProduceSignal(std::string(WindowSignals::Close));
}

} // namespace App::Core::Windows::Runtime::Common
