#pragma once
// The bridge from a view's signals to its window: each signal the view emits is produced again by the
// window with the window key.
#include <memory>
#include <string>

#include "libs/windows/Runtime/Common/SignalEventsProducer.h"
#include "libs/windows/Runtime/Common/WindowSignalsProducer.h"

namespace App::Core::Windows::Runtime::Common {

class SignalsTransmitter final : public ISignalsObserver {
public:
    SignalsTransmitter(std::string windowKey, std::shared_ptr<WindowSignalsProducer> windowSignals)
        : m_WindowSignals(std::move(windowSignals)), m_WindowKey(std::move(windowKey)) {}
    void OnSignalReceived(const std::string& signalKey) override {
        m_WindowSignals->ProduceSignal(m_WindowKey, signalKey);
    }

private:
    std::shared_ptr<WindowSignalsProducer> m_WindowSignals;
    std::string m_WindowKey;
};

} // namespace App::Core::Windows::Runtime::Common
