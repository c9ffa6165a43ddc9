/*
 * Keeps the order of the open windows as a vector of keys and works out what each change means for
 * the windows on screen. Push names the old top to hide; Pop names the window to close and the one
 * to reveal. No two neighbours are ever equal: Push refuses the key already on top, and Remove
 * collapses pairs that a removal brings together.
 */
#include "libs/windows/Runtime/StackManagement/WindowsStackController.h"

#include <algorithm>

#include "libs/windows/Runtime/WindowStates.h"

namespace App::Core::Windows::Runtime::StackManagement {

WindowsStackController::WindowsStackController(Engine::ILogger& logger) : m_Logger(&logger) {}

WindowPeekInfo WindowsStackController::Peek() const {
    if (m_Stack.empty()) {
        return WindowPeekInfo::EmptyStackArgs();
    }
    return WindowPeekInfo::NotEmptyStackArgs(m_Stack.back(), Count());
}

WindowPushInfo WindowsStackController::Push(const WindowPushArgs& args) {
    WindowPushInfo info;
    info.SetResult(false);
    if (!m_Stack.empty()) {
        // A refused push leaves the stack as it was, sends no event and names no window to hide.
        if (m_Stack.back() == args.WindowKey()) {
            m_Logger->Log("Window '" + args.WindowKey() + "' already opened!");
            return info;
        }
        info.SetToHideWindow(m_Stack.back());
    }
    // A unique window moves to the top instead of appearing twice: pushing A on [A, B, C] gives
    // [B, C, A], with C to hide.
    if (args.IsUniqueInStack() && Contains(args.WindowKey())) {
        Remove(args.WindowKey());
    }
    m_Stack.push_back(args.WindowKey());
    info.SetResult(true);
    m_StackEventsProducer.NotifyOnStackChanged(
        StackOperationInfo(std::string(StackOperations::Push), args.WindowKey(), Count()));
    return info;
}

WindowPopArgs WindowsStackController::Pull(const std::string& windowKey) {
    WindowPopArgs args;
    if (!Contains(windowKey)) {
        m_Logger->Log("Window '" + windowKey + "' not in stack!");
        args.SetResult(false);
        return args;
    }
    // From the top, one entry goes and the next is revealed: pulling A from [A, B, A] leaves [A,
    // B] and reveals B. From lower down, Remove takes out all entries of the key, nothing is
    // revealed and no event is sent.
    if (m_Stack.back() == windowKey) {
        return Pop();
    }
    Remove(windowKey);
    args.SetToCloseWindow(windowKey);
    args.SetResult(true);
    return args;
}

WindowPopArgs WindowsStackController::Pop() {
    WindowPopArgs args;
    if (m_Stack.empty()) {
        m_Logger->Log("Windows stack is empty!");
        args.SetResult(false);
        return args;
    }
    args.SetToCloseWindow(m_Stack.back());
    m_Stack.pop_back();
    args.SetResult(true);
    std::optional<std::string> top;
    if (!m_Stack.empty()) {
        args.SetToRevealWindow(m_Stack.back());
        top = m_Stack.back();
    }
    m_StackEventsProducer.NotifyOnStackChanged(
        StackOperationInfo(std::string(StackOperations::Pop), top, Count()));
    return args;
}

WindowPopArgs WindowsStackController::Clear() {
    WindowPopArgs args;
    if (m_Stack.empty()) {
        m_Logger->Log("Windows stack is empty!");
        args.SetResult(false);
        return args;
    }
    args.SetToCloseWindow(m_Stack.back());
    args.SetResult(true);
    // Only the top key is reported, so a caller that needs the keys beneath must read them before
    // this call.
    m_Stack.clear();
    m_StackEventsProducer.NotifyOnStackChanged(
        StackOperationInfo(std::string(StackOperations::Pop), std::string(), Count()));
    return args;
}

int32_t WindowsStackController::Remove(const std::string& windowKey) {
    const auto removed = static_cast<int32_t>(std::erase(m_Stack, windowKey));
    // As many passes as entries are left: each deletes the upper one of the first pair of equal neighbours.
    const size_t passes = m_Stack.size();
    // Removing B from [A, B, A] leaves [A, A], which collapses to [A]; the result is still 1, as
    // collapsed entries are not counted. The pass count is fixed beforehand because the vector
    // shrinks in the loop.
    for (size_t pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i + 1 < m_Stack.size(); ++i) {
            if (m_Stack[i] == m_Stack[i + 1]) {
                m_Stack.erase(m_Stack.begin() + static_cast<std::ptrdiff_t>(i + 1));
                break;
            }
        }
    }
    return removed;
}

bool WindowsStackController::Contains(const std::string& windowKey) const {
    return std::find(m_Stack.begin(), m_Stack.end(), windowKey) != m_Stack.end();
}

} // namespace App::Core::Windows::Runtime::StackManagement
