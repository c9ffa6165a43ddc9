#pragma once
// Signals the player raises while digging and moving. The bus keys them by type; the payload, where
// there is one, is named beside each.
namespace Lunvar_Mobile::Scripts::Signals {

// An animated carve was requested, or the drill carved.
struct OnDig {};
// bool: the drill's new state.
struct OnDigDrill {};
// A dig at ground or barrier (haptics).
struct OnDigHaptic {};
// A dig at buried loot or a big treasure (haptics).
struct OnDigItem {};
// A frame of jetpack thrust.
struct OnUseJetpack {};
// The footstep timer ticked.
struct OnFootStepped {};

} // namespace Lunvar_Mobile::Scripts::Signals

namespace Trevik::Lunvar {

// The end of an airborne phase, whatever the fall.
struct OnLanding {};
// float: the height of a fall of 4 units or more.
struct OnFloatingEnd {};
// float: the same, ending on a barrier stone.
struct OnFloatingBarrierEnd {};

} // namespace Trevik::Lunvar
