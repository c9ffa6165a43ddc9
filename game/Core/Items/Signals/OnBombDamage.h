#pragma once
namespace Core::Items {
// A dynamite blast went off close enough to hurt the player.
struct OnBombDamage {};
} // namespace Core::Items
