#pragma once
// The poller behind HttpRequest: one libcurl multi handle driven through its socket interface (an epoll
// set and curl's timer), so a frame with many idle transfers costs one system call. It joins the frame
// start phase of the application on first use; a frame polls it before anything else of that phase
// could see a reply.
//
// Fixed-step runs: while a transfer is in flight, the poll waits (on the sockets) until the steady clock
// has moved on by the frame step since the previous frame started, so that request timeouts, which count
// real time, and the game's timers, which count frames, agree. With nothing in flight it never waits.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine::Net {

namespace Detail {
struct Transfer;
}

class HttpClient {
public:
    static HttpClient& Instance();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Drives the transfers and completes those that ended (and were sent before this frame). Called at
    // each frame start; `stepSeconds` > 0 makes it wait for the step as described above.
    void Poll(double stepSeconds);
    // Transfers handed to libcurl and not finished yet.
    [[nodiscard]] size_t TransfersInFlight() const { return m_CurlTransfers; }
    // How many requests reached libcurl since the start (refused URLs and content files never do).
    [[nodiscard]] uint64_t TransfersStarted() const { return m_Started; }
    // Aborts everything (the application shuts down).
    void AbortAll();

    // For HttpRequest.
    void Start(Detail::Transfer& transfer);
    void Abort(Detail::Transfer& transfer);

    // libcurl's callbacks.
    void WatchSocket(int fd, int what, bool known);
    void SetTimer(long milliseconds);

private:
    HttpClient();
    ~HttpClient();
    void EnsureMulti();
    void Drive(int timeoutMs);
    void WaitForStep(double stepSeconds);
    void CollectFinished();
    void CompleteReady(int64_t frame);
    void Release(Detail::Transfer& transfer);

    void* m_Multi = nullptr;
    int m_Epoll = -1;
    // Steady-clock milliseconds of curl's next timeout; < 0: none.
    int64_t m_TimerDue = -1;
    double m_LastFrameStart = -1;
    std::vector<Detail::Transfer*> m_Active;
    static constexpr size_t kSpareHandles = 16;
    std::vector<void*> m_Spare;
    size_t m_CurlTransfers = 0;
    uint64_t m_Started = 0;
};

} // namespace Engine::Net
