#include "Core/Ore/OreDatabase.h"

#include "Core/Ore/LootView.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Ore::OreDatabase, "Core.Ore.OreDatabase").Marker(Tessel::MonoController());

namespace Core::Ore {

void OreDatabase::Add(LootView& view, const Data::OreSpawnElementSave& element) {
    m_Elements[&view] = Entry{Engine::Ref<LootView>(&view), element};
}

const Data::OreSpawnElementSave* OreDatabase::Find(const LootView& view) const {
    const auto it = m_Elements.find(&view);
    // A view destroyed behind the database's back (and its address reused) is not the registered one.
    if (it == m_Elements.end() || it->second.view.Get() != &view) {
        return nullptr;
    }
    return &it->second.element;
}

void OreDatabase::Remove(const LootView& view) {
    m_Elements.erase(&view);
}

} // namespace Core::Ore
