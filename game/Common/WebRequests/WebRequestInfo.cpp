/*
 * Fills in a request's record, turns its lifetime into an expiry date counted from the given time,
 * and passes abort, progress and completion on to the stored action and events.
 */
#include "Common/WebRequests/WebRequestInfo.h"

#include "engine/net/HttpRequest.h"

namespace Common::WebRequests {

WebRequestInfo::WebRequestInfo(std::string url, int lifetimeSeconds, std::function<void()> abort,
                               const Engine::DateTime& now)
    : m_Url(std::move(url)), m_RequestExpirationDate(now.AddSeconds(lifetimeSeconds)),
      m_AbortRelatedWebRequest(std::move(abort)) {}

// The action holds a reference to the request, so ForgetRequest must run before the request dies.
WebRequestInfo::WebRequestInfo(Engine::Net::HttpRequest& request, const Engine::DateTime& now)
    : WebRequestInfo(
          request.url(), kDefaultLifetimeSeconds, [&request] { request.Abort(); }, now) {}

void WebRequestInfo::Abort() {
    if (m_AbortRelatedWebRequest) {
        m_AbortRelatedWebRequest();
    }
}

void WebRequestInfo::InvokeOnProgress(float progress) {
    // Stored first, so listeners reading Progress() see the new value.
    m_Progress = progress;
    OnProgress.Invoke(progress);
}

void WebRequestInfo::InvokeOnCompleted(bool result) {
    OnRequestCompleted.Invoke(result);
}

} // namespace Common::WebRequests
