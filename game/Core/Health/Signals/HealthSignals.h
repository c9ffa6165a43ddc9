#pragma once
namespace Core::Health {
// The player lost health (a decrease that the open deathbed did not block).
struct OnDamage {};
} // namespace Core::Health
