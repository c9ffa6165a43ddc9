/*
 * Guards the window manager's open and close calls against a null manager or an empty key, and
 * reads a stack operation to tell whether the first window has come or the last has gone. Both
 * guarded calls go through one shared check that logs what is missing. The stack tests keep no
 * state and look only at the operation they are given.
 */
#include "App/Core/Windows/Custom/WindowsExtensions.h"

#include "engine/core/Logger.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/StackManagement/StackRecords.h"

namespace App::Core::Windows::Custom {

namespace {
bool Checked(App::Core::Windows::Runtime::IWindowsManager* windowsManager, const std::string& windowName) {
    if (!windowsManager) {
        Engine::DefaultLogger().LogError("[WindowsExtensions] Windows manager is null");
        return false;
    }
    if (windowName.empty()) {
        Engine::DefaultLogger().LogError("[WindowsExtensions] Window name is null or empty");
        return false;
    }
    return true;
}
} // namespace

bool WindowsExtensions::SafeOpen(App::Core::Windows::Runtime::IWindowsManager* windowsManager,
                                 const std::string& windowName) {
    // A failed check stops the && before the pointer is used, so false means either a bad argument
    // or that the manager's own Open returned false.
    return Checked(windowsManager, windowName) && windowsManager->Open(windowName);
}

bool WindowsExtensions::SafeClose(App::Core::Windows::Runtime::IWindowsManager* windowsManager,
                                  const std::string& windowName) {
    return Checked(windowsManager, windowName) && windowsManager->Close(windowName);
}

bool WindowsExtensions::IsOpened(const App::Core::Windows::Runtime::StackManagement::StackOperationInfo& op) {
    // A push that takes the count from 0 to 1 passes; the next push leaves 2 and fails, and any
    // other operation that leaves 1 window fails on its name.
    return op.StackOperationName() == "Push" && op.StackCount() == 1;
}

bool WindowsExtensions::IsClosed(const App::Core::Windows::Runtime::StackManagement::StackOperationInfo& op) {
    return op.StackCount() <= 0;
}

} // namespace App::Core::Windows::Custom
