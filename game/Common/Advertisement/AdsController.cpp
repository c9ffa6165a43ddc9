#include "Common/Advertisement/AdsController.h"

#include "App/Core/SceneManagers/StartScene/Phases/StartAdsPhase.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/services/AdsSdk.h"

DIGSITE_TYPE(Common::Advertisement::AdsController, "Common.Advertisement.AdsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartAdsPhase>(-20))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_IsDebug", &Common::Advertisement::AdsController::m_IsDebug);

namespace Common::Advertisement {

Korvex::OperationStatus AdsController::PreInit() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus AdsController::Initing() {
    Init();
    if (m_IsDebug) {
        Engine::Debug::LogError("[AdsController] debug mode is on");
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus AdsController::PostInit() {
    return Korvex::OperationStatus::Success();
}

void AdsController::Init() {
    Engine::DontDestroyOnLoad(&gameObject());
    if (m_IsDebug) {
        m_IsSdkInitialized = true;
        return;
    }
    m_IsSdkInitialized = true;
    // The SDK may report after this component is gone: the handle checks first.
    Engine::Services::AdsSdk::Instance().InitializeSdk([self = Engine::Ref<AdsController>(this)] {
        if (AdsController* controller = self.Get()) {
            controller->OnSdkInitialized();
        }
    });
}

void AdsController::OnSdkInitialized() {
    m_IsSdkInitialized = true;
    m_IsSdkFullyInitialized = true;
}

} // namespace Common::Advertisement
