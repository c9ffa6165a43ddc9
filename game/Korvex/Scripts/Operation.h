#pragma once
// The four flag values that start-up steps build their statuses from.

namespace Korvex {

class Operation {
public:
    Operation() = delete;

    static constexpr bool Success = true;
    static constexpr bool Failed = false;
    static constexpr bool Async = true;
    static constexpr bool NotAsync = false;
};

} // namespace Korvex
