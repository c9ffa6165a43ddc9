#pragma once
// The records of the window stack: what a stack event says, what Peek gives, and what a push or a pop
// tells the manager to do.
#include <cstdint>
#include <optional>
#include <string>

namespace App::Core::Windows::Runtime::StackManagement {

// The payload of every stack event.
class StackOperationInfo {
public:
    StackOperationInfo() = default;
    StackOperationInfo(std::string operation, std::optional<std::string> topWindow, int32_t stackCount)
        : m_StackOperationName(std::move(operation)), m_TopWindow(std::move(topWindow)),
          m_StackCount(stackCount) {}

    // "Push" or "Pop".
    [[nodiscard]] const std::string& StackOperationName() const { return m_StackOperationName; }
    void SetStackOperationName(std::string name) { m_StackOperationName = std::move(name); }
    // The key now on top; absent when a "Pop" leaves no window to reveal.
    [[nodiscard]] const std::optional<std::string>& TopWindow() const { return m_TopWindow; }
    void SetTopWindow(std::optional<std::string> key) { m_TopWindow = std::move(key); }
    // The top window's key, or the empty string when absent.
    [[nodiscard]] std::string TopWindowOrEmpty() const { return m_TopWindow.value_or(std::string()); }
    // Entries after the operation.
    [[nodiscard]] int32_t StackCount() const { return m_StackCount; }
    void SetStackCount(int32_t count) { m_StackCount = count; }

private:
    std::string m_StackOperationName;
    std::optional<std::string> m_TopWindow;
    int32_t m_StackCount = 0;
};

class WindowPeekInfo {
public:
    WindowPeekInfo() = default;
    WindowPeekInfo(std::string topWindowKey, bool hasOpenedWindows, int32_t openedWindowCount)
        : m_TopWindowKey(std::move(topWindowKey)), m_HasOpenedWindows(hasOpenedWindows),
          m_OpenedWindowCount(openedWindowCount) {}

    // One shared instance: empty key, false, 0.
    [[nodiscard]] static const WindowPeekInfo& EmptyStackArgs();
    [[nodiscard]] static WindowPeekInfo NotEmptyStackArgs(std::string topWindowKey,
                                                          int32_t openedWindowsCount) {
        return WindowPeekInfo(std::move(topWindowKey), true, openedWindowsCount);
    }

    [[nodiscard]] const std::string& TopWindowKey() const { return m_TopWindowKey; }
    [[nodiscard]] bool HasOpenedWindows() const { return m_HasOpenedWindows; }
    [[nodiscard]] int32_t OpenedWindowCount() const { return m_OpenedWindowCount; }

private:
    std::string m_TopWindowKey;
    bool m_HasOpenedWindows = false;
    int32_t m_OpenedWindowCount = 0;
};

class WindowPushArgs {
public:
    WindowPushArgs(std::string windowKey, bool isUniqueInStack)
        : m_WindowKey(std::move(windowKey)), m_IsUniqueInStack(isUniqueInStack) {}
    [[nodiscard]] const std::string& WindowKey() const { return m_WindowKey; }
    [[nodiscard]] bool IsUniqueInStack() const { return m_IsUniqueInStack; }

private:
    std::string m_WindowKey;
    bool m_IsUniqueInStack = false;
};

class WindowPushInfo {
public:
    [[nodiscard]] bool Result() const { return m_Result; }
    void SetResult(bool result) { m_Result = result; }
    [[nodiscard]] bool HasWindowToHide() const { return m_HasWindowToHide; }
    [[nodiscard]] const std::string& ToHideWindowKey() const { return m_ToHideWindowKey; }
    // Stores the key; there is a window to hide exactly when the key is not empty.
    void SetToHideWindow(std::string key) {
        m_HasWindowToHide = !key.empty();
        m_ToHideWindowKey = std::move(key);
    }

private:
    bool m_Result = false;
    bool m_HasWindowToHide = false;
    std::string m_ToHideWindowKey;
};

class WindowPopArgs {
public:
    [[nodiscard]] bool Result() const { return m_Result; }
    void SetResult(bool result) { m_Result = result; }
    [[nodiscard]] bool HasWindowToReveal() const { return m_HasWindowToReveal; }
    [[nodiscard]] const std::string& ToRevealWindow() const { return m_ToRevealWindow; }
    [[nodiscard]] bool HasWindowToClose() const { return m_HasWindowToClose; }
    [[nodiscard]] const std::string& ToCloseWindow() const { return m_ToCloseWindow; }
    void SetToCloseWindow(std::string key) {
        m_HasWindowToClose = !key.empty();
        m_ToCloseWindow = std::move(key);
    }
    void SetToRevealWindow(std::string key) {
        m_HasWindowToReveal = !key.empty();
        m_ToRevealWindow = std::move(key);
    }

private:
    bool m_Result = false;
    bool m_HasWindowToReveal = false;
    std::string m_ToRevealWindow;
    bool m_HasWindowToClose = false;
    std::string m_ToCloseWindow;
};

} // namespace App::Core::Windows::Runtime::StackManagement
