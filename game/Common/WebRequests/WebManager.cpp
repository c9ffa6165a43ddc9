/*
 * Runs GETs and POSTs as coroutines on one host component, polling the transfer once a frame. A
 * GET repeats failed transfers with growing timeouts, while a POST is sent once. Either way the
 * reply goes to a reader, the outcome to the finish callback, and completion is raised last on the
 * attempt's record. The cached host, the record list, the retry settings and the clock share one
 * state object that is reset at shutdown.
 */
#include "Common/WebRequests/WebManager.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Common/Serialization/JsonStandardSettings.h"
#include "Common/Serialization/JsonText.h"
#include "Common/Serialization/PlainJson.h"
#include "Common/Serialization/TypeOf.h"
#include "Common/WebRequests/SecretFields.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/HttpRequest.h"
#include "engine/reflect/Registry.h"

DIGSITE_TYPE(Common::WebRequests::WebManager, "Common.WebRequests.WebManager").Module("Common");

namespace Common::WebRequests {

namespace {

using Engine::Net::HttpRequest;
using Engine::Net::HttpResult;

// No attempt waits longer than a day, whatever SetValues was given.
constexpr int64_t kMaxTimeoutSeconds = 86400;

// Everything the static facade remembers, kept in one struct so that a single assignment resets
// it.
struct State {
    Engine::Ref<WebManager> instance;
    // In order of start; several records may have the same URL.
    std::vector<std::shared_ptr<WebRequestInfo>> activeRequests;
    int timeout = 1;
    int maxTries = WebManager::DefaultTries;
    WebTimeNow dateTimeNow;
};
// Built on first use, so it is ready even for code that runs during static initialization.
State& S() {
    static State s;
    return s;
}

// The value is unused; its initializer connects the shutdown handler, which drops the host, the
// records and the clock and puts the timeout and tries back to their defaults.
const bool g_ResetOnShutdown = [] {
    Engine::Application::shutdown().Connect([] { S() = State{}; });
    return true;
}();

Engine::DateTime Now() {
    return S().dateTimeNow ? S().dateTimeNow() : Engine::DateTime::Now();
}

// The record of one attempt, in the shared list from its start until it is removed or the routine that
// made it ends (also when its host is destroyed).
class ActiveRecord {
public:
    // Keeps a pointer in the shared list, so code that looked the record up can hold it longer
    // than the attempt lasts.
    explicit ActiveRecord(HttpRequest& request) : m_Info(std::make_shared<WebRequestInfo>(request, Now())) {
        S().activeRequests.push_back(m_Info);
    }
    ~ActiveRecord() {
        Remove();
        // Others may still hold the record, so its link to the request is cut before the request
        // is destroyed.
        m_Info->ForgetRequest();
    }
    ActiveRecord(const ActiveRecord&) = delete;
    ActiveRecord& operator=(const ActiveRecord&) = delete;
    // May run twice, as it does for a failed GET attempt: explicitly, then from the destructor,
    // where it finds nothing to erase.
    void Remove() {
        auto& list = S().activeRequests;
        list.erase(std::remove(list.begin(), list.end(), m_Info), list.end());
    }
    WebRequestInfo& info() { return *m_Info; }
    [[nodiscard]] std::shared_ptr<WebRequestInfo> shared() const { return m_Info; }

private:
    std::shared_ptr<WebRequestInfo> m_Info;
};

// What a failed request reports: the engine's error text, named by its kind.
std::string ErrorText(const HttpRequest& request) {
    return std::string(Engine::Net::ResultName(request.result())) + ": " + request.error();
}

// The wait grows linearly: with base 10, attempts 2 and 3 get 20 and 30 seconds. The product is
// computed in 64 bits, so a large base meets the clamp instead of overflowing an int, and a result
// of zero becomes 1 second.
int AttemptTimeout(int64_t base, int attempt) {
    const int64_t seconds = std::clamp<int64_t>(base * attempt, 0, kMaxTimeoutSeconds);
    return seconds == 0 ? 1 : static_cast<int>(seconds);
}

void Report(const WebRequestProgressCallback& onProgress, WebRequestInfo& record, float progress) {
    if (onProgress) {
        onProgress(progress);
    }
    record.InvokeOnProgress(progress);
}

} // namespace

namespace Detail {

bool ReadReply(std::string_view text, JsonForm form, std::type_index type, void* object, bool& present,
               std::string& error) {
    present = false;
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    if (!info) {
        error = Common::Serialization::FullNameOf(type) + " is not a registered type";
        return false;
    }
    // Exceptions from parsing or reading become error text, so the routine that called the reader
    // still reaches its finish callback.
    try {
        // GET replies come here as Standard through ReplyForm, POST replies as Plain.
        if (form == JsonForm::Standard) {
            const auto settings = Common::Serialization::JsonStandardSettings().GetStandardSettings();
            present = Common::Serialization::JsonText::ReadText(text, *info, object, settings);
        } else {
            present = Common::Serialization::PlainJson::FromJson(Common::Serialization::JsonText::Parse(text),
                                                                 *info, object);
        }
        return true;
    } catch (const std::exception& e) {
        error = "the reply does not read as " + info->key + ": " + e.what();
        return false;
    }
}

bool WritePlain(const void* object, std::type_index type, std::string& text, std::string& error) {
    const auto* info = Engine::Reflect::Registry::Instance().Find(type);
    if (!info) {
        error = Common::Serialization::FullNameOf(type) + " is not a registered type";
        return false;
    }
    try {
        // Assigned only once the whole conversion has worked, so on failure the caller's text
        // keeps its old value; the typed POST relies on this for its "null" log text.
        text = Common::Serialization::PlainJson::ToJson(object, *info).dump();
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

std::string Masked(std::string_view jsonText) {
    try {
        return SecretFields::Mask(Common::Serialization::JsonText::Parse(jsonText)).dump();
    } catch (const std::exception&) {
        // Text that doesn't parse has no fields to mask, so none of it is returned.
        return "(not JSON)";
    }
}

} // namespace Detail

WebManager& WebManager::Instance() {
    State& s = S();
    // The reference comes back empty once the host is gone with its scene, and the search below
    // then picks or makes another.
    if (WebManager* live = s.instance.Get()) {
        return *live;
    }
    WebManager* host = nullptr;
    for (WebManager* found : Engine::FindObjectsOfType<WebManager>()) {
        host = found;
        break;
    }
    if (!host) {
        host = Engine::Object::Create("WebManager")->AddComponent<WebManager>();
    }
    s.instance = Engine::Ref<WebManager>(host);
    return *host;
}

void WebManager::OnDestroy() {
    // Destroying a WebManager that isn't the cached host leaves the flag alone.
    if (S().instance.Get() == this) {
        // The observer routine ends with this host: a later subscription must be able to start it again.
        SetObservationsInProgress(false);
    }
}

// Parameters are taken by value because the coroutine outlives the call that made it, and its
// frame must own them across the waits.
Engine::Routine WebManager::GetRoutine(std::string url, WebRequestProgressCallback onProgress,
                                       ReplyReader read, Finish finish) {
    int attempt = 1;
    int timeout = S().timeout;
    std::string error;
    // The last failed attempt's record: the final failure is raised on it.
    std::shared_ptr<WebRequestInfo> last;
    while (true) {
        // A timeout of 0 counts as 1 second, which also keeps it out of the divisor in the
        // progress step below.
        HttpRequest request = HttpRequest::Get(url, timeout == 0 ? 1 : timeout);
        const float requestTimeout = static_cast<float>(timeout == 0 ? 1 : timeout);
        // Made after the request it belongs to, and ended before it (it holds a way to abort it).
        ActiveRecord record(request);
        float progress = 0;
        do {
            const float p = request.progress();
            // While the transfer reports nothing new, the shown progress creeps: with a 10 second
            // timeout it gains 1/600 a frame, about the full bar in 10 seconds at 60 frames a
            // second. A report ahead of the shown value replaces it, so 0.3 shown and 0.5 reported
            // gives 0.5.
            if (p < 0.001f || progress >= p) {
                progress += (1.0f / 60.0f) / requestTimeout;
            } else {
                progress = p;
            }
            Report(onProgress, record.info(), progress);
            co_await Engine::NextFrame{};
        } while (!request.isDone());
        // Sent for failed attempts too, before the result is looked at; a retry starts again from
        // 0.
        Report(onProgress, record.info(), 1.0f);

        if (request.result() == HttpResult::Success) {
            co_await Engine::NextFrame{};
            // A reply that doesn't read as its type fails at once: another attempt would get the same.
            std::string why;
            // The reader stores the parsed content where the finish callback picks it up, so it
            // has to run first.
            const bool ok = read(request.text(), why);
            if (!ok) {
                Engine::Debug::LogError("SERVER MANAGER ERROR: Request is failed by url [" + why +
                                        "]! by url [" + url + "]");
            }
            // The record is still in the shared list during this callback, and leaves it when the
            // routine returns.
            finish(ok, ok ? std::string() : why);
            record.info().InvokeOnCompleted(ok);
            co_return;
        }
        error = ErrorText(request);
        Engine::Debug::LogError("SERVER MANAGER ERROR: Request is failed by url [" + error + "]! by url [" +
                                url + "] trying: " + std::to_string(attempt));
        // Taken off the list before the next attempt adds its own record, so one GET never has two
        // entries.
        record.Remove();
        last = record.shared();
        attempt += 1;
        // The settings are read again after each failure, so SetValues also affects a GET already
        // under way, from its next attempt.
        timeout = AttemptTimeout(S().timeout, attempt);
        // With 4 tries, the fourth failure makes attempt 5 and ends the loop. The test follows a
        // failure, so even a limit of 0 allows one attempt.
        if (attempt > S().maxTries) {
            break;
        }
    }
    Engine::Debug::LogError("SERVER MANAGER ERROR: Request is failed by url [" + error + "]! by url [" + url +
                            "]");
    finish(false, error);
    if (last) {
        // Earlier attempts' records get no completion event; listeners on them hear only progress.
        last->InvokeOnCompleted(false);
    }
    if (Engine::Prefs::GetInt("vorq_must_load_bundles", 0) != 0) {
        ShowNoInternetWindowWithRestartAndBlockingStartButton();
    }
}

// Serves the typed POST only; the other two forms call WritePlain themselves and log neither the
// body nor a failure to write it. The detailed reason goes to the log, while the caller's callback
// gets a fixed text.
bool WebManager::PostBody(const void* content, std::type_index type, const std::string& url,
                          std::string& body) {
    std::string error;
    if (!Detail::WritePlain(content, type, body, error)) {
        Engine::Debug::LogError("SERVER MANAGER ERROR: Request is failed by url [" + url + "]! Error: [" +
                                error + "]");
        return false;
    }
    Engine::Debug::Log(Detail::Masked(body));
    return true;
}

void WebManager::StartPost(std::string url, std::string body, PostKind kind, ReplyReader read,
                           Finish finish) {
    Instance().StartCoroutine(
        PostRoutine(std::move(url), std::move(body), kind, std::move(read), std::move(finish)));
}

Engine::Routine WebManager::PostRoutine(std::string url, std::string body, PostKind kind, ReplyReader read,
                                        Finish finish) {
    // The timeout is the fixed default; SetValues has no effect on POSTs.
    HttpRequest request = HttpRequest::Post(url, std::move(body), "application/json", DefaultRequestTimeout);
    ActiveRecord record(request);
    while (!request.isDone()) {
        co_await Engine::NextFrame{};
    }
    bool result = request.result() == HttpResult::Success;
    std::string error;
    if (!result) {
        error = ErrorText(request);
        // The flag-only form logs a failed transfer as an ordinary message, the other two as an
        // error.
        if (kind == PostKind::Flag) {
            Engine::Debug::Log("SERVER MANAGER LOG: Request is failed by url [" + url + "]! Error: [" +
                               error + "]");
        } else {
            Engine::Debug::LogError("SERVER MANAGER ERROR: Request is failed by url [" + url + "]! Error: [" +
                                    error + "]");
        }
    } else if (read && !read(request.text(), error)) {
        // An unreadable reply turns a successful transfer into a failure. The flag-only form
        // passes no reader, so there the transfer alone decides.
        result = false;
        Engine::Debug::LogError("SERVER MANAGER ERROR: Request is failed by url [" + url + "]! Error: [" +
                                error + "]");
    }
    // Success or failure, the record is still listed here, unlike after a GET's final failure,
    // where it has already been removed.
    finish(result, error);
    record.info().InvokeOnCompleted(result);
}

bool WebManager::GetAcitveRequest(const std::string& url, std::shared_ptr<WebRequestInfo>& info) {
    for (const auto& record : S().activeRequests) {
        // The comparison is exact, so a different query string or trailing slash doesn't match.
        // With duplicates, the one started first wins.
        if (record->Url() == url) {
            info = record;
            return true;
        }
    }
    // Cleared so that a caller reusing its pointer isn't left with the record of an earlier
    // lookup.
    info.reset();
    return false;
}

size_t WebManager::ActiveRequestCount() {
    return S().activeRequests.size();
}

// Stores both values as given; the GET routine applies its limits when it uses them.
void WebManager::SetValues(int timeout, int maxTries) {
    S().timeout = timeout;
    S().maxTries = maxTries;
    Engine::Debug::Log("WebManager.SetValuesFromFlags: m_Timeout = " + std::to_string(timeout) +
                       " m_MaxTries = " + std::to_string(maxTries));
}

void WebManager::SetDateTimeNowGetter(WebTimeNow clock) {
    // An empty function brings back the engine's own clock.
    S().dateTimeNow = std::move(clock);
}

std::string WebManager::Combine(const std::string& url, const std::string& api) {
    return url + "/" + api;
}

void WebManager::ShowNoInternetWindowWithRestartAndBlockingStartButton() {
    Engine::Debug::LogError("NoInternetWindow");
    ShowNoInternetWindowWithRestart();
}

} // namespace Common::WebRequests
