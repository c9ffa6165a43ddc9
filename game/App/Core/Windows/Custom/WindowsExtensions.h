#pragma once
// Safe opening and closing by key, and the stack tests the player's input blocker uses.
#include <string>

namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace App::Core::Windows::Runtime::StackManagement {
class StackOperationInfo;
}

namespace App::Core::Windows::Custom {

class WindowsExtensions {
public:
    // The manager's Open; false with "[WindowsExtensions] Windows manager is null" or "[WindowsExtensions]
    // Window name is null or empty" (the manager is tested first).
    static bool SafeOpen(App::Core::Windows::Runtime::IWindowsManager* windowsManager, const std::string& windowName);
    static bool SafeClose(App::Core::Windows::Runtime::IWindowsManager* windowsManager, const std::string& windowName);
    // The first window has just opened: a "Push" that leaves one window in the stack.
    [[nodiscard]] static bool IsOpened(const App::Core::Windows::Runtime::StackManagement::StackOperationInfo& op);
    // The last window has just gone: the stack is empty, whatever the operation.
    [[nodiscard]] static bool IsClosed(const App::Core::Windows::Runtime::StackManagement::StackOperationInfo& op);
};

} // namespace App::Core::Windows::Custom
