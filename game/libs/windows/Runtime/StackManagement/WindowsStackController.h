#pragma once
// The window stack: a list of keys, the bottom first, the top last. A key may occur more than once when its
// window is not unique in the stack.
#include "engine/core/Logger.h"
#include "libs/windows/Runtime/StackManagement/IWindowsStackController.h"
#include "libs/windows/Runtime/StackManagement/WindowStackEventsProducer.h"

namespace App::Core::Windows::Runtime::StackManagement {

class WindowsStackController final : public IWindowsStackController {
public:
    // `logger` must outlive the stack.
    explicit WindowsStackController(Engine::ILogger& logger);

    [[nodiscard]] int32_t Count() const override { return static_cast<int32_t>(m_Stack.size()); }
    // The stack's own events; the manager publishes its own (see WindowsManager).
    [[nodiscard]] IWindowStackEventsProducer& StackEvents() override { return m_StackEventsProducer; }
    WindowPushInfo Push(const WindowPushArgs& args) override;
    WindowPopArgs Pull(const std::string& windowKey) override;
    [[nodiscard]] WindowPeekInfo Peek() const override;
    WindowPopArgs Pop() override;
    WindowPopArgs Clear() override;
    // Removes every entry of the key, then collapses neighbours that became equal; returns how many entries
    // of the key there were.
    int32_t Remove(const std::string& windowKey) override;
    [[nodiscard]] bool Contains(const std::string& windowKey) const override;
    [[nodiscard]] const std::vector<std::string>& Keys() const override { return m_Stack; }

private:
    Engine::ILogger* m_Logger;
    WindowStackEventsProducer m_StackEventsProducer;
    std::vector<std::string> m_Stack;
};

} // namespace App::Core::Windows::Runtime::StackManagement
