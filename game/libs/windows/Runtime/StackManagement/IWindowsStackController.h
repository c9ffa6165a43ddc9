/*
 * Sets the contract for an ordered stack of window keys. Push, Pull, Pop and Clear change the
 * order and return a record of what to hide, close or reveal; the caller must act on it, since the
 * stack holds keys and no windows.
 */
#pragma once
#include <string>
#include <vector>

#include "libs/windows/Runtime/StackManagement/IWindowStackObserver.h"

namespace App::Core::Windows::Runtime::StackManagement {

class IWindowsStackController {
public:
    virtual ~IWindowsStackController() = default;
    [[nodiscard]] virtual int32_t Count() const = 0;
    [[nodiscard]] virtual IWindowStackEventsProducer& StackEvents() = 0;
    virtual WindowPushInfo Push(const WindowPushArgs& args) = 0;
    virtual WindowPopArgs Pull(const std::string& windowKey) = 0;
    [[nodiscard]] virtual WindowPeekInfo Peek() const = 0;
    virtual WindowPopArgs Pop() = 0;
    virtual WindowPopArgs Clear() = 0;
    virtual int32_t Remove(const std::string& windowKey) = 0;
    [[nodiscard]] virtual bool Contains(const std::string& windowKey) const = 0;
    // The keys from the bottom to the top.
    [[nodiscard]] virtual const std::vector<std::string>& Keys() const = 0;
    // Iterates the vector behind Keys() directly, so a push or removal inside the loop can
    // invalidate the iterators.
    [[nodiscard]] std::vector<std::string>::const_iterator begin() const { return Keys().begin(); }
    [[nodiscard]] std::vector<std::string>::const_iterator end() const { return Keys().end(); }
};

} // namespace App::Core::Windows::Runtime::StackManagement
