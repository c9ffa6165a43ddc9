#pragma once
// The game's HTTP client: a static facade whose requests run as per-frame routines on one host object
// ("WebManager", found in the loaded scenes or made on first use, not kept across scene loads) and end in
// a callback of (content, success flag, error text). A retried GET parses its JSON reply into the type
// asked for; three one-shot POST forms send JSON; every request in flight has a record in a shared list.
//
// A scene change destroys the host: its routines end without their callbacks, their transfers are
// aborted, none of their records remain, and the connection observer can be started again. A reply
// that does not read as its type fails at once (no retry) with the reason. The typed POST logs its body
// and its reply with the fields registered in SecretFields masked.
//
// The connectivity members (reachability, its emulation, the connection observer) are defined in
// WebManagerConnectivity.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "Common/WebRequests/WebRequestInfo.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Routine.h"

namespace Common::WebRequests {

// The completion of a typed request: the content (none on failure and for an empty reply), the success
// flag and the error text ("" on success).
template <typename T>
using WebRequestResultCallback =
    std::function<void(std::optional<T> content, bool result, const std::string& error)>;
// The untyped completion: the content as an object of `outputType` (none on failure).
using WebRequestUntypedResultCallback =
    std::function<void(std::shared_ptr<void> content, const Engine::Reflect::TypeInfo* outputType,
                       bool result, const std::string& error)>;
using WebTimeNow = std::function<Engine::DateTime()>;
using ConnectionStatementChanged = std::function<void(int reachability)>;

namespace Detail {
enum class JsonForm { Standard, Plain };
// Reads a reply into the registered `type`: true with `present` false for an empty reply or "null"; false
// with `error` when it doesn't read as that type.
bool ReadReply(std::string_view text, JsonForm form, std::type_index type, void* object, bool& present,
               std::string& error);
// The object's plain field form as JSON text; false with `error` when it has none.
bool WritePlain(const void* object, std::type_index type, std::string& text, std::string& error);
// The JSON text with the secret fields masked, for a log line.
[[nodiscard]] std::string Masked(std::string_view jsonText);
} // namespace Detail

// How the GET reads a reply into T: a registered type field by field with the standard settings. A type
// whose JSON is not a record of fields (an object keyed by data) specializes it.
template <typename T> struct ReplyForm {
    static bool Read(std::string_view text, T& value, bool& present, std::string& error) {
        return Detail::ReadReply(text, Detail::JsonForm::Standard, typeid(T), &value, present, error);
    }
};

class WebManager final : public Engine::Component {
public:
    static constexpr int DefaultTries = 4;
    // Seconds: the timeout of every POST and the lifetime of every record.
    static constexpr int DefaultRequestTimeout = WebRequestInfo::kDefaultLifetimeSeconds;
    static constexpr float InternetStatementCheckDelay = 1.0f;

    // The host of every request routine: the live one, one found in the loaded scenes, or a new one.
    static WebManager& Instance();

    // GET with retries (SetValues) on the host; the reply's JSON read into T (the standard settings).
    template <typename T> static void Request(std::string url, WebRequestResultCallback<T> onComplete) {
        Instance().StartCoroutine(RequestRoutine<T>(std::move(url), nullptr, std::move(onComplete)));
    }
    // The GET's routine, not started: a caller's own routine may await it.
    template <typename T>
    [[nodiscard]] static Engine::Routine RequestRoutine(std::string url,
                                                        WebRequestProgressCallback onProgress,
                                                        WebRequestResultCallback<T> onComplete);

    // One JSON POST, its reply read into TOutput with the plain field form.
    template <typename TInput, typename TOutput>
    static void PostRequest(const TInput& content, std::string url,
                            WebRequestResultCallback<TOutput> onComplete);
    // The same, the reply read into a new object of `outputType`; logs neither body nor reply.
    template <typename TInput>
    static void PostRequest(const TInput& content, const Engine::Reflect::TypeInfo& outputType,
                            std::string url, WebRequestUntypedResultCallback onComplete);
    // The same, reporting only whether it went through; the reply is not read.
    template <typename TInput>
    static void Post(const TInput& content, std::string url, std::function<void(bool)> onComplete);

    // The first record in flight for exactly `url`.
    static bool GetAcitveRequest(const std::string& url, std::shared_ptr<WebRequestInfo>& info);
    [[nodiscard]] static size_t ActiveRequestCount();
    static void SetValues(int timeout, int maxTries);
    static void SetDateTimeNowGetter(WebTimeNow clock);
    [[nodiscard]] static std::string Combine(const std::string& url, const std::string& api);
    static void ShowNoInternetWindowWithRestartAndBlockingStartButton();
    static void ShowNoInternetWindowWithRestart() {}

    // Reachability as the game's emulation preferences have it: the emulated value while
    // "network_reachability_emulation" is 1, else the device's.
    [[nodiscard]] static int internetReachability();
    [[nodiscard]] static bool networkReachabilityEmulation();
    static void SetNetworkReachabilityEmulation(bool on);
    [[nodiscard]] static int emulatedNetworkReachability();
    static void SetEmulatedNetworkReachability(int value);
    // Subscribes to reachability changes (checked once a second on the host) and starts the observer.
    static Engine::Connection AddConnectionObserver(ConnectionStatementChanged handler);
    // Unsubscribes; with no subscriber left the observer stops at its next check.
    static void RemoveConnectionObserver(Engine::Connection& connection);
    [[nodiscard]] static bool observationsInProgress();
    static void SetObservationsInProgress(bool value);

    void OnDestroy() override;

private:
    DIGSITE_REFLECTED;
    using ReplyReader = std::function<bool(std::string_view text, std::string& error)>;
    using Finish = std::function<void(bool result, const std::string& error)>;
    enum class PostKind { Typed, Untyped, Flag };

    static Engine::Routine GetRoutine(std::string url, WebRequestProgressCallback onProgress,
                                      ReplyReader read, Finish finish);
    static Engine::Routine PostRoutine(std::string url, std::string body, PostKind kind, ReplyReader read,
                                       Finish finish);
    static void StartPost(std::string url, std::string body, PostKind kind, ReplyReader read, Finish finish);
    // The body of a POST: the content's plain field form; false (logged) when it has none.
    static bool PostBody(const void* content, std::type_index type, const std::string& url,
                         std::string& body);
    static Engine::Routine InternetConnectionStatementObservation();
    static void StartObserver();
};

template <typename T>
Engine::Routine WebManager::RequestRoutine(std::string url, WebRequestProgressCallback onProgress,
                                           WebRequestResultCallback<T> onComplete) {
    auto content = std::make_shared<std::optional<T>>();
    ReplyReader read = [content](std::string_view text, std::string& error) {
        T value{};
        bool present = false;
        if (!ReplyForm<T>::Read(text, value, present, error)) {
            return false;
        }
        if (present) {
            content->emplace(std::move(value));
        }
        return true;
    };
    Finish finish = [content, onComplete = std::move(onComplete)](bool result, const std::string& error) {
        if (onComplete) {
            onComplete(result ? std::move(*content) : std::nullopt, result, error);
        }
    };
    return GetRoutine(std::move(url), std::move(onProgress), std::move(read), std::move(finish));
}

template <typename TInput, typename TOutput>
void WebManager::PostRequest(const TInput& content, std::string url,
                             WebRequestResultCallback<TOutput> onComplete) {
    std::string body;
    if (!PostBody(&content, typeid(TInput), url, body)) {
        if (onComplete) {
            onComplete(std::nullopt, false, "the request has no JSON form");
        }
        return;
    }
    auto reply = std::make_shared<std::optional<TOutput>>();
    ReplyReader read = [reply](std::string_view text, std::string& error) {
        TOutput value{};
        bool present = false;
        if (!Detail::ReadReply(text, Detail::JsonForm::Plain, typeid(TOutput), &value, present, error)) {
            return false;
        }
        std::string shown = "null";
        if (present) {
            std::string ignored;
            Detail::WritePlain(&value, typeid(TOutput), shown, ignored);
            reply->emplace(std::move(value));
        }
        Engine::Debug::Log("json " + Detail::Masked(shown));
        return true;
    };
    Finish finish = [reply, onComplete = std::move(onComplete)](bool result, const std::string& error) {
        if (onComplete) {
            onComplete(result ? std::move(*reply) : std::nullopt, result, error);
        }
    };
    StartPost(std::move(url), std::move(body), PostKind::Typed, std::move(read), std::move(finish));
}

template <typename TInput>
void WebManager::PostRequest(const TInput& content, const Engine::Reflect::TypeInfo& outputType,
                             std::string url, WebRequestUntypedResultCallback onComplete) {
    std::string body;
    std::string error;
    if (!Detail::WritePlain(&content, typeid(TInput), body, error)) {
        if (onComplete) {
            onComplete(nullptr, nullptr, false, error);
        }
        return;
    }
    auto reply = std::make_shared<std::shared_ptr<void>>();
    const Engine::Reflect::TypeInfo* type = &outputType;
    ReplyReader read = [reply, type](std::string_view text, std::string& why) {
        if (!type->create || !type->destroy) {
            why = "can't make a " + type->key;
            return false;
        }
        std::shared_ptr<void> object(type->create(), type->destroy);
        bool present = false;
        if (!Detail::ReadReply(text, Detail::JsonForm::Plain, type->type, object.get(), present, why)) {
            return false;
        }
        if (present) {
            *reply = std::move(object);
        }
        return true;
    };
    Finish finish = [reply, type, onComplete = std::move(onComplete)](bool result, const std::string& why) {
        if (onComplete) {
            onComplete(result ? *reply : nullptr, result ? type : nullptr, result, why);
        }
    };
    StartPost(std::move(url), std::move(body), PostKind::Untyped, std::move(read), std::move(finish));
}

template <typename TInput>
void WebManager::Post(const TInput& content, std::string url, std::function<void(bool)> onComplete) {
    std::string body;
    std::string error;
    if (!Detail::WritePlain(&content, typeid(TInput), body, error)) {
        if (onComplete) {
            onComplete(false);
        }
        return;
    }
    Finish finish = [onComplete = std::move(onComplete)](bool result, const std::string&) {
        if (onComplete) {
            onComplete(result);
        }
    };
    StartPost(std::move(url), std::move(body), PostKind::Flag, nullptr, std::move(finish));
}

} // namespace Common::WebRequests
