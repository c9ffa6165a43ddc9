#pragma once
// The record of one request in flight: its URL, when it expires, its last progress, and the events its
// progress and its end raise.
#include <functional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

namespace Engine::Net {
class HttpRequest;
}

namespace Common::WebRequests {

using WebRequestProgressCallback = std::function<void(float progress)>;

class WebRequestInfo {
public:
    // WebManager's DefaultRequestTimeout.
    static constexpr int kDefaultLifetimeSeconds = 1;
    using RequestResultCallback = std::function<void(bool result)>;

    // The request at `url`, living `lifetimeSeconds` from `now`; `abort` stops the request (may be empty).
    WebRequestInfo(std::string url, int lifetimeSeconds, std::function<void()> abort,
                   const Engine::DateTime& now);
    // The record of `request`: its URL, the lifetime of every request (1 s) and an action aborting it.
    WebRequestInfo(Engine::Net::HttpRequest& request, const Engine::DateTime& now);

    [[nodiscard]] const std::string& Url() const { return m_Url; }
    [[nodiscard]] const Engine::DateTime& RequestExpirationDate() const { return m_RequestExpirationDate; }
    [[nodiscard]] float Progress() const { return m_Progress; }

    Engine::Event<float> OnProgress;
    Engine::Event<bool> OnRequestCompleted;

    // Runs the abort action when there is one.
    void Abort();
    void InvokeOnProgress(float progress);
    void InvokeOnCompleted(bool result);
    // The request is gone: the abort action is dropped, so a record still held elsewhere can't reach it.
    void ForgetRequest() { m_AbortRelatedWebRequest = nullptr; }

private:
    std::string m_Url;
    Engine::DateTime m_RequestExpirationDate;
    float m_Progress = 0;
    std::function<void()> m_AbortRelatedWebRequest;
};

} // namespace Common::WebRequests
