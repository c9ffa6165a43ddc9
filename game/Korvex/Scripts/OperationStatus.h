#pragma once
// The result of one start-up step. The machine reads IsAsync and MustBeRestarted; IsSuccess is only
// reported (a failed step counts as done).
#include "Korvex/Scripts/Operation.h"

namespace Korvex {

struct OperationStatus {
    bool IsSuccess = Operation::Success;
    bool IsAsync = Operation::NotAsync;
    bool MustBeRestarted = false;

    constexpr OperationStatus(bool isSuccess, bool isAsync, bool mustBeRestarted)
        : IsSuccess(isSuccess), IsAsync(isAsync), MustBeRestarted(mustBeRestarted) {}

    [[nodiscard]] static constexpr OperationStatus Success() {
        return {Operation::Success, Operation::NotAsync, false};
    }
    [[nodiscard]] static constexpr OperationStatus Failed() {
        return {Operation::Failed, Operation::NotAsync, false};
    }

    constexpr bool operator==(const OperationStatus&) const = default;
};

} // namespace Korvex
