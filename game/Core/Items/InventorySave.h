#pragma once
// The dynamite sticks the player holds ("InventorySave").
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Common/Data/IData.h"

namespace Core::Items {

class InventorySave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "InventorySave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    [[nodiscard]] int32_t CountBomb() const { return m_CountBomb; }
    void IncreaseBomb() { AddBomb(1); }
    void DecreaseBomb() { AddBomb(-1); }
    // Saturates at the limits of the saved field instead of wrapping.
    void AddBomb(int32_t count) {
        const int64_t sum = int64_t{m_CountBomb} + count;
        m_CountBomb = static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max()));
    }
    // True when one more stick still fits in the saved field.
    [[nodiscard]] bool CanTakeOneMore() const { return m_CountBomb < std::numeric_limits<int32_t>::max(); }

    int32_t m_CountBomb = 0;
};

} // namespace Core::Items
