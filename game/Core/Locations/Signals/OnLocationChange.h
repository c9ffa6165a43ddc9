#pragma once
// Raised with the new location's id when the player moves to another location.
namespace Core::Locations::Signals {

struct OnLocationChange {};

} // namespace Core::Locations::Signals
