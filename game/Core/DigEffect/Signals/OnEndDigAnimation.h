#pragma once
// Raised when the shovel's dig animation state is left: the pending carve runs, the dig effect plays.
namespace Core::DigEffect {

struct OnEndDigAnimation {};

} // namespace Core::DigEffect
