#include "libs/windows/Runtime/Common/WindowSignalsProducer.h"

#include "libs/windows/Runtime/Common/WindowSignals.h"

namespace App::Core::Windows::Runtime::Common {

void WindowSignalsProducer::ProduceSignal(const std::string& windowKey, const std::string& signalKey) {
    m_WindowSignalsObservers.NotifyAll(
        [&](IWindowSignalsObserver& o) { o.OnSignalReceived(windowKey, signalKey); });
    if (signalKey == WindowSignals::Close) {
        m_WindowCloseButtonClickObservers.NotifyAll(
            [&](IWindowCloseButtonClickObserver& o) { o.NotifyOnCloseButtonClick(windowKey); });
    }
}

} // namespace App::Core::Windows::Runtime::Common
