#pragma once
// The spawned ore present in the scene: each live loot view with its saved element. Small treasures are
// not in it.
#include <cstddef>
#include <unordered_map>

#include "Core/Ore/OreSpawnSave.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Core::Ore {

class LootView;

class OreDatabase final : public Engine::Component {
public:
    struct Entry {
        Engine::Ref<LootView> view;
        Data::OreSpawnElementSave element;
    };

    void Add(LootView& view, const Data::OreSpawnElementSave& element);
    // The element of a live registered view, or none.
    [[nodiscard]] const Data::OreSpawnElementSave* Find(const LootView& view) const;
    void Remove(const LootView& view);
    void Clear() { m_Elements.clear(); }
    [[nodiscard]] size_t Count() const { return m_Elements.size(); }
    [[nodiscard]] const std::unordered_map<const LootView*, Entry>& Elements() const { return m_Elements; }

private:
    std::unordered_map<const LootView*, Entry> m_Elements;
};

} // namespace Core::Ore
