#pragma once
// The small treasures' and the metal detector's signals; none has a payload.
namespace Core::Treasure::Signals {

// A small treasure's window opened.
struct OnTakeTreasure {};
// A small treasure's rewards were handed out.
struct OnCollectTreasure {};
// The detector gadget came into view.
struct OnMetalDetectorOut {};
// The detector gadget went out of view.
struct OnMetalDetectorAway {};
// The detector's level rose.
struct OnMetalDetectorUp {};
// The detector's level fell.
struct OnMetalDetectorDown {};
// Declared for the sound service; nothing raises it.
struct OnTakeItem {};

} // namespace Core::Treasure::Signals
