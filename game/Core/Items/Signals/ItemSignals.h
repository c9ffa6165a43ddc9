#pragma once
namespace Core::Items {

// A dynamite stick was thrown.
struct BombUseEvent {};
// A thrown stick's fuse was lit.
struct OnDynamiteFuse {};
// A blast went off close to the player.
struct OnBombDamage {};

} // namespace Core::Items
