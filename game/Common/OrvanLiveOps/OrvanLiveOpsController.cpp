/*
 * Fetches the remote parameters and hands them to m_OrvanLiveOpsContainer, with three completions
 * that decide what each kind of reply does. Init builds the service, sends the first request and
 * starts the refresh routine. OnComplete takes the first reply or turns to the cache and the retry
 * chain in OnCompleteFailTries, while OnUpdateComplete serves the refreshes. Requests go through
 * Send and the one m_OrvanLiveOpsMainService, which must exist before the first of them.
 * SaveOnExit writes what the container holds, for ApplyLocalCache to read at a later start.
 */
#include "Common/OrvanLiveOps/OrvanLiveOpsController.h"

#include "App/Core/SceneManagers/StartScene/Phases/LiveOpsLoadPhase.h"
#include "App/Core/Segmentation/SegmentsContainer.h"
#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "Common/SupportMail/UserIdController.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceInfo.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "libs/liveops/Runtime/OrvanConstants.h"
#include "libs/liveops/Runtime/OrvanLiveOpsContainer.h"
#include "libs/liveops/Runtime/Serializer/LiveOpsJsonSerializer.h"

using Common::OrvanLiveOps::OrvanLiveOpsController;

DIGSITE_TYPE(Common::OrvanLiveOps::OrvanLiveOpsController, "Common.OrvanLiveOps.OrvanLiveOpsController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::LiveOpsLoadPhase>(30))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_UserIdController", &OrvanLiveOpsController::m_UserIdController, Tessel::Inject{})
    .Field("m_OrvanLiveOpsContainer", &OrvanLiveOpsController::m_OrvanLiveOpsContainer, Tessel::Inject{})
    .Field("m_SegmentsContainer", &OrvanLiveOpsController::m_SegmentsContainer, Tessel::Inject{});

namespace Common::OrvanLiveOps {

Korvex::OperationStatus OrvanLiveOpsController::Initing() {
    Init();
    // No reply is waited for here; IsGetResponseOnce tells when the first request has ended, well
    // or badly.
    return Korvex::OperationStatus::Success();
}

void OrvanLiveOpsController::Init() {
    Engine::DontDestroyOnLoad(&gameObject());
    auto serializer = std::make_shared<LiveOpsJsonSerializer>();
    auto web = std::make_shared<OrvanWebManager>(serializer);
    auto builder = std::make_unique<DefaultOrvanLiveOpsUrlBuilder>(
        OrvanConstants::LiveopsApi(), Common::AssetBundles::PlatformHelper::GetPlatformName(),
        OrvanConstants::AppName());
    // Without the injected segments container or user id controller the request still goes out,
    // with no segments or an empty user id.
    std::vector<std::string> segments;
    if (m_SegmentsContainer) {
        segments = m_SegmentsContainer->GetSegments();
    }
    OrvanLiveOpsRequestDto dto(m_UserIdController ? m_UserIdController->GetUserId() : std::string(), "",
                               std::move(segments));
    // These properties go in before the dto is moved into the service. A refresh replaces only the
    // segments, so the user id, language and version stay those read here.
    dto.SetJsonProperty("language", Engine::DeviceInfo::SystemLanguageName());
    dto.SetJsonProperty("app_version", Engine::Application::version());
    m_OrvanLiveOpsMainService = std::make_unique<OrvanLiveOpsMainService>(
        std::move(builder), std::move(web), std::move(dto), std::make_unique<OrvanTimeRequest>());
    Send(&OrvanLiveOpsController::OnComplete, 0, OrvanConstants::Timeout);
    m_UpdateRoutine = StartCoroutine(UpdateLiveops());
    // Completions never come in the frame that sent the request, so the cache folder is set before any.
    m_OrvanSerializer.Init();
}

void OrvanLiveOpsController::Send(void (OrvanLiveOpsController::*completion)(bool, LiveOpsResponse),
                                  int tries, int timeout) {
    // The service and its transport die with this controller, and a reply that comes later calls nothing.
    m_OrvanLiveOpsMainService->SendRequest(
        [this, completion](bool success, LiveOpsResponse reply) {
            (this->*completion)(success, std::move(reply));
        },
        tries, timeout);
}

void OrvanLiveOpsController::OnComplete(bool success, LiveOpsResponse reply) {
    // Set after a failure too. A retry that succeeds comes through here again and turns
    // m_IsResponseSuccess true; refreshes touch neither flag.
    m_IsGetResponseOnce = true;
    m_IsResponseSuccess = success;
    if (success && reply.Object()) {
        if (m_OrvanLiveOpsContainer) {
            m_OrvanLiveOpsContainer->SetDto(std::move(*reply.Object()));
        }
        return;
    }
    // The cached parameters are put in place before the retry goes out, so they serve until a
    // later reply replaces them.
    ApplyLocalCache();
    Send(&OrvanLiveOpsController::OnCompleteFailTries, 1, OrvanConstants::Timeout);
}

void OrvanLiveOpsController::ApplyLocalCache() {
    auto cache = m_OrvanSerializer.Deserialize<LocalCacheData>(m_LocalDataFileName);
    // A missing file, a file that gave no object, or data that is not an object leaves the
    // container as it was.
    if (!cache.IsExist || !cache.Object || !cache.Object->Data().is_object()) {
        return;
    }
    // A cache saved under another app version is ignored unless UseLocalCacheOnDifferentVersions
    // is set.
    if (cache.Object->Version() != Engine::Application::version() &&
        !OrvanConstants::UseLocalCacheOnDifferentVersions) {
        Engine::Debug::LogError("ignore local cache because of different versions");
        return;
    }
    if (m_OrvanLiveOpsContainer) {
        m_OrvanLiveOpsContainer->SetDto(OrvanLiveOpsResponseDto("", "", cache.Object->Data()));
    }
    Engine::Debug::Log("local cache applied!");
}

void OrvanLiveOpsController::OnCompleteFailTries(bool success, LiveOpsResponse reply) {
    if (success) {
        Engine::Debug::Log("finally success!");
        OnComplete(true, std::move(reply));
        return;
    }
    // The try number comes back with the reply and drives the chain. With three tries, a failed
    // try 1 sends try 2 with 1 x Timeout, a failed try 2 sends try 3 with 2 x Timeout, and a
    // failed try 3 sends nothing more.
    const int tries = reply.Tries();
    if (tries <= OrvanConstants::MaxTries - 1) {
        Send(&OrvanLiveOpsController::OnCompleteFailTries, tries + 1, tries * OrvanConstants::Timeout);
    }
    // Reached after every failed retry, also when the next one has just been sent.
    Engine::Debug::LogError(Engine::Format("try {0} failed", tries));
}

Engine::Routine OrvanLiveOpsController::UpdateLiveops() {
    while (true) {
        // The wait comes first, so the first refresh follows start-up by a full period instead of
        // doubling the first request.
        co_await Engine::WaitForSeconds{OrvanConstants::UpdateTimer};
        UpdateRequest();
    }
}

void OrvanLiveOpsController::UpdateRequest() {
    // There is no service before Init or after OnDestroy, and Send uses the pointer unchecked.
    if (!m_OrvanLiveOpsMainService) {
        return;
    }
    if (m_SegmentsContainer && m_SegmentsContainer->WasChanged()) {
        // The changed mark is cleared when the segments are handed over, not when a reply arrives,
        // so the next refresh sets them again only after another change.
        m_OrvanLiveOpsMainService->SetSegments(m_SegmentsContainer->GetSegments());
        m_SegmentsContainer->SetWasChanged(false);
    }
    // A failed refresh starts no retry chain; the routine simply asks again after the next period.
    Send(&OrvanLiveOpsController::OnUpdateComplete, 0, OrvanConstants::Timeout);
}

void OrvanLiveOpsController::OnUpdateComplete(bool success, LiveOpsResponse reply) {
    // A failed request keeps the parameters even when its body reads as a reply (an error page shaped like
    // one would otherwise wipe them, and the next focus loss would write that over the cache).
    if (!success || !reply.Object()) {
        return;
    }
    if (m_OrvanLiveOpsContainer) {
        m_OrvanLiveOpsContainer->UpdateDto(std::move(*reply.Object()));
    }
}

void OrvanLiveOpsController::SaveOnExit() {
    // With no parameters held, a save would write over the earlier cache with nothing to replace
    // it; with an empty path there is nowhere to write.
    if (!m_OrvanLiveOpsContainer || !m_OrvanLiveOpsContainer->IsDtoSet() ||
        m_OrvanSerializer.SavePath().empty()) {
        return;
    }
    m_OrvanSerializer.Serialize<LocalCacheData>(m_OrvanLiveOpsContainer->ConvertToSaveData(),
                                                m_LocalDataFileName, "LocalCacheData");
}

void OrvanLiveOpsController::OnApplicationFocus(bool hasFocus) {
    // This is the class's only save, so parameters that arrive after the last focus loss are not
    // in the cache at the next start.
    if (!hasFocus) {
        SaveOnExit();
    }
}

void OrvanLiveOpsController::OnDestroy() {
    // The handle is not valid if Init never started the routine. Stopping it first means that no
    // refresh is left to ask for the service dropped below.
    if (m_UpdateRoutine.Valid()) {
        StopCoroutine(m_UpdateRoutine);
    }
    m_OrvanLiveOpsMainService.reset();
}

} // namespace Common::OrvanLiveOps
