#pragma once
// The player stepped onto lava, or left it.
namespace Core::Barrier {

struct OnLavaEnter {};
struct OnLavaExit {};

} // namespace Core::Barrier
