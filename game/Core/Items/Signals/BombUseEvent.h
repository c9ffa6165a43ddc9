#pragma once
namespace Core::Items {
// A dynamite stick was thrown.
struct BombUseEvent {};
} // namespace Core::Items
