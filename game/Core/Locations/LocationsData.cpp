/*
 * Registers the location types for reflection, looks up location rows by id and resets the save
 * record for a new game. The reset also clears leftover terrain files from disk, which happens
 * only when none of the known save files exists.
 */
#include "Core/Locations/LocationsData.h"

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/reflect/Type.h"

using Core::Locations::Data::Config::LocationConfig;
using Core::Locations::Data::Config::LocationsConfig;
using Core::Locations::Data::Save::LocationsSave;

DIGSITE_TYPE(Core::Locations::Data::Config::LocationConfig, "Core.Locations.Data.Config.LocationConfig")
    .Field("id", &LocationConfig::id)
    .Field("price", &LocationConfig::price)
    .Field("scene_name", &LocationConfig::scene_name);
DIGSITE_TYPE(Core::Locations::Data::Config::LocationsConfig, "Core.Locations.Data.Config.LocationsConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Locations"))
    .Field("locations", &LocationsConfig::locations);
DIGSITE_TYPE(Core::Locations::Data::Save::LocationsSave, "Core.Locations.Data.Save.LocationsSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("m_IsMetaSceneLoaded", &LocationsSave::m_IsMetaSceneLoaded)
    .Field("current_location", &LocationsSave::current_location)
    .Field("is_meta_scene_loaded", &LocationsSave::is_meta_scene_loaded);

namespace Core::Locations::Data::Config {

// The result points into the locations vector, so it must not be kept across a change of that
// vector. With duplicate ids the earlier row wins.
const LocationConfig* LocationsConfig::Find(int32_t id) const {
    for (const auto& location : locations) {
        if (location.id == id) {
            return &location;
        }
    }
    return nullptr;
}

} // namespace Core::Locations::Data::Config

namespace Core::Locations::Data::Save {

int DiscardOrphanTerrain(const std::string& dataFolder) {
    // With an empty folder the path below would become "/Data/", at the root of the file system.
    if (dataFolder.empty()) {
        return 0;
    }
    const std::string saves = dataFolder + "/Data/";
    // A single one of these files is enough to keep all terrain, since it may belong to that save.
    for (const char* file : {"DataQuit.json", "Data60.json", "Data600.json"}) {
        if (Engine::Files::Exists(saves + file)) {
            return 0;
        }
    }
    int removed = 0;
    const std::string terrain = saves + "Terrain";
    for (const std::string& name : Engine::Files::List(terrain)) {
        // The extension has 8 characters, so the size test demands a name in front of it:
        // "a.terrain" (9) goes, a bare ".terrain" stays. Remove comes last in the condition, so
        // other files are never touched and a failed removal is not counted.
        if (name.size() > 8 && name.ends_with(".terrain") && Engine::Files::Remove(Engine::Files::Join(terrain, name))) {
            ++removed;
        }
    }
    if (removed > 0) {
        Engine::Debug::Log("[LocationsSave] no saves: " + std::to_string(removed) +
                           " terrain files left from an earlier game were discarded");
    }
    return removed;
}

void LocationsSave::WhenCreateNewData() {
    current_location = 1;
    is_meta_scene_loaded = false;
    (void)DiscardOrphanTerrain(Engine::Paths::PersistentDataPath());
}

} // namespace Core::Locations::Data::Save
