#include "Core/Ore/OreSpawnController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Ore::OreSpawnController, "Core.Ore.OreSpawnController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(400));

namespace Core::Ore {

void OreSpawnController::GenerateRandomOre(const Engine::Vector3& point, float size) {
    ++m_RandomOreRolls;
    m_LastRollPoint = point;
    m_LastRollSize = size;
}

void OreSpawnController::GenerateMineRandomOre(const Engine::Vector3& point, const Engine::Quaternion& /*rotation*/) {
    ++m_MineOreRolls;
    m_LastRollPoint = point;
}

bool OreSpawnController::Collect(LootView& /*view*/) {
    return false;
}

} // namespace Core::Ore
