#pragma once
// The excavation test of a big treasure. Until excavation exists it only records the last carve that
// reached it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Core::BigTreasure {

class MeshExcavationChecker final : public Engine::Component {
public:
    void HandleExplosion(const Engine::Vector3& point, float radius, bool isIgnore);

    [[nodiscard]] int Explosions() const { return m_Explosions; }
    [[nodiscard]] float LastRadius() const { return m_LastRadius; }
    [[nodiscard]] bool LastIgnore() const { return m_LastIgnore; }

private:
    int m_Explosions = 0;
    float m_LastRadius = 0;
    bool m_LastIgnore = false;
};

} // namespace Core::BigTreasure
