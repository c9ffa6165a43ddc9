/*
 * Lets outside code follow changes of the window stack: an observer receives a record of the
 * change, while the producer interface offers just attaching and detaching, so its holder cannot
 * raise events.
 */
#pragma once
#include "libs/windows/Runtime/Common/Held.h"
#include "libs/windows/Runtime/StackManagement/StackRecords.h"

namespace App::Core::Windows::Runtime::StackManagement {

class IWindowStackObserver {
public:
    virtual ~IWindowStackObserver() = default;
    virtual void NotifyOnStackChanged(const StackOperationInfo& info) = 0;
};

class IWindowStackEventsProducer {
public:
    virtual ~IWindowStackEventsProducer() = default;
    virtual void Attach(Common::Held<IWindowStackObserver> observer) = 0;
    virtual void Detach(const IWindowStackObserver* observer) = 0;
};

} // namespace App::Core::Windows::Runtime::StackManagement
