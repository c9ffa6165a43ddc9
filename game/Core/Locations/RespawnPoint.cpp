/*
 * Registers RespawnPoint for reflection, so it can be identified by name.
 */
#include "Core/Locations/RespawnPoint.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Locations::RespawnPoint, "Core.Locations.RespawnPoint");
