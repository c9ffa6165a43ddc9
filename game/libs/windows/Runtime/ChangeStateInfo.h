#pragma once
// One queued state change: a window, the transitional state asked for, and the stack event it publishes
// when it starts, if any.
#include <optional>
#include <string>

#include "libs/windows/Runtime/StackManagement/StackRecords.h"

namespace App::Core::Windows::Runtime {

class ChangeStateInfo {
public:
    ChangeStateInfo(std::string windowKey, std::string state,
                    std::optional<StackManagement::StackOperationInfo> stackOperationInfo = std::nullopt)
        : m_WindowKey(std::move(windowKey)), m_State(std::move(state)),
          m_StackOperationInfo(std::move(stackOperationInfo)) {}

    [[nodiscard]] const std::string& WindowKey() const { return m_WindowKey; }
    [[nodiscard]] const std::string& State() const { return m_State; }
    [[nodiscard]] bool HasStackOperationInfo() const { return m_StackOperationInfo.has_value(); }
    [[nodiscard]] const StackManagement::StackOperationInfo& StackOperationInfo() const {
        return *m_StackOperationInfo;
    }

private:
    std::string m_WindowKey;
    std::string m_State;
    std::optional<StackManagement::StackOperationInfo> m_StackOperationInfo;
};

} // namespace App::Core::Windows::Runtime
