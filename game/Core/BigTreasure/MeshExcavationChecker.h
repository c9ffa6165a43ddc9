#pragma once
// The excavation test of a big treasure: control points in the object's local space, each dug once a dig
// reaches it. Progress is the dug points over the target count (threshold × points, truncated); the
// treasure uncovers once the dug share of all points reaches the threshold.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace Engine {
class Collider;
}

namespace Core::BigTreasure {

struct ExcavationPoint {
    Engine::Vector3 position{0.0f};
    bool isExcavated = false;
    bool initiallyBuried = true;
    bool isConfirmed = false;
};

class MeshExcavationChecker final : public Engine::Component {
public:
    // Tests each point's terrain and sets the target count; warns when there are no points.
    void Init();
    // Makes the saved points the live ones and counts the dug ones.
    void InitFromSave(std::vector<ExcavationPoint> points);
    // A dig at `position` reaching `radius`: returns the points newly dug. Unless `isIgnoreAnalytic`,
    // the dig also counts as finding the treasure.
    int HandleExplosion(const Engine::Vector3& position, float radius, bool isIgnoreAnalytic = true);

    [[nodiscard]] std::vector<ExcavationPoint>& GetPoints() { return excavationPoints; }
    // At least 1.
    [[nodiscard]] int GetConfirmedPointsCount() const;
    void UncoverTreasure() { OnUncoverTreasure.Invoke(); }
    void AddNewPoint(const Engine::Vector3& position) { excavationPoints.push_back({position}); }
    [[nodiscard]] float ExcavatedPercentage() const { return m_ExcavatedPercentage; }
    [[nodiscard]] int TargetPoints() const { return m_TargetPoints; }

    std::vector<ExcavationPoint> excavationPoints;
    float excavationThreshold = 0.7f;
    float checkRadius = 0.3f;
    uint32_t terrainLayer = 0;
    bool debugMode = true;
    bool isFullyExcavated = false;
    int excavatedPointCount = 0;

    Engine::Event<> OnFound;
    Engine::Event<> OnDig;
    Engine::Event<> OnUncoverTreasure;

private:
    void ComputeTarget();
    // total over the target count, clamped to 0..1; 0 without a target.
    void SetPercentage(int total);

    std::array<Engine::Collider*, 1> buffer{};
    int m_TargetPoints = 0;
    float m_ExcavatedPercentage = 0;
};

} // namespace Core::BigTreasure
