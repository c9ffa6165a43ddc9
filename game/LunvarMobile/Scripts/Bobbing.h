#pragma once
// The head-bob curve: how far the camera swings over one half cycle of a step.
#include <vector>

#include "engine/core/Math.h"

namespace Trevik::Utility {

struct SpeedMultiplier {
    float InStep = 1;
    float OutStep = 1;
};

class Bobbing {
public:
    // Keys (time, value) of the offset fraction over a half cycle, linear between keys.
    std::vector<Engine::Vector2> BobCurve{{0.0f, 0.0f}, {1.0f, 1.0f}};
    Engine::Vector3 BobRange{0.1f, 0.1f, 0.1f};
    SpeedMultiplier Speed_Multiplier;
    Engine::Vector3 PreviousLerp{0.0f};
    Engine::Vector3 TargetPosition{0.0f};
    float BobSpeed = 0;
    float BobCurveDuration = 0;
    float CycleTime = 0;
    float StepCount = 0;
    bool BackToOriginalPosition = true;
    bool OnStep = false;

    void SetUp();
    // The change of the camera offset for this frame.
    Engine::Vector3 UpdateBobValue(float speed, const Engine::Vector3& range, float deltaTime);
    [[nodiscard]] float Evaluate(float time) const;
};

} // namespace Trevik::Utility
