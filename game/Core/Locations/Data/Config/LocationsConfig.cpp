/*
 * Registers the location rows and their list for reflection, and marks the list with the
 * "Config/Locations" key; the registered field names match the member names, so renaming a member
 * means changing its entry here too.
 */
#include "Core/Locations/Data/Config/LocationsConfig.h"

#include "Core/Tech/Config/AddressableJsonConfigAttribute.h"
#include "engine/reflect/Type.h"

using Core::Locations::Data::Config::LocationConfig;
using Core::Locations::Data::Config::LocationsConfig;

DIGSITE_TYPE(Core::Locations::Data::Config::LocationConfig, "Core.Locations.Data.Config.LocationConfig")
    .Field("id", &LocationConfig::id)
    .Field("price", &LocationConfig::price)
    .Field("scene_name", &LocationConfig::scene_name);
DIGSITE_TYPE(Core::Locations::Data::Config::LocationsConfig, "Core.Locations.Data.Config.LocationsConfig")
    .Marker(Core::Tech::Config::AddressableJsonConfigAttribute("Config/Locations"))
    .Field("locations", &LocationsConfig::locations);
