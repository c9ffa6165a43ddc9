/*
 * Registers the saved ore records with the reflection system and filters the list after a load, so
 * later readers of the elements meet only finite positions.
 */
#include "Core/Ore/OreSpawnSave.h"

#include <algorithm>
#include <cmath>

#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

namespace D = Core::Ore::Data;

DIGSITE_TYPE(Core::Ore::Data::OreSpawnElementSave, "Core.Ore.Data.OreSpawnElementSave")
    .Field("ore_id", &D::OreSpawnElementSave::ore_id)
    .Field("position", &D::OreSpawnElementSave::position);
DIGSITE_TYPE(Core::Ore::Data::OreSpawnSave, "Core.Ore.Data.OreSpawnSave")
    .Implements<Common::Data::IData>()
    .Implements<Core::Tech::Save::IDeserializable>()
    .Marker(Tessel::Controller())
    .Field("elements", &D::OreSpawnSave::elements);

namespace Core::Ore::Data {

// Works in place and keeps the order of the surviving entries. Of five entries with one NaN x,
// four remain and the log reports 1; when nothing is dropped, nothing is logged.
void OreSpawnSave::AfterDeserialize() {
    // One NaN or infinite axis is enough to reject an entry.
    const auto bad = [](const OreSpawnElementSave& e) {
        return !std::isfinite(e.position.x) || !std::isfinite(e.position.y) || !std::isfinite(e.position.z);
    };
    const auto before = elements.size();
    elements.erase(std::remove_if(elements.begin(), elements.end(), bad), elements.end());
    if (elements.size() != before) {
        Engine::Debug::LogError("[OreSpawnSave] " + std::to_string(before - elements.size()) +
                                " saved ore with a position that is not finite were dropped");
    }
}

} // namespace Core::Ore::Data
