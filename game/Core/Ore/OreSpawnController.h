#pragma once
// The ore spawner. Until deposits exist it places no ore; it counts the rolls it was asked for, so the
// callers' paths can be followed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Core::Ore {

class LootView;

class OreSpawnController final : public Engine::Component {
public:
    // The ore roll after a carve of `size` at `point`.
    void GenerateRandomOre(const Engine::Vector3& point, float size);
    // The roll where a blast or mine ray hit.
    void GenerateMineRandomOre(const Engine::Vector3& point, const Engine::Quaternion& rotation);
    // Takes an uncovered ore into the bag; false while there is no ore road.
    bool Collect(LootView& view);

    [[nodiscard]] int RandomOreRolls() const { return m_RandomOreRolls; }
    [[nodiscard]] int MineOreRolls() const { return m_MineOreRolls; }
    [[nodiscard]] const Engine::Vector3& LastRollPoint() const { return m_LastRollPoint; }
    [[nodiscard]] float LastRollSize() const { return m_LastRollSize; }

private:
    int m_RandomOreRolls = 0;
    int m_MineOreRolls = 0;
    Engine::Vector3 m_LastRollPoint{0.0f};
    float m_LastRollSize = 0;
};

} // namespace Core::Ore
