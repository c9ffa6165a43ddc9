/*
 * Shows a banner at the bottom of the screen if both the ad balance and the player's profile allow
 * it. Initing decides this through LoadData, then creates the banner at once or when the SDK
 * reports that it is initialised. The balance comes from AdsController, which must have read it by
 * then, or the flag takes its default of false. After that DisableBanner and EnableBanner hide and
 * show the banner by its unit id, sharing m_BannerIsEnabled.
 */
#include "Common/Advertisement/Banner/BannerController.h"

#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/Advertisement/AdsController.h"
#include "Common/Advertisement/IAdsProfile.h"
#include "Common/Advertisement/KeyMasterHolder.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/services/AdsSdk.h"

using Common::Advertisement::BannerController;

DIGSITE_TYPE(Common::Advertisement::BannerController, "Common.Advertisement.BannerController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-14))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_Profile", &BannerController::m_Profile, Tessel::Inject{})
    .Field("m_EventManager", &BannerController::m_EventManager, Tessel::Inject{});

namespace Common::Advertisement {

namespace {
Engine::Services::AdsSdk& Sdk() {
    return Engine::Services::AdsSdk::Instance();
}
} // namespace

// Looked up on first use and kept. It is null if no AdsController exists, which LoadData treats as
// banner off.
AdsController* BannerController::Ads() {
    if (!m_AdsController) {
        m_AdsController = Engine::FindObjectOfType<AdsController>(true);
    }
    return m_AdsController.Get();
}

Korvex::OperationStatus BannerController::Initing() {
    LoadData();
    // Kept across loads also while disabled: it is a bean of the global context, which the canvases of
    // every scene ask whether the banner shows.
    Engine::DontDestroyOnLoad(&gameObject());
    if (!m_BannerIsEnabled) {
        return Korvex::OperationStatus::Success();
    }
    if (Sdk().IsInitialized()) {
        CreateBanner();
    } else {
        // Creation waits for the SDK's notice. The Ref covers the case where this object is gone
        // by then.
        Sdk().AddInitializedCallback([self = Engine::Ref<BannerController>(this)] {
            if (BannerController* banner = self.Get()) {
                banner->CreateBanner();
            }
        });
    }
    return Korvex::OperationStatus::Success();
}

void BannerController::LoadData() {
    const auto* ads = Ads();
    m_BannerIsEnabled = ads && ads->GetAdBalanceDto().BannerEnabled;
    Engine::Debug::Log(Engine::Format("[AdsController] m_BannerEnabled = {0}", m_BannerIsEnabled));
    // The profile can only switch the banner off: balance true with a disabled profile gives
    // false, and balance false stays false. The log line above is written before this, so it shows
    // the balance's answer and not the final one.
    if (Profile() && Profile()->IsBannerDisabled()) {
        m_BannerIsEnabled = false;
    }
}

void BannerController::CreateBanner() {
    Sdk().SetBannerCallbacks({});
    const std::string unit = KeyMasterHolder::AdsBannerUnit();
    Sdk().CreateBanner(unit, "BottomCenter");
    Sdk().SetBannerBackgroundColor(unit, 0, 0, 0, 1);
    Sdk().ShowBanner(unit);
}

// The choice goes into the profile, so a later LoadData finds it. The signal comes last, when the
// flag is already false and the banner hidden, so listeners see the finished state.
void BannerController::DisableBanner() {
    if (Profile()) {
        Profile()->SetIsBannerDisabled(true);
    }
    m_BannerIsEnabled = false;
    Sdk().HideBanner(KeyMasterHolder::AdsBannerUnit());
    if (m_EventManager) {
        m_EventManager->TriggerEvent<BannerDisabledSignal>();
    }
    Engine::Debug::Log("Banner >>> disabled now");
}

void BannerController::EnableBanner() {
    // After DisableBanner the flag is false and this does nothing, so it cannot bring back a
    // banner that was switched off.
    if (m_BannerIsEnabled) {
        Sdk().ShowBanner(KeyMasterHolder::AdsBannerUnit());
    }
}

} // namespace Common::Advertisement
