#pragma once
// A barrier stone: solid ground the shovel can't dig through. Only dynamite blows it up; its index, unique
// across every location, keeps it gone at every later start.
#include <cstdint>

#include "engine/core/Component.h"

namespace Core::Barrier {

class BarrierStone final : public Engine::Component {
public:
    [[nodiscard]] int32_t Index() const { return m_Index; }
    void SetIndex(int32_t index) { m_Index = index; }
    // Raises OnBarrierDestroy with the index, then hides the stone.
    void Boom();

    int32_t m_Index = 0;
};

} // namespace Core::Barrier
