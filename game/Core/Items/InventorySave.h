#pragma once
// The dynamite sticks the player holds ("InventorySave").
#include <cstdint>
#include <string>

#include "Common/Data/IData.h"

namespace Core::Items {

class InventorySave final : public Common::Data::IData {
public:
    [[nodiscard]] std::string Name() const override { return "InventorySave"; }
    void WhenCreateNewData() override {}
    void BeforeSerialize() override {}

    [[nodiscard]] int32_t CountBomb() const { return m_CountBomb; }
    void IncreaseBomb() { ++m_CountBomb; }
    void DecreaseBomb() { --m_CountBomb; }
    void AddBomb(int32_t count) { m_CountBomb += count; }

    int32_t m_CountBomb = 0;
};

} // namespace Core::Items
