#pragma once
// The rows of a window that lists the carried ore, one per ore id: made on first use, kept for reuse, and
// hidden while their ore is not carried.
#include <algorithm>
#include <cstdint>
#include <map>

#include "Core/Ore/Inventory/OreInventoryConfig.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Core::Ore {

template <typename Row> class OreRows {
public:
    [[nodiscard]] Row* Find(int32_t oreId) const {
        const auto it = m_Elements.find(oreId);
        return it == m_Elements.end() ? nullptr : it->second.Get();
    }

    // The ore's row. A missing one is made by `factory` (a UI controller, or null) under `parent` and handed
    // to `made` before it is returned; null when none can be made.
    template <typename Factory, typename Made>
    Row* GetOrCreate(int32_t oreId, Factory* factory, Engine::Transform* parent, Made&& made) {
        if (auto* row = Find(oreId)) {
            return row;
        }
        auto* row = factory ? factory->template Create<Row>(parent) : nullptr;
        if (!row) {
            return nullptr;
        }
        m_Elements[oreId] = Engine::Ref<Row>(row);
        made(*row);
        return row;
    }

    // Hides the rows of the ore that is not in `slots`.
    void HideAbsent(const Inventory::Data::OreInventorySave::SlotMap& slots) const {
        for (const auto& [id, row] : m_Elements) {
            const bool carried = std::any_of(slots.begin(), slots.end(),
                                             [id = id](const auto& slot) { return slot.first == id; });
            if (!carried && row) {
                row->gameObject().SetActive(false);
            }
        }
    }

    [[nodiscard]] const std::map<int32_t, Engine::Ref<Row>>& Elements() const { return m_Elements; }

private:
    std::map<int32_t, Engine::Ref<Row>> m_Elements;
};

} // namespace Core::Ore
