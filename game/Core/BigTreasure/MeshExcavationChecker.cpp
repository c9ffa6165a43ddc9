/*
 * Tracks how much of a buried object has been dug out by testing control points against each
 * blast. Init or InitFromSave prepares the points and the target count; HandleExplosion then marks
 * points in reach, updates the progress and raises the events. Two measures run side by side: the
 * percentage is relative to the truncated target count, while uncovering compares the share of all
 * points with the raw threshold. Once isFullyExcavated is set, further blasts are ignored.
 */
#include "Core/BigTreasure/MeshExcavationChecker.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Type.h"

using Core::BigTreasure::ExcavationPoint;
using Core::BigTreasure::MeshExcavationChecker;

DIGSITE_TYPE(Core::BigTreasure::ExcavationPoint, "Core.BigTreasure.ExcavationPoint")
    .Field("position", &ExcavationPoint::position)
    .Field("isExcavated", &ExcavationPoint::isExcavated)
    .Field("initiallyBuried", &ExcavationPoint::initiallyBuried)
    .Field("isConfirmed", &ExcavationPoint::isConfirmed);
DIGSITE_TYPE(Core::BigTreasure::MeshExcavationChecker, "Core.BigTreasure.MeshExcavationChecker")
    .Field("excavationPoints", &MeshExcavationChecker::excavationPoints)
    .Field("excavationThreshold", &MeshExcavationChecker::excavationThreshold)
    .Field("checkRadius", &MeshExcavationChecker::checkRadius)
    .Field("terrainLayer", &MeshExcavationChecker::terrainLayer)
    .Field("debugMode", &MeshExcavationChecker::debugMode);

namespace Core::BigTreasure {

void MeshExcavationChecker::Init() {
    if (excavationPoints.empty()) {
        Engine::Debug::LogWarning(
            "MeshExcavationChecker: Не заданы точки для проверки раскопки. Добавьте точки в инспекторе.");
    }
    for (auto& point : excavationPoints) {
        const Engine::Vector3 world = transform().TransformPoint(point.position);
        // The buffer holds a single collider, which is enough because only zero or non-zero hits
        // matter. Points are local, so the test uses the object's transform as it stands at this
        // moment.
        const int hits = Engine::Physics::OverlapSphereNonAlloc(world, checkRadius, buffer, terrainLayer);
        point.initiallyBuried = true;
        // A point with no terrain around it starts as excavated but is not confirmed here, so it
        // adds nothing to the progress until a blast reaches it.
        point.isExcavated = hits == 0;
    }
    ComputeTarget();
    m_ExcavatedPercentage = 0;
}

void MeshExcavationChecker::InitFromSave(std::vector<ExcavationPoint> points) {
    excavationPoints = std::move(points);
    // Both flags are required, matching the test HandleExplosion uses to skip a point; otherwise a
    // point could be counted here and again by a later blast.
    excavatedPointCount = static_cast<int>(std::count_if(
        excavationPoints.begin(), excavationPoints.end(),
        [](const ExcavationPoint& p) { return p.isConfirmed && p.isExcavated; }));
    ComputeTarget();
    SetPercentage(excavatedPointCount);
}

void MeshExcavationChecker::ComputeTarget() {
    const float threshold = std::isfinite(excavationThreshold) ? std::clamp(excavationThreshold, 0.0f, 1.0f) : 0.7f;
    m_TargetPoints = static_cast<int>(threshold * static_cast<float>(excavationPoints.size()));
}

void MeshExcavationChecker::SetPercentage(int total) {
    if (m_TargetPoints <= 0) {
        m_ExcavatedPercentage = 0;
        return;
    }
    m_ExcavatedPercentage =
        std::clamp(static_cast<float>(total) / static_cast<float>(m_TargetPoints), 0.0f, 1.0f);
}

int MeshExcavationChecker::GetConfirmedPointsCount() const {
    const auto confirmed = std::count_if(excavationPoints.begin(), excavationPoints.end(),
                                         [](const ExcavationPoint& p) { return p.isConfirmed; });
    // With nothing confirmed this still returns 1, so a result of 1 does not tell none from one.
    return std::max(1, static_cast<int>(confirmed));
}

int MeshExcavationChecker::HandleExplosion(const Engine::Vector3& position, float radius, bool isIgnoreAnalytic) {
    if (isFullyExcavated) {
        return 0;
    }
    int counted = 0;
    for (size_t i = 0; i < excavationPoints.size(); ++i) {
        ExcavationPoint& point = excavationPoints[i];
        // Only a point with both flags is finished. One that Init found clear of terrain still
        // gets confirmed and counted here, once.
        if (point.isExcavated && point.isConfirmed) {
            continue;
        }
        const float distance = glm::distance(transform().TransformPoint(point.position), position);
        // The edge of the blast counts as reached.
        if (distance <= radius) {
            point.isConfirmed = true;
            point.isExcavated = true;
            ++counted;
            if (debugMode) {
                Engine::Debug::Log(Engine::Format("Точка {0} раскопана динамитом. Расстояние: {1:F2}, Радиус: {2:F2}",
                                                  static_cast<int>(i), distance, radius));
            }
        }
    }
    const int total = excavatedPointCount + counted;
    SetPercentage(total);
    const size_t count = excavationPoints.size();
    const float share = count == 0 ? 0.0f : static_cast<float>(total) / static_cast<float>(count);
    // With 5 points and threshold 0.7, 3 dug points give a share of 0.6 and do not uncover,
    // although the percentage is already 3/3 = 1; the fourth gives 0.8 and does. The test runs
    // even when this blast dug nothing, so a restored count at the threshold uncovers on the next
    // call.
    if (share >= excavationThreshold) {
        // Set before the event, so a handler that triggers another blast gets 0 back instead of
        // uncovering twice.
        isFullyExcavated = true;
        OnUncoverTreasure.Invoke();
    }
    excavatedPointCount = total;
    if (counted > 0 && debugMode) {
        Engine::Debug::Log(Engine::Format("Динамит раскопал {0} точек. Всего раскопано: {1}/{2} ({3:P})", counted,
                                          total, static_cast<int>(count), m_ExcavatedPercentage));
    }
    if (!isIgnoreAnalytic) {
        OnFound.Invoke();
    }
    // Raised for every blast handled before full excavation, including one that reached no point.
    OnDig.Invoke();
    return counted;
}

} // namespace Core::BigTreasure
