/*
 * Produces head-bob movement as per-frame differences, which the caller adds to the camera
 * position. SetUp must run first to derive the duration and starting speed from the curve. Each
 * UpdateBobValue call then advances CycleTime; even StepCount values swing out, odd ones swing
 * back.
 */
#include "LunvarMobile/Scripts/Bobbing.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Trevik::Utility::SpeedMultiplier, "Trevik.Utility.SpeedMultiplier")
    .Field("InStep", &Trevik::Utility::SpeedMultiplier::InStep)
    .Field("OutStep", &Trevik::Utility::SpeedMultiplier::OutStep);
DIGSITE_TYPE(Trevik::Utility::Bobbing, "Trevik.Utility.Bobbing")
    .Field("BobCurve", &Trevik::Utility::Bobbing::BobCurve)
    .Field("BobRange", &Trevik::Utility::Bobbing::BobRange)
    .Field("Speed_Multiplier", &Trevik::Utility::Bobbing::Speed_Multiplier);

namespace Trevik::Utility {

void Bobbing::SetUp() {
    BobCurveDuration = BobCurve.empty() ? 0.0f : std::max(0.0f, BobCurve.back().x);
    TargetPosition = BobRange;
    BobSpeed = Speed_Multiplier.InStep;
}

float Bobbing::Evaluate(float time) const {
    if (BobCurve.empty()) {
        return 0;
    }
    if (time <= BobCurve.front().x) {
        return BobCurve.front().y;
    }
    for (size_t i = 1; i < BobCurve.size(); ++i) {
        const auto& a = BobCurve[i - 1];
        const auto& b = BobCurve[i];
        if (time <= b.x) {
            // Keys sharing a time have no span; taking b.y avoids a division by zero.
            const float span = b.x - a.x;
            return span > 0 ? a.y + (b.y - a.y) * (time - a.x) / span : b.y;
        }
    }
    return BobCurve.back().y;
}

Engine::Vector3 Bobbing::UpdateBobValue(float speed, const Engine::Vector3& range, float deltaTime) {
    if (!std::isfinite(speed)) {
        speed = 0;
    }
    CycleTime = std::clamp(CycleTime + deltaTime * BobSpeed * speed, 0.0f, BobCurveDuration);
    // Exact comparison works because clamp returns the bound itself once the time reaches it.
    if (CycleTime == BobCurveDuration) {
        CycleTime = 0;
        StepCount += 1;
        const int n = static_cast<int>(std::fmod(StepCount, 2.0f));
        BobSpeed = n == 1 ? Speed_Multiplier.OutStep : Speed_Multiplier.InStep;
        OnStep = n == 1;
        BackToOriginalPosition = n == 0;
        const int quarter = static_cast<int>(std::fmod(StepCount, 4.0f));
        // Counts run +x, +x, -x, -x, so the side changes as an outward swing begins, where a curve
        // starting at 0 has no offset.
        TargetPosition = {quarter <= 1 ? range.x : -range.x, range.y, range.z};
    } else if (OnStep || BackToOriginalPosition) {
        OnStep = false;
        BackToOriginalPosition = false;
    }
    const bool goingOut = static_cast<int>(std::fmod(StepCount, 2.0f)) == 0;
    // The way back reads the same curve in reverse: with duration 1 and CycleTime 0.25 it
    // evaluates at 0.75.
    const float u = std::clamp(goingOut ? CycleTime : BobCurveDuration - CycleTime, 0.0f, BobCurveDuration);
    const float e = std::clamp(Evaluate(u), 0.0f, 1.0f);
    const Engine::Vector3 offset = TargetPosition * e;
    // Subtracting the last offset makes the results add up to the current offset, not to a growing
    // drift.
    const Engine::Vector3 result = offset - PreviousLerp;
    PreviousLerp = offset;
    return result;
}

} // namespace Trevik::Utility
