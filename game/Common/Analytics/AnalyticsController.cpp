/*
 * Starts the attribution, product-analytics and social SDKs and builds the object that sends the
 * game's common events. Initing runs Init, which looks up the saved analytics data first, because
 * the attribution step uses it to decide whether a device id must still be requested. That id
 * arrives through a callback and is written to the save, where GetAnalyticIndex reads it. The two
 * Show methods are separate from this and open web pages whose addresses come from the settings.
 */
#include "Common/Analytics/AnalyticsController.h"

#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/Advertisement/KeyMasterHolder.h"
#include "Common/Analytics/AnalyticsEvents.h"
#include "Common/Analytics/AnalyticsSave.h"
#include "Common/Analytics/FindOnce.h"
#include "Common/Analytics/UserPropertiesController.h"
#include "Common/Data/IDataManager.h"
#include "Common/PlayerCommon/PlayerCommonController.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/services/AttributionSdk.h"
#include "engine/services/ProductAnalyticsSdk.h"
#include "engine/services/SocialSdk.h"
#include "engine/services/UrlOpener.h"

using Common::Analytics::AnalyticsController;

DIGSITE_TYPE(Common::Analytics::AnalyticsSave, "Common.Analytics.AnalyticsSave")
    .Implements<Common::Data::IData>()
    .Marker(Tessel::Controller())
    .Field("AttributionId", &Common::Analytics::AnalyticsSave::AttributionId);
DIGSITE_TYPE(Common::Analytics::AttributionSdkObject, "Common.Analytics.AttributionSdkObject");
DIGSITE_TYPE(Common::Analytics::AnalyticsController, "Common.Analytics.AnalyticsController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-20))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_DataManager", &AnalyticsController::m_DataManager, Tessel::Inject{})
    .Field("m_UserPropertiesController", &AnalyticsController::m_UserPropertiesController, Tessel::Inject{});

namespace Common::Analytics {

AnalyticsController::AnalyticsController() = default;
AnalyticsController::~AnalyticsController() = default;

Korvex::OperationStatus AnalyticsController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

// Takes ownership and replaces the current object. Init assigns m_Common as well, so an object set
// before Init is lost.
void AnalyticsController::SetCommon(std::unique_ptr<IAnalyticsEventsCommon> common) {
    m_Common = std::move(common);
}

namespace {
// An empty address stands for a missing setting as well as one refused for its form, so neither
// reaches the URL opener. The name serves only the error line.
void OpenPage(const char* name, const std::string& address) {
    if (address.empty()) {
        Engine::Debug::LogError(
            std::string("[AnalyticsController] no ").append(name).append(" address: nothing opened"));
        return;
    }
    (void)Engine::Services::UrlOpener::Instance().Open(address);
}
} // namespace

void AnalyticsController::ShowPrivacyPolicy() {
    OpenPage("privacy-policy", Common::Advertisement::KeyMasterHolder::PrivacyPolicyUrl());
}

void AnalyticsController::ShowTermsOfUse() {
    OpenPage("terms-of-use", Common::Advertisement::KeyMasterHolder::TermsOfUseUrl());
}

// No save, no stored id and an empty stored id all give an empty string, which InitAttribution
// takes as "request one".
std::string AnalyticsController::GetAnalyticIndex() const {
    return m_Save && m_Save->AttributionId ? *m_Save->AttributionId : std::string();
}

void AnalyticsController::Init() {
    if (m_DataManager) {
        auto found = m_DataManager->GetData("AnalyticsSave");
        // The cast gives null if the data found under this name is of another type; the users of
        // m_Save test for that. The save is not owned here.
        m_Save = found.IsExist() ? dynamic_cast<AnalyticsSave*>(found.Object()) : nullptr;
    }
    Engine::DontDestroyOnLoad(&gameObject());
    InitAttribution();
    InitProductAnalytics();
    InitSocialPlatform();
    // Built last, after the SDK start-up steps have run.
    m_Common =
        std::make_unique<AnalyticsEvents>(FindOnce(m_PlayerCommonController), m_UserPropertiesController);
}

// Without the SDK object in the scene, attribution is neither initialized nor enabled, while the
// other two services still start.
void AnalyticsController::InitAttribution() {
    auto* sdkObject = Engine::FindObjectOfType<AttributionSdkObject>(true);
    if (!sdkObject) {
        Engine::Debug::LogWarning("Analytics >>> no attribution SDK object in the scene, attribution is off");
        return;
    }
    // Kept across scene loads like the controller itself.
    Engine::DontDestroyOnLoad(&sdkObject->gameObject());
    Engine::Debug::Log("Analytics >>> Attribution start");
    auto& sdk = Engine::Services::AttributionSdk::Instance();
    sdk.Initialize(Common::Advertisement::KeyMasterHolder::AttributionAppToken(),
                   Engine::Services::AttributionSdk::kProduction, true);
    // A stored id is reused, so the request is made only while none is known. The answer may come
    // after the controller is gone, hence the Ref; without a save the id is dropped and requested
    // again at the next start.
    if (GetAnalyticIndex().empty()) {
        sdk.RequestDeviceId([self = Engine::Ref<AnalyticsController>(this)](const std::string& id) {
            AnalyticsController* controller = self.Get();
            if (controller && controller->m_Save) {
                controller->m_Save->AttributionId = id;
            }
        });
    }
    // Enabled whether or not an id was requested, and without waiting for the answer.
    sdk.Enable();
}

// Independent of the scene object that attribution needs. The key is read at this moment, so a
// later change to the setting has no effect until Init runs again.
void AnalyticsController::InitProductAnalytics() {
    Engine::Services::ProductAnalyticsSdk::Instance().Initialize(
        Common::Advertisement::KeyMasterHolder::ProductAnalyticsApiKey(), true, true);
}

// The callback captures nothing, so it may run at any time, even after this controller is gone.
void AnalyticsController::InitSocialPlatform() {
    Engine::Services::SocialSdk::Instance().Initialize(
        [] { Engine::Debug::Log("Analytics >>> Social platform initialized"); });
}

} // namespace Common::Analytics
