/*
 * Keeps the observers of a window stack and hands them the same record of a change. Notifying
 * belongs to this class and not to its interface, so code that holds just the interface can listen
 * but not raise events.
 */
#pragma once
#include "libs/windows/Runtime/Common/EventProducer.h"
#include "libs/windows/Runtime/StackManagement/IWindowStackObserver.h"

namespace App::Core::Windows::Runtime::StackManagement {

class WindowStackEventsProducer final : public IWindowStackEventsProducer {
public:
    void Attach(Common::Held<IWindowStackObserver> observer) override;
    void Detach(const IWindowStackObserver* observer) override;
    // Every attached observer, in attach order.
    void NotifyOnStackChanged(const StackOperationInfo& info);
    [[nodiscard]] int ObserversCount() const { return m_Observers.ObserversCount(); }

private:
    Common::EventProducer<IWindowStackObserver> m_Observers;
};

} // namespace App::Core::Windows::Runtime::StackManagement
