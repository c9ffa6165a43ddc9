/*
 * Assembles the requests for the parameters and the calendar. Each service asks its URL builder
 * for the address, turns its record into JSON and passes both to the shared web manager, which
 * later runs the completion. The parameters service keeps one record between calls, while the
 * calendar service builds a fresh body every time.
 */
#include "libs/liveops/Runtime/Services/OrvanServices.h"

#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "engine/core/Application.h"

namespace Common::OrvanLiveOps {

std::string DefaultOrvanLiveOpsUrlBuilder::BuildUrl() {
    // With "api", "game" and "Android" at version 1.4 this gives "api/game/Android/1.4/segments".
    return m_Api + "/" + m_LiveOpsAppName + "/" + m_Platform + "/" + Engine::Application::version() +
           "/segments";
}

Engine::DateTime OrvanTimeRequest::GetNow() {
    return Engine::DateTime::Now();
}

OrvanLiveOpsMainService::OrvanLiveOpsMainService(std::unique_ptr<IUrlBuilder> urlBuilder,
                                                 std::shared_ptr<IOrvanWebManager> webManager,
                                                 OrvanLiveOpsRequestDto requestDto,
                                                 std::unique_ptr<IOrvanTimeRequest> timeRequest)
    : m_UrlBuilder(std::move(urlBuilder)), m_OrvanWebManager(std::move(webManager)),
      m_OrvanLiveOpsRequestDto(std::move(requestDto)), m_OrvanTimeRequest(std::move(timeRequest)) {}

void OrvanLiveOpsMainService::SendRequest(LiveOpsCompletion onComplete, int tries, int timeout) {
    // The record becomes JSON here, so a later SetSegments affects only requests sent after it.
    // The builder and the web manager are used unchecked and must not be null.
    const WebRequestArgs args{WireJson<OrvanLiveOpsRequestDto>::ToJson(m_OrvanLiveOpsRequestDto),
                              m_UrlBuilder->BuildUrl(), timeout};
    // The attempt number only travels through to the response; it causes no repeated sends.
    m_OrvanWebManager->Post<OrvanLiveOpsResponseDto>(args, std::move(onComplete), tries);
}

OrvanCalendarMainService::OrvanCalendarMainService(std::unique_ptr<IUrlBuilder> urlBuilder, bool needPlatform,
                                                   std::shared_ptr<IOrvanWebManager> webManager)
    : m_UrlBuilder(std::move(urlBuilder)), m_OrvanWebManager(std::move(webManager)),
      m_NeedPlatform(needPlatform) {}

OrvanCalendarRequestDto OrvanCalendarMainService::MakeBody() const {
    OrvanCalendarRequestDto body;
    body.version = Engine::Application::version();
    // Without the flag the platform keeps the value a new record starts with.
    if (m_NeedPlatform) {
        body.platform = Common::AssetBundles::PlatformHelper::GetPlatformName();
    }
    return body;
}

void OrvanCalendarMainService::SendRequest(CalendarCompletion onComplete, int tries, int timeout) {
    const WebRequestArgs args{WireJson<OrvanCalendarRequestDto>::ToJson(MakeBody()), m_UrlBuilder->BuildUrl(),
                              timeout};
    m_OrvanWebManager->Post<CalendarReply>(args, std::move(onComplete), tries);
}

} // namespace Common::OrvanLiveOps
