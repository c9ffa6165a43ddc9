/*
 * Forwards attaching, detaching and notifying to the generic event producer, and defines the
 * shared peek record for an empty stack.
 */
#include "libs/windows/Runtime/StackManagement/WindowStackEventsProducer.h"

namespace App::Core::Windows::Runtime::StackManagement {

void WindowStackEventsProducer::Attach(Common::Held<IWindowStackObserver> observer) {
    m_Observers.Attach(std::move(observer));
}

void WindowStackEventsProducer::Detach(const IWindowStackObserver* observer) {
    m_Observers.Detach(observer);
}

void WindowStackEventsProducer::NotifyOnStackChanged(const StackOperationInfo& info) {
    m_Observers.NotifyAll([&info](IWindowStackObserver& o) { o.NotifyOnStackChanged(info); });
}

const WindowPeekInfo& WindowPeekInfo::EmptyStackArgs() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const WindowPeekInfo empty(std::string(), false, 0);
    return empty;
}

} // namespace App::Core::Windows::Runtime::StackManagement
