#pragma once
// Sale sums. They are 32-bit results, as the stored prices and counts are; they are added up in 64 bits
// and brought back to 32 bits by two's-complement wrap-around, so no sum ever overflows a signed int.
#include <cstdint>

#include "Core/Ore/Inventory/OreInventoryConfig.h"

namespace Core::Ore {
class OreConfigController;
}

namespace Core::Ore::Sell {

[[nodiscard]] inline int32_t WrapToInt32(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value) & 0xFFFFFFFFu));
}

// Count times price over the carried ore; ore without a configuration adds nothing.
[[nodiscard]] int32_t CalculateMoneyCount(const Core::Ore::Inventory::Data::OreInventorySave::SlotMap& slots,
                                          const Core::Ore::OreConfigController* ores);

} // namespace Core::Ore::Sell
