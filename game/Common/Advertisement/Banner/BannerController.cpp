#include "Common/Advertisement/Banner/BannerController.h"

#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Advertisement::BannerController, "Common.Advertisement.BannerController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-14))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_BannerIsEnabled", &Common::Advertisement::BannerController::m_BannerIsEnabled)
    .Field("m_EventManager", &Common::Advertisement::BannerController::m_EventManager, Tessel::Inject{});

namespace Common::Advertisement {

Korvex::OperationStatus BannerController::Initing() {
    Engine::DontDestroyOnLoad(&gameObject());
    return Korvex::OperationStatus::Success();
}

void BannerController::DisableBanner() {
    m_BannerIsEnabled = false;
    if (m_EventManager) {
        m_EventManager->TriggerEvent<BannerDisabledSignal>();
    }
    Engine::Debug::Log("Banner >>> disabled now");
}

} // namespace Common::Advertisement
