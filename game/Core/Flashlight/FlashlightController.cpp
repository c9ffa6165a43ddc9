#include "Core/Flashlight/FlashlightController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Flashlight::FlashlightController, "Core.Flashlight.FlashlightController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_EventManager", &Core::Flashlight::FlashlightController::m_EventManager, Tessel::Inject{});

namespace Core::Flashlight {

void FlashlightController::Toggle() {
    m_FlagActive = !m_FlagActive;
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnFlashlightToggle, bool>(m_FlagActive);
    }
}

} // namespace Core::Flashlight
