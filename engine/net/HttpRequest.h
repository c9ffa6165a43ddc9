#pragma once
// HTTP requests on the main thread, over one libcurl multi handle that every frame polls at its start,
// before the routines run.
//
//   Engine::Net::HttpRequest request = Engine::Net::HttpRequest::Get(url, 3);
//   while (!request.isDone()) co_await Engine::NextFrame{};
//   if (request.result() == Engine::Net::HttpResult::Success) Use(request.text());
//
// Guarantees: nothing completes in the frame that sent it, not even a URL that is refused at once; only
// "http://" and "https://" URLs reach the network (anything else fails without a name lookup), and
// redirects stay on those schemes, at most kMaxRedirects of them; a reply larger than the request's cap
// fails as DataProcessingError; an absolute path to a file of the shipped content folder reads as a
// reply (status 200) on the next poll. A request is owned by its handle: dropping the handle of a request
// in flight aborts it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Net {

enum class HttpMethod : uint8_t { Get, Post };

// How a request ended. A status of 400 or more is a ProtocolError; a reply that can't be taken (too
// large) is a DataProcessingError; everything else that fails (no connection, a timeout, an abort, a URL
// that is refused) is a ConnectionError.
enum class HttpResult : uint8_t { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };
// "Success", "ConnectionError", ... as logs name them.
[[nodiscard]] const char* ResultName(HttpResult result);

// What a reply may hold: 4 MiB for data, 64 MiB for content bundles.
inline constexpr size_t kMaxReplyBytes = size_t{4} << 20;
inline constexpr size_t kMaxBundleBytes = size_t{64} << 20;
inline constexpr long kMaxRedirects = 5;

struct HttpRequestOptions {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // POST only: the body as it is sent, and its Content-Type (none when empty).
    std::string body;
    std::string contentType;
    // The whole request, from connecting to the last byte; 0 or less: no limit.
    int timeoutSeconds = 0;
    size_t maxReplyBytes = kMaxReplyBytes;
};

namespace Detail {
struct Transfer;
}

class HttpRequest {
public:
    HttpRequest();
    ~HttpRequest();
    HttpRequest(HttpRequest&& other) noexcept;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts the request; it is polled from the next frame on.
    [[nodiscard]] static HttpRequest Send(HttpRequestOptions options);
    [[nodiscard]] static HttpRequest Get(std::string url, int timeoutSeconds,
                                         size_t maxReplyBytes = kMaxReplyBytes);
    [[nodiscard]] static HttpRequest Post(std::string url, std::string body, std::string contentType,
                                          int timeoutSeconds);

    // False for a default-made or moved-from handle.
    [[nodiscard]] bool valid() const { return static_cast<bool>(m_Transfer); }
    [[nodiscard]] bool isDone() const;
    // The part of the reply received, 0 to 1 (0 while the size is unknown, 1 once done).
    [[nodiscard]] float progress() const;
    // The HTTP status of the last reply (after redirects); 0 when none came.
    [[nodiscard]] long responseCode() const;
    [[nodiscard]] HttpResult result() const;
    // Why it failed; empty while in progress and on success.
    [[nodiscard]] const std::string& error() const;
    // The reply body (also the body of an error status).
    [[nodiscard]] const std::string& text() const;
    // Hands the body of a finished request over without a copy (for large downloads); text() is empty
    // afterwards. Nothing while it is in flight.
    [[nodiscard]] std::string TakeText();
    [[nodiscard]] const std::string& url() const;
    // Stops a request in flight: it is done at once with ConnectionError "Request aborted".
    void Abort();

private:
    explicit HttpRequest(std::unique_ptr<Detail::Transfer> transfer);
    std::unique_ptr<Detail::Transfer> m_Transfer;
};

} // namespace Engine::Net
