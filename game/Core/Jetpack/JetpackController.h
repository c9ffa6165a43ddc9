#pragma once
// The jetpack. Until its options exist it has no thrust: every frame answers 0 and asks to stop.
#include "engine/core/Component.h"

namespace Core::Jetpack {

class JetpackController final : public Engine::Component {
public:
    // The upward speed for this frame; `isJetpackStop` tells the player to keep thrusting while true.
    float CalculateVerticalSpeed(bool enableJetpack, float y, bool& isJetpackStop);
    // Battery cost per second of thrust.
    [[nodiscard]] float GetEnergy() const { return 0.0f; }
};

} // namespace Core::Jetpack
