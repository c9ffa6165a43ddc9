/*
 * Polls a request once a frame and reports its end through a callback. The waiter and its routine
 * share one State, so the routine can finish after the waiter is destroyed. A null request in that
 * State tells the routine to stop without answering, which is how destruction differs from
 * Dispose, after which an answer still comes.
 */
#include "libs/liveops/Runtime/Web/RequestWaiter.h"

#include "Common/CommonUtils/GlobalCoroutineProvider.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/tasks/Routine.h"

namespace Common::OrvanLiveOps {

struct RequestWaiter::State {
    std::unique_ptr<Engine::Net::HttpRequest> request;
    std::function<void(const RequestResult&)> onReceived;
    bool disposed = false;
    bool answered = false;

    // Drops the request before the callback runs, so references into it are dead from here on; the
    // result must own its strings.
    void Answer(const RequestResult& result) {
        answered = true;
        request.reset();
        if (onReceived) {
            onReceived(result);
        }
    }
};

namespace {

Engine::Routine Wait(std::shared_ptr<RequestWaiter::State> state);

} // namespace

RequestWaiter::RequestWaiter(std::unique_ptr<Engine::Net::HttpRequest> request,
                             std::function<void(const RequestResult&)> onReceived)
    : m_State(std::make_shared<State>()) {
    // Returns before the callback is stored or a routine started; the other methods cope with the
    // null request this leaves.
    if (!request || !request->valid()) {
        Engine::Debug::LogError("RequestWaiter: no answer can come, the request operation is missing");
        return;
    }
    m_State->request = std::move(request);
    m_State->onReceived = std::move(onReceived);
    Common::Utils::GlobalCoroutineProvider::DoCoroutine(Wait(m_State));
}

RequestWaiter::~RequestWaiter() {
    // Nothing may be called once the waiter is gone.
    m_State->onReceived = nullptr;
    // The routine finds no request on its next turn and ends.
    m_State->request.reset();
}

void RequestWaiter::Dispose() {
    // Only marks and aborts; the answer comes from the routine once it sees the request done. If
    // the waiter has already answered, the request is null and nothing more happens.
    m_State->disposed = true;
    if (m_State->request) {
        m_State->request->Abort();
    }
}

namespace {

Engine::Routine Wait(std::shared_ptr<RequestWaiter::State> state) {
    while (state->request && !state->request->isDone()) {
        co_await Engine::NextFrame{};
    }
    if (!state->request || state->answered) {
        co_return;
    }
    // Tested before the result, so a deliberate abort isn't logged as a request error, and a reply
    // that finished just before Dispose is still reported as disposed.
    if (state->disposed) {
        state->Answer(RequestResult("", false, "already disposed"));
        co_return;
    }
    Engine::Net::HttpRequest& request = *state->request;
    if (request.result() != Engine::Net::HttpResult::Success) {
        Engine::Debug::LogError(Engine::Format("request result: {0} + error: {1}",
                                               Engine::Net::ResultName(request.result()),
                                               Engine::Files::Printable(request.error())));
        state->Answer(RequestResult("", false, request.error()));
        co_return;
    }
    // Taken out now because Answer destroys the request before calling back.
    std::string text = request.TakeText();
    state->Answer(RequestResult(std::move(text), true, ""));
}

} // namespace

} // namespace Common::OrvanLiveOps
