#pragma once
// The big treasures' signals.
namespace Core::BigTreasure::Signals {

// Payload: the BigTreasure whose checker reported that a dig found it.
struct OnFoundBigTreasure {};
// Payload: the kind's TreasureElementConfig, at the first find of a treasure.
struct OnFoundBigTreasureAnalytic {};
// Payload: the kind's TreasureElementConfig, when the treasure is taken.
struct OnCollectBigTreasure {};

} // namespace Core::BigTreasure::Signals
