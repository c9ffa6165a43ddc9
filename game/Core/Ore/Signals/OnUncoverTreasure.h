#pragma once
namespace Core::Ore {
// A dig uncovered a piece of buried loot.
struct OnUncoverTreasure {};
} // namespace Core::Ore
