#pragma once
// An energy configuration record ("max_energy", "recharge_time", "recharge_amount"); nothing reads it yet.
#include <cstdint>

namespace Core::Currency::Runtime::Dto {

struct EnergyDto {
    [[nodiscard]] int64_t MaxEnergy() const { return max_energy; }
    [[nodiscard]] int32_t RechargeTime() const { return recharge_time; }
    [[nodiscard]] int32_t RechargeAmount() const { return recharge_amount; }

    int64_t max_energy = 0;
    int32_t recharge_time = 0;
    int32_t recharge_amount = 0;
};

} // namespace Core::Currency::Runtime::Dto
