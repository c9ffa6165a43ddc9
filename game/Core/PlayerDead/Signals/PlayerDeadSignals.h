#pragma once
// The player died and did not revive (no payload); the deathbed opened or closed (bool).
namespace Core::PlayerDead {

struct OnPlayerDead {};
struct OnDeathbed {};

} // namespace Core::PlayerDead
