/*
 * Gives callers a handle that owns one transfer and decides, before anything is sent, whether a
 * URL goes to libcurl, to a content file or is refused. Send routes the transfer, then registers
 * its address with HttpClient, which writes the outcome into it at later frame starts; the
 * accessors merely read that shared state. Because the client holds a plain pointer, a handle
 * aborts its unfinished transfer before letting go of it.
 */
#include "engine/net/HttpRequest.h"

#include <cctype>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Paths.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Transfer.h"

namespace Engine::Net {

namespace {

// `prefix` must be given in lower case, as only `text` is folded. The cast matters because
// std::tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

// Covers line breaks, which would split a header line, as well as tabs and DEL. Bytes from 0x80 up
// pass, so UTF-8 text is accepted.
bool HasControlCharacters(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            return true;
        }
    }
    return false;
}

// The path of `url` inside the shipped content folder, or empty when it is no such path.
std::string ContentRelative(const std::string& url) {
    if (url.empty() || url[0] != '/') {
        return {};
    }
    // Both paths are resolved so that they are compared in the same form.
    const std::string root = Files::Resolved(Paths::ContentRoot());
    const std::string path = Files::Resolved(url);
    // The separator check keeps sibling folders out: with the root "/data/content",
    // "/data/content/a.json" gives "a.json", but "/data/contents/a.json" has an 's' where the '/'
    // must be. The size check comes first, so that index is in range and the relative part isn't
    // empty.
    if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/') {
        return {};
    }
    std::string relative = path.substr(root.size() + 1);
    return Files::IsSafeRelativePath(relative) ? relative : std::string();
}

// Sets the route and, for a refusal, the error text at once; the owner sees the refusal only when
// the transfer completes. The content type is checked just for http(s), the one route that sends
// it.
void Route(Detail::Transfer& t) {
    const std::string& url = t.options.url;
    if (HasControlCharacters(url)) {
        t.route = Detail::Route::Refused;
        t.error = "a URL with control characters is refused: '" + Files::Printable(url) + "'";
    } else if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
        if (HasControlCharacters(t.options.contentType)) {
            t.route = Detail::Route::Refused;
            t.error = "a content type with control characters is refused";
        } else {
            t.route = Detail::Route::Curl;
        }
    } else if (std::string relative = ContentRelative(url); !relative.empty()) {
        t.route = Detail::Route::ContentFile;
        t.contentPath = std::move(relative);
    } else {
        // libcurl would guess a scheme (and look "data" up for "data/get"); only http(s) goes out.
        t.route = Detail::Route::Refused;
        t.error = "not an http or https URL: '" + Files::Printable(url) + "'";
    }
}

// Lets accessors that return a reference work on a handle without a transfer; a local string would
// dangle.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}

} // namespace

const char* ResultName(HttpResult result) {
    switch (result) {
    case HttpResult::InProgress:
        return "InProgress";
    case HttpResult::Success:
        return "Success";
    case HttpResult::ConnectionError:
        return "ConnectionError";
    case HttpResult::ProtocolError:
        return "ProtocolError";
    case HttpResult::DataProcessingError:
        return "DataProcessingError";
    }
    return "InProgress";
}

HttpRequest::HttpRequest(std::unique_ptr<Detail::Transfer> transfer) : m_Transfer(std::move(transfer)) {}

HttpRequest::HttpRequest() = default;

// Runs before the member is destroyed, so HttpClient and libcurl drop their pointers while the
// transfer still exists.
HttpRequest::~HttpRequest() {
    Abort();
}

// Moving the handle leaves the transfer at its heap address, so a request in flight goes on
// undisturbed and `other` becomes invalid.
HttpRequest::HttpRequest(HttpRequest&& other) noexcept = default;

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The transfer being replaced may be in flight and is freed by the next line, so it has to
        // be aborted first. Without the self-assignment check, this would abort the request being
        // kept.
        Abort();
        m_Transfer = std::move(other.m_Transfer);
    }
    return *this;
}

// Route has to come before Start, which branches on the route. The transfer is allocated on its
// own because Start hands out its address, which must outlive the moves of the handle.
HttpRequest HttpRequest::Send(HttpRequestOptions options) {
    auto transfer = std::make_unique<Detail::Transfer>();
    transfer->options = std::move(options);
    Route(*transfer);
    HttpClient::Instance().Start(*transfer);
    return HttpRequest(std::move(transfer));
}

HttpRequest HttpRequest::Get(std::string url, int timeoutSeconds, size_t maxReplyBytes) {
    HttpRequestOptions options;
    options.url = std::move(url);
    options.timeoutSeconds = timeoutSeconds;
    options.maxReplyBytes = maxReplyBytes;
    return Send(std::move(options));
}

HttpRequest HttpRequest::Post(std::string url, std::string body, std::string contentType,
                              int timeoutSeconds) {
    HttpRequestOptions options;
    options.method = HttpMethod::Post;
    options.url = std::move(url);
    options.body = std::move(body);
    options.contentType = std::move(contentType);
    options.timeoutSeconds = timeoutSeconds;
    return Send(std::move(options));
}

bool HttpRequest::isDone() const {
    return m_Transfer && m_Transfer->done;
}
float HttpRequest::progress() const {
    return m_Transfer ? m_Transfer->progress : 0.0f;
}
long HttpRequest::responseCode() const {
    return m_Transfer ? m_Transfer->status : 0;
}
HttpResult HttpRequest::result() const {
    return m_Transfer ? m_Transfer->result : HttpResult::InProgress;
}
// A refused transfer has its error text from the moment it is sent; testing isDone() hides it
// until the result is set too.
const std::string& HttpRequest::error() const {
    return isDone() ? m_Transfer->error : Empty();
}
// May hold part of the body while the request is in flight, and the reference follows the string
// as it grows.
const std::string& HttpRequest::text() const {
    return m_Transfer ? m_Transfer->reply : Empty();
}
const std::string& HttpRequest::url() const {
    return m_Transfer ? m_Transfer->options.url : Empty();
}

std::string HttpRequest::TakeText() {
    // While in flight the body is still being written.
    if (!isDone()) {
        return {};
    }
    std::string text = std::move(m_Transfer->reply);
    // A moved-from string has no specified content, so it is cleared to make text() reliably
    // empty.
    m_Transfer->reply.clear();
    return text;
}

// Leaves a finished request's result alone. The transfer itself is kept, so the handle stays valid
// and reports the abort.
void HttpRequest::Abort() {
    if (m_Transfer && !m_Transfer->done) {
        HttpClient::Instance().Abort(*m_Transfer);
    }
}

} // namespace Engine::Net
