#include "Core/Items/InventoryController.h"

#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/terrain/TerrainRuntime.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Items::InventoryController, "Core.Items.InventoryController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(600));

namespace Core::Items {

void InventoryController::SetTerrainRuntimeAndMovementController(
    Engine::Ref<Engine::TerrainRuntime> terrain, Engine::Ref<Trevik::Lunvar::MovementController> movement) {
    m_TerrainRuntime = terrain;
    m_MovementController = movement;
}

} // namespace Core::Items
