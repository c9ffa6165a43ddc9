#pragma once
// A piece of loot in the ground (ore or a small treasure). Until deposits exist a view only remembers
// whether a dig has uncovered it, and tells its highlight when it does.
#include <functional>

#include "engine/core/Component.h"

namespace Core::Ore {

class LootView final : public Engine::Component {
public:
    // A dig reached the loot; `isDig` true uncovers it.
    void Dig(bool isDig);
    [[nodiscard]] bool IsBuried() const { return m_IsBuried; }
    [[nodiscard]] bool IsCanCollect() const { return !m_IsBuried; }
    void SetCanCollectAction(std::function<void()> action) { m_Action = std::move(action); }
    [[nodiscard]] int DigCount() const { return m_DigCount; }

    bool m_IsBuried = true;
    // Run when the loot is uncovered.
    std::function<void()> m_Action;

private:
    int m_DigCount = 0;
};

} // namespace Core::Ore
