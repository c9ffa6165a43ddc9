#pragma once
// Waits for a request that someone else sent and hands over its reply text as a RequestResult. Offered by
// the library; the game sends through OrvanWebManager instead.
#include <functional>
#include <memory>
#include <string>

namespace Engine::Net {
class HttpRequest;
}

namespace Common::OrvanLiveOps {

class RequestResult {
public:
    RequestResult(std::string result, bool isSucess, std::string error)
        : m_Result(std::move(result)), m_IsSucess(isSucess), m_Error(std::move(error)) {}
    [[nodiscard]] const std::string& Result() const { return m_Result; }
    [[nodiscard]] bool IsSucess() const { return m_IsSucess; }
    [[nodiscard]] const std::string& Error() const { return m_Error; }

private:
    std::string m_Result;
    bool m_IsSucess = false;
    std::string m_Error;
};

class RequestWaiter {
public:
    // Takes the request over; without one it logs an error and never answers.
    RequestWaiter(std::unique_ptr<Engine::Net::HttpRequest> request,
                  std::function<void(const RequestResult&)> onReceived);
    ~RequestWaiter();
    RequestWaiter(const RequestWaiter&) = delete;
    RequestWaiter& operator=(const RequestWaiter&) = delete;

    // Aborts the request; the answer is then ("", false, "already disposed").
    void Dispose();

    struct State;

private:
    std::shared_ptr<State> m_State;
};

} // namespace Common::OrvanLiveOps
