#pragma once
// Step 2: once the camera looks at the terrain, darkens the screen around the dig button until the
// player digs. It starts even while the movement hint is still up.
#include <cstdint>
#include <functional>

#include "Core/Tech/Lifecycle/Interfaces/IUpdatable.h"
#include "Core/Tutorial/View/TutorialView.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace TemplateEvents {
class IEventManager;
}
namespace Trevik::Lunvar {
class MovementController;
}
namespace Core::RaycastController {
class RaycastController;
}

namespace Core::Tutorial {
class TutorialController;
}

namespace Core::Tutorial::Custom {

class DiggingTutorialController final : public Engine::Component,
                                        public Korvex::InitControlEntity,
                                        public Core::Tech::Lifecycle::Interfaces::IUpdatable {
public:
    static constexpr float kSpotX = 0.9f;
    static constexpr float kSpotY = 0.2f;
    static constexpr int kTerrainLayer = 8;

    void Init() override;
    void OnUpdate() override;

    [[nodiscard]] bool IsTutorialEnabled() const { return m_IsTutorialEnabled; }
    [[nodiscard]] bool IsStarted() const { return m_TutorialStart; }

    Engine::Ref<Core::Tutorial::TutorialController> m_TutorialController;
    Engine::Ref<Core::RaycastController::RaycastController> m_RaycastController;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
    // The camera ray; the raycast controller's by default.
    std::function<bool(Engine::RaycastHit&)> GetRaycast;

private:
    [[nodiscard]] bool LooksAtTerrain();

    bool m_IsTutorialEnabled = false;
    bool m_TutorialStart = false;
    View::OverlaySpot m_Spot;
    Engine::Ref<Trevik::Lunvar::MovementController> m_Movement;
};

} // namespace Core::Tutorial::Custom
