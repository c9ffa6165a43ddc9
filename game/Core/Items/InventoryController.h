#pragma once
// The item inventory (dynamite, lamps, tools). Until items exist it holds the terrain and the player it is
// handed and does nothing on the item buttons.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TerrainRuntime;
}
namespace Trevik::Lunvar {
class MovementController;
}

namespace Core::Items {

class InventoryController final : public Engine::Component {
public:
    void SetTerrainRuntimeAndMovementController(Engine::Ref<Engine::TerrainRuntime> terrain,
                                                Engine::Ref<Trevik::Lunvar::MovementController> movement);
    void Bomb() {}
    void Lamp() {}
    void NextTool() {}

    Engine::Ref<Engine::TerrainRuntime> m_TerrainRuntime;
    Engine::Ref<Trevik::Lunvar::MovementController> m_MovementController;
};

} // namespace Core::Items
