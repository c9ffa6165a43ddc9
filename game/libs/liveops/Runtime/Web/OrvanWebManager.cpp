/*
 * Carries out the POSTs behind the typed Post template and writes its failure logs. Send starts a
 * routine that polls the request once a frame, then packs the outcome into a RawReply for the
 * template's callback to parse. The routine shares the manager's alive flag, so it may outlast the
 * manager without calling back into it.
 */
#include "libs/liveops/Runtime/Web/OrvanWebManager.h"

#include "Common/CommonUtils/GlobalCoroutineProvider.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/tasks/Routine.h"

namespace Common::OrvanLiveOps {

namespace {

using Engine::Net::HttpRequest;
using Engine::Net::HttpResult;

struct PostOutcome {
    std::string text;
    HttpResult result = HttpResult::ConnectionError;
    std::string error;
};

// Everything is taken by value because the routine goes on after Send has returned, when
// references to its arguments would dangle.
Engine::Routine PostRoutine(std::shared_ptr<bool> alive, std::string url, std::string body, int timeout,
                            std::function<void(PostOutcome&)> done) {
    HttpRequest request = HttpRequest::Post(std::move(url), std::move(body), "application/json", timeout);
    while (!request.isDone()) {
        co_await Engine::NextFrame{};
    }
    PostOutcome outcome{request.TakeText(), request.result(), request.error()};
    // The callback made by Post captures the manager, so it may run only while the manager exists.
    if (*alive) {
        done(outcome);
    }
}

// The end of the first `limit` bytes that doesn't split a UTF-8 sequence.
size_t Utf8Cut(const std::string& text, size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    size_t cut = limit;
    // Steps back over continuation bytes (10xxxxxx). With limit 256 and a two-byte character at
    // bytes 255 and 256, byte 256 is a continuation, so the cut moves to 255 and drops the whole
    // character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

} // namespace

void IOrvanWebManager::LogParseFailure(const std::exception& e, const std::string& text) {
    Engine::Debug::LogError(Engine::Format("LiveOpsPresenter: Error while deserializing response: {0}",
                                           Engine::Files::Printable(e.what())));
    Engine::Debug::LogError("downloadHandler.text: " + OrvanWebManager::ReplyExcerpt(text));
}

void IOrvanWebManager::LogRequestFailure(const RawReply& reply) {
    Engine::Debug::LogError(Engine::Format("request result: {0} + error: {1}", reply.resultName,
                                           Engine::Files::Printable(reply.error)));
}

std::string OrvanWebManager::ReplyExcerpt(const std::string& text) {
    const size_t cut = Utf8Cut(text, kLoggedReplyChars);
    // Cut first, then escaped, so the limit counts bytes of the raw reply and the logged excerpt
    // can be longer.
    std::string excerpt = Engine::Files::Printable(std::string_view(text).substr(0, cut));
    if (cut < text.size()) {
        excerpt += "...";
    }
    return excerpt + " (" + std::to_string(text.size()) + " characters)";
}

OrvanWebManager::OrvanWebManager(std::shared_ptr<Runtime::Serializer::ISerializer> serializer)
    : m_Serializer(std::move(serializer)) {}

OrvanWebManager::~OrvanWebManager() {
    *m_Alive = false;
}

void OrvanWebManager::Send(const WebRequestArgs& args, std::function<void(RawReply&)> done) {
    // Serializing a string would wrap it in quotes and escape it, so text that is already a
    // finished body bypasses the serializer.
    std::string body =
        args.Data.is_string() ? args.Data.get<std::string>() : m_Serializer->Serialize(args.Data);
    auto finish = [done = std::move(done)](PostOutcome& outcome) {
        RawReply reply{std::move(outcome.text), outcome.result == HttpResult::Success,
                       Engine::Net::ResultName(outcome.result), std::move(outcome.error)};
        done(reply);
    };
    Common::Utils::GlobalCoroutineProvider::DoCoroutine(
        PostRoutine(m_Alive, args.Url, std::move(body), args.RequestTimeout, std::move(finish)));
}

} // namespace Common::OrvanLiveOps
