#pragma once
namespace Lunvar_Mobile::Scripts::Signals {
// A tap or the dig button on a barrier stone.
struct OnDigHitBarrier {};
} // namespace Lunvar_Mobile::Scripts::Signals
namespace Trevik::Lunvar {
// A take aimed at a big treasure that cannot be taken yet.
struct OnDigBigTreasure {};
} // namespace Trevik::Lunvar
