/*
 * Runs HTTP transfers on one thread without blocking a normal frame: libcurl reports the sockets
 * and the timeout it cares about, an epoll set watches them, and the poll at frame start hands the
 * events back. A transfer passes through two states. It is finished once its outcome is known, and
 * done once CompleteReady has filled in result, status and error for its owner. The active list
 * holds plain pointers to transfers owned elsewhere, so a transfer has to be completed or aborted
 * before it is freed. AbortAll tears everything down to the initial state, and the next curl
 * transfer builds it up again.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "engine/net/Transfer.h"

namespace Engine::Net {

namespace {

int64_t SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

// The value libcurl passes as `known` is null until WatchSocket assigns a marker to the socket,
// which is how a first sighting is told from a change.
int OnSocket(CURL*, curl_socket_t fd, int what, void* client, void* known) {
    static_cast<HttpClient*>(client)->WatchSocket(fd, what, known != nullptr);
    return 0;
}
int OnTimer(CURLM*, long milliseconds, void* client) {
    static_cast<HttpClient*>(client)->SetTimer(milliseconds);
    return 0;
}

// The room left is computed with a min so that the unsigned subtraction can't wrap. With a cap of
// 100 and 90 bytes held, a chunk of 10 still fits and one of 11 ends the transfer. overCap tells
// FinishCurl why, since libcurl itself only sees a failed write.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Detail::Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes > t.options.maxReplyBytes - std::min(t.reply.size(), t.options.maxReplyBytes)) {
        t.overCap = true;
        return 0; // libcurl ends the transfer with a write error
    }
    t.reply.append(data, bytes);
    return bytes;
}

// Redirects bring several responses, each with its own status line; every one overwrites the last,
// so the final response's line is what remains for the error text. It is cut to the buffer and
// stripped of its line end. Returning less than `bytes` would make libcurl fail the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Detail::Transfer*>(user);
    const size_t bytes = size * count;
    if (bytes >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
        size_t n = std::min(bytes, sizeof(t.statusLine) - 1);
        while (n > 0 && (data[n - 1] == '\r' || data[n - 1] == '\n' || data[n - 1] == ' ')) {
            --n;
        }
        std::memcpy(t.statusLine, data, n);
        t.statusLine[n] = '\0';
    }
    return bytes;
}

// The total is 0 while the server has not announced a size, and progress then stays as it was. A
// non-zero return would abort the transfer.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
    auto& t = *static_cast<Detail::Transfer*>(user);
    if (downloadTotal > 0) {
        t.progress = std::clamp(
            static_cast<float>(static_cast<double>(downloaded) / static_cast<double>(downloadTotal)), 0.0f,
            1.0f);
    }
    return 0;
}

// Sets up the easy handle; false (with the transfer failed) when the request can't be expressed.
bool Configure(Detail::Transfer& t, CURL* reused) {
    CURL* easy = reused ? reused : curl_easy_init();
    if (!easy) {
        t.error = "can't make a transfer";
        return false;
    }
    // Stored before anything else can fail, so that Release can find the handle. libcurl keeps
    // pointers into `t` from here on (callback data, error buffer, POST body), so `t` must neither
    // move nor change its body until the handle is released.
    t.easy = easy;
    const HttpRequestOptions& o = t.options;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_URL, o.url.c_str());
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    if (o.timeoutSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(o.timeoutSeconds) * 1000L);
    }
    // Rejects a reply early when its announced length is over the cap; OnBody enforces the same
    // cap on the bytes that really arrive, for replies with no announced length.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    // libcurl calls the progress function only when this is switched off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.curlError);
    static const std::string agent = "digsite/" + Application::version();
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    if (o.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; without it libcurl would measure it
        // as a C string. The body is not copied, it is read from `t.options` while sending.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, o.body.data());
        // No "Expect: 100-continue" round trip for larger bodies.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        if (!o.contentType.empty()) {
            headers = curl_slist_append(headers, ("Content-Type: " + o.contentType).c_str());
        }
        // The list must outlive the transfer, as libcurl doesn't copy it; Release frees it.
        t.headers = headers;
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    return true;
}

// Must run before Release, which resets the handle the status is read from. The cap is tested
// first because a body refused by OnBody arrives here as a write error and would otherwise count
// as a ConnectionError. A 404 is CURLE_OK for libcurl, so the status is tested separately and the
// body is kept.
void FinishCurl(Detail::Transfer& t) {
    const auto code = static_cast<CURLcode>(t.curlCode);
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(t.easy), CURLINFO_RESPONSE_CODE, &status);
    t.status = status;
    if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
        t.result = HttpResult::DataProcessingError;
        t.error = "the reply is larger than " + std::to_string(t.options.maxReplyBytes) + " bytes";
        // Swapping with a temporary gives the memory back, which clear() need not do.
        std::string().swap(t.reply);
    } else if (code != CURLE_OK) {
        t.result = HttpResult::ConnectionError;
        t.error = t.curlError[0] ? t.curlError : curl_easy_strerror(code);
    } else if (status >= 400) {
        t.result = HttpResult::ProtocolError;
        t.error = t.statusLine[0] ? Files::Printable(t.statusLine) : "HTTP error " + std::to_string(status);
    } else {
        t.result = HttpResult::Success;
    }
}

// The file is read in one go during the poll that completes the request, not when it is sent. A
// file over the cap maps to the same result as an oversized reply.
void FinishContentFile(Detail::Transfer& t) {
    const auto path = Paths::FindContent(t.contentPath);
    if (!path) {
        t.result = HttpResult::ConnectionError;
        t.error = "no content file '" + Files::Printable(t.options.url) + "'";
        return;
    }
    Files::ReadOptions options;
    options.maxSize = t.options.maxReplyBytes;
    Files::ReadResult read = Files::Read(*path, options);
    if (read.text) {
        t.result = HttpResult::Success;
        t.status = 200;
        t.reply = std::move(*read.text);
    } else {
        t.result = read.failure == Files::ReadFailure::TooLarge ? HttpResult::DataProcessingError
                                                                : HttpResult::ConnectionError;
        t.error = "content file '" + Files::Printable(t.options.url) + "' " + read.reason;
    }
}

// Connects the client to the application while static objects are initialised. The client itself
// is only made when one of the handlers or a request first asks for it. A step of 0, used unless
// the application has a manual clock, turns waiting off in Poll.
const bool g_Joined = [] {
    Application::Phase(FramePhase::FrameStart).Connect([] {
        Application* app = Application::Current();
        const double step = app && app->manualClock() ? app->options().fixedFrameTime : 0.0;
        HttpClient::Instance().Poll(step);
    });
    Application::shutdown().Connect([] { HttpClient::Instance().AbortAll(); });
    return true;
}();

} // namespace

HttpClient& HttpClient::Instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    AbortAll();
}

// Does nothing while a multi handle exists. After AbortAll it makes a new one, but curl's global
// set-up runs only once per process.
void HttpClient::EnsureMulti() {
    if (m_Multi) {
        return;
    }
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    m_Epoll = epoll_create1(EPOLL_CLOEXEC);
    CURLM* multi = curl_multi_init();
    curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, OnSocket);
    curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, OnTimer);
    curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    m_Multi = multi;
    m_TimerDue = -1;
}

void HttpClient::Start(Detail::Transfer& t) {
    t.sentFrame = Time::frameIndex();
    m_Active.push_back(&t);
    if (t.route != Detail::Route::Curl) {
        // The outcome is already settled or needs no network, yet `done` is left to CompleteReady:
        // a request sent in frame 10 completes at the start of frame 11 at the earliest.
        t.finished = true;
        return;
    }
    EnsureMulti();
    CURL* reused = nullptr;
    if (!m_Spare.empty()) {
        reused = static_cast<CURL*>(m_Spare.back());
        m_Spare.pop_back();
    }
    if (!Configure(t, reused) ||
        curl_multi_add_handle(Multi(m_Multi), static_cast<CURL*>(t.easy)) != CURLM_OK) {
        // Fails like any other request: at the next poll of a later frame.
        t.route = Detail::Route::Refused;
        if (t.error.empty()) {
            t.error = "can't start the transfer";
        }
        // The route was changed first so that Release doesn't try to remove a handle that was
        // never added to the multi handle. The transfer counter has not been raised yet either, so
        // nothing needs undoing.
        Release(t);
        t.finished = true;
        return;
    }
    ++m_CurlTransfers;
    ++m_Started;
    // Goes out now rather than at the next frame start; it still completes in a later frame at the earliest.
    int running = 0;
    // Cleared before the call, because libcurl may set a new timeout through SetTimer during it,
    // and clearing afterwards would lose that one.
    m_TimerDue = -1;
    curl_multi_socket_action(Multi(m_Multi), CURL_SOCKET_TIMEOUT, 0, &running);
}

// Safe to call with nothing to release. The handle leaves the multi handle before it is reset or
// destroyed, and the header list goes last, when no handle refers to it any more.
void HttpClient::Release(Detail::Transfer& t) {
    if (t.easy) {
        if (m_Multi && t.route == Detail::Route::Curl) {
            curl_multi_remove_handle(Multi(m_Multi), static_cast<CURL*>(t.easy));
        }
        // Easy handles are kept for the next requests (they hold buffers worth keeping).
        if (m_Multi && m_Spare.size() < kSpareHandles) {
            curl_easy_reset(static_cast<CURL*>(t.easy));
            m_Spare.push_back(t.easy);
        } else {
            curl_easy_cleanup(static_cast<CURL*>(t.easy));
        }
        t.easy = nullptr;
    }
    if (t.headers) {
        curl_slist_free_all(static_cast<curl_slist*>(t.headers));
        t.headers = nullptr;
    }
}

// Ignores transfers that are done or not in the list. The counter is lowered before Release, which
// clears the `easy` pointer tested here. The last entry fills the gap, so the order of the active
// list is not kept.
void HttpClient::Abort(Detail::Transfer& t) {
    const auto it = std::find(m_Active.begin(), m_Active.end(), &t);
    if (it == m_Active.end() || t.done) {
        return;
    }
    if (t.route == Detail::Route::Curl && t.easy) {
        --m_CurlTransfers;
    }
    Release(t);
    *it = m_Active.back();
    m_Active.pop_back();
    t.done = true;
    t.result = HttpResult::ConnectionError;
    t.error = "Request aborted";
}

// The order matters. Aborting puts handles into the spare list, so that is emptied afterwards; the
// multi handle goes once no easy handle is left, and the epoll set last, since libcurl may still
// report sockets to WatchSocket while cleaning up. A second call finds nothing to do.
void HttpClient::AbortAll() {
    while (!m_Active.empty()) {
        Abort(*m_Active.back());
    }
    for (void* easy : m_Spare) {
        curl_easy_cleanup(static_cast<CURL*>(easy));
    }
    m_Spare.clear();
    if (m_Multi) {
        curl_multi_cleanup(Multi(m_Multi));
        m_Multi = nullptr;
    }
    if (m_Epoll >= 0) {
        close(m_Epoll);
        m_Epoll = -1;
    }
    m_CurlTransfers = 0;
    // Makes the next Poll skip its wait, as there is no previous frame to measure from.
    m_LastFrameStart = -1;
}

void HttpClient::WatchSocket(int fd, int what, bool known) {
    if (m_Epoll < 0) {
        return;
    }
    if (what == CURL_POLL_REMOVE) {
        epoll_ctl(m_Epoll, EPOLL_CTL_DEL, fd, nullptr);
        return;
    }
    epoll_event event{};
    event.events = ((what & CURL_POLL_IN) ? EPOLLIN : 0u) | ((what & CURL_POLL_OUT) ? EPOLLOUT : 0u);
    event.data.fd = fd;
    if (known) {
        epoll_ctl(m_Epoll, EPOLL_CTL_MOD, fd, &event);
        return;
    }
    // libcurl tells a socket it has seen from a new one by what is assigned to it.
    static int s_Marker = 0;
    // Only the marker's address counts: being non-null, it makes OnSocket report this socket as
    // known next time.
    curl_multi_assign(Multi(m_Multi), fd, &s_Marker);
    // A descriptor number that is still in the set is updated instead of added.
    if (epoll_ctl(m_Epoll, EPOLL_CTL_ADD, fd, &event) != 0 && errno == EEXIST) {
        epoll_ctl(m_Epoll, EPOLL_CTL_MOD, fd, &event);
    }
}

// Only notes the deadline; Drive acts on it later, because libcurl must not be re-entered from its
// own callback. A negative value means no timeout, and 0 is due at once.
void HttpClient::SetTimer(long milliseconds) {
    m_TimerDue = milliseconds < 0 ? -1 : SteadyMilliseconds() + milliseconds;
}

// Waits at most `timeoutMs`, less if curl's timer is due sooner: with 16 ms allowed and the timer
// 5 ms away it waits 5, and with the timer overdue it waits 0. `timeoutMs` must not be negative,
// or the clamp has no valid range.
void HttpClient::Drive(int timeoutMs) {
    if (!m_Multi) {
        return;
    }
    int wait = timeoutMs;
    if (m_TimerDue >= 0) {
        wait = static_cast<int>(std::clamp<int64_t>(m_TimerDue - SteadyMilliseconds(), 0, wait));
    }
    epoll_event events[64];
    // Sockets beyond 64 stay ready and are reported by the next call. On failure the count is -1
    // and the loop is skipped.
    const int count = epoll_wait(m_Epoll, events, 64, wait);
    int running = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t e = events[i].events;
        const int mask = ((e & EPOLLIN) ? CURL_CSELECT_IN : 0) | ((e & EPOLLOUT) ? CURL_CSELECT_OUT : 0) |
                         ((e & (EPOLLERR | EPOLLHUP)) ? CURL_CSELECT_ERR : 0);
        curl_multi_socket_action(Multi(m_Multi), events[i].data.fd, mask, &running);
    }
    if (m_TimerDue >= 0 && SteadyMilliseconds() >= m_TimerDue) {
        m_TimerDue = -1;
        curl_multi_socket_action(Multi(m_Multi), CURL_SOCKET_TIMEOUT, 0, &running);
    }
}

// Loops because Drive returns early on socket activity or a timer. Rounding up keeps the last
// fraction from becoming a busy loop of zero waits: 0.3 ms left waits 1 ms.
void HttpClient::WaitForStep(double stepSeconds) {
    const double target = m_LastFrameStart + stepSeconds;
    for (double now = SteadySeconds(); now < target; now = SteadySeconds()) {
        Drive(static_cast<int>(std::ceil((target - now) * 1000.0)));
    }
}

void HttpClient::CollectFinished() {
    if (!m_Multi) {
        return;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_Multi), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The private pointer set in Configure leads back to the transfer. It is only marked here;
        // removing its handle is left until the message queue has been read.
        void* user = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &user);
        if (auto* t = static_cast<Detail::Transfer*>(user)) {
            t->finished = true;
            t->curlCode = message->data.result;
        }
    }
}

// Completes what is finished and was sent in an earlier frame. A completed entry is replaced by
// the last one, so `i` stays put to look at the entry moved in. Release follows the switch because
// FinishCurl still needs the handle. Once done, a transfer is out of the list and its owner may
// free it.
void HttpClient::CompleteReady(int64_t frame) {
    for (size_t i = 0; i < m_Active.size();) {
        Detail::Transfer& t = *m_Active[i];
        if (!t.finished || t.sentFrame >= frame) {
            ++i;
            continue;
        }
        switch (t.route) {
        case Detail::Route::Curl:
            FinishCurl(t);
            --m_CurlTransfers;
            break;
        case Detail::Route::ContentFile:
            FinishContentFile(t);
            break;
        case Detail::Route::Refused:
            t.result = HttpResult::ConnectionError;
            break;
        }
        Release(t);
        t.progress = 1;
        t.done = true;
        m_Active[i] = m_Active.back();
        m_Active.pop_back();
    }
}

void HttpClient::Poll(double stepSeconds) {
    if (stepSeconds > 0 && m_CurlTransfers > 0 && m_LastFrameStart >= 0) {
        WaitForStep(stepSeconds);
    }
    // Taken after the wait and even with nothing active, so that a request sent later in this
    // frame has a start to measure the next step from.
    m_LastFrameStart = SteadySeconds();
    if (m_Active.empty()) {
        return;
    }
    // In this order a transfer that ends during Drive is collected and can complete within the
    // same poll.
    Drive(0);
    CollectFinished();
    CompleteReady(Time::frameIndex());
}

} // namespace Engine::Net
