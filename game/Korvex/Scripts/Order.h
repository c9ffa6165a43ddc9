#pragma once
// Named positions of controllers within a stage (lower runs first).
#include <cstdint>

namespace Core::Tech::Const {

class Order {
public:
    Order() = delete;

    static constexpr int32_t Database = -10000000;
    static constexpr int32_t Critical = -1000000;
    static constexpr int32_t Important = -10000;
    static constexpr int32_t Default = 0;
    static constexpr int32_t Utility = 10000000;
    static constexpr int32_t Tutorial = 100000000;
    static constexpr int32_t Final = 1000000000;
};

} // namespace Core::Tech::Const
