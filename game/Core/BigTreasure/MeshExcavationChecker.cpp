#include "Core/BigTreasure/MeshExcavationChecker.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::BigTreasure::MeshExcavationChecker, "Core.BigTreasure.MeshExcavationChecker");

namespace Core::BigTreasure {

void MeshExcavationChecker::HandleExplosion(const Engine::Vector3& /*point*/, float radius, bool isIgnore) {
    ++m_Explosions;
    m_LastRadius = radius;
    m_LastIgnore = isIgnore;
}

} // namespace Core::BigTreasure
