#pragma once
// The one registry of the game's windows, by key, and the owner of the window stack. A true result means
// that the request was accepted, not that an animation has finished.
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "libs/windows/Runtime/StackManagement/IWindowStackObserver.h"
#include "libs/windows/Runtime/StackManagement/StackRecords.h"

namespace App::Core::Windows::Runtime {

class IWindowBuilder;

class IWindowsManager {
public:
    virtual ~IWindowsManager() = default;
    // Pushes the window and queues its "opening".
    virtual bool Open(const std::string& windowKey) = 0;
    // Pushes the window and queues its "hiding": it enters the stack hidden, to be revealed later.
    virtual bool AddHiddenWindow(const std::string& windowKey) = 0;
    // Takes the window out of the stack wherever it is and queues its "closing" (and the reveal of the
    // window beneath when it was the top).
    virtual bool Close(const std::string& windowKey) = 0;
    // Closes the top window if its registration allows popping.
    virtual bool PopWindow() = 0;
    template <typename T> int32_t UnsubscribeAllInContext() { return UnsubscribeAllInContext(typeid(T)); }
    // Unregisters every window declared in that context; returns how many.
    virtual int32_t UnsubscribeAllInContext(std::type_index targetContextType) = 0;
    virtual std::shared_ptr<IWindowBuilder> Declare(const std::string& windowKey) = 0;
    [[nodiscard]] virtual StackManagement::IWindowStackEventsProducer& StackEvents() = 0;
    [[nodiscard]] virtual int32_t WindowsInStackCount() const = 0;
    [[nodiscard]] virtual StackManagement::WindowPeekInfo Peek() const = 0;
    [[nodiscard]] virtual bool HasWindow(const std::string& windowKey) const = 0;
    // Empties the stack, closing the top window and every still-visible window under it.
    virtual bool CloseAll() = 0;
    virtual bool Unregister(const std::string& windowKey) = 0;
};

} // namespace App::Core::Windows::Runtime
