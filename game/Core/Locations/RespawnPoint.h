#pragma once
// Marks the player's respawn place in a playable scene: its position and rotation.
#include "engine/core/Component.h"

namespace Core::Locations {

class RespawnPoint final : public Engine::Component {};

} // namespace Core::Locations
