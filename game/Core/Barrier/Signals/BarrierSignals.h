#pragma once
namespace Core::Barrier {

// int: the index of a barrier stone that dynamite blew up.
struct OnBarrierDestroy {};

} // namespace Core::Barrier
