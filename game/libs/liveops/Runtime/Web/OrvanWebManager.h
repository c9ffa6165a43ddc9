#pragma once
// The live-ops transport: one JSON POST per call, never retried, whose completion comes exactly once, on
// the main thread and never in the frame that sent it. The reply is parsed whatever the outcome, so an
// HTTP error whose body reads as T hands that object over with success false.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "libs/liveops/Runtime/Serializer/ISerializer.h"

namespace Common::OrvanLiveOps {

struct WebRequestArgs {
    // The body: a JSON string is sent as its text unchanged, any other value as its JSON (null: "null").
    Json Data;
    std::string Url;
    // Seconds, from connecting to the last byte.
    int RequestTimeout = 0;
};

template <typename T> class ResponseObject {
public:
    ResponseObject() = default;
    ResponseObject(std::optional<T> object, int tries) : m_Object(std::move(object)), m_Tries(tries) {}
    // The parsed reply, or nothing.
    [[nodiscard]] const std::optional<T>& Object() const { return m_Object; }
    [[nodiscard]] std::optional<T>& Object() { return m_Object; }
    // The attempt number the caller passed with the request, handed back unchanged.
    [[nodiscard]] int Tries() const { return m_Tries; }

    std::optional<T> m_Object;
    int m_Tries = 0;
};

class IOrvanWebManager {
public:
    virtual ~IOrvanWebManager() = default;

    template <typename T>
    void Post(const WebRequestArgs& args, std::function<void(bool, ResponseObject<T>)> onComplete,
              int tries) {
        Send(args, [this, onComplete = std::move(onComplete), tries](RawReply& reply) {
            std::optional<T> value;
            try {
                value = Serializer().template Deserialize<T>(reply.text);
            } catch (const std::exception& e) {
                LogParseFailure(e, reply.text);
            }
            if (!reply.succeeded) {
                LogRequestFailure(reply);
            }
            const bool success = reply.succeeded && value.has_value();
            onComplete(success, ResponseObject<T>(std::move(value), tries));
        });
    }

protected:
    struct RawReply {
        std::string text;
        bool succeeded = false;
        std::string resultName;
        std::string error;
    };
    // Sends the POST; `done` runs once when it ended, unless this manager is gone by then.
    virtual void Send(const WebRequestArgs& args, std::function<void(RawReply&)> done) = 0;
    [[nodiscard]] virtual Runtime::Serializer::ISerializer& Serializer() = 0;

    // "LiveOpsPresenter: Error while deserializing response: ..." and the start of the reply.
    static void LogParseFailure(const std::exception& e, const std::string& text);
    // "request result: KIND + error: TEXT".
    static void LogRequestFailure(const RawReply& reply);
};

class OrvanWebManager final : public IOrvanWebManager {
public:
    explicit OrvanWebManager(std::shared_ptr<Runtime::Serializer::ISerializer> serializer);
    ~OrvanWebManager() override;
    OrvanWebManager(const OrvanWebManager&) = delete;
    OrvanWebManager& operator=(const OrvanWebManager&) = delete;

    // At most this many characters of a reply that doesn't parse reach the log.
    static constexpr size_t kLoggedReplyChars = 256;
    // The reply's start for one log line: escaped, cut at kLoggedReplyChars, with its length.
    [[nodiscard]] static std::string ReplyExcerpt(const std::string& text);

protected:
    void Send(const WebRequestArgs& args, std::function<void(RawReply&)> done) override;
    [[nodiscard]] Runtime::Serializer::ISerializer& Serializer() override { return *m_Serializer; }

private:
    std::shared_ptr<Runtime::Serializer::ISerializer> m_Serializer;
    // Cleared when the manager goes, so a reply that arrives later calls nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Common::OrvanLiveOps
