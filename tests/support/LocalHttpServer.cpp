/*
 * Runs an httplib::Server on its own thread, with one handler behind its GET, POST, PUT and DELETE
 * routes. For each request the handler stores a record, wakes the waiters, takes the next reply
 * from the path's script and plays it, including its delay, hang or cut-off. m_Mutex guards
 * records, scripts and the stopping flag; m_Changed signals both a new record and a stop. Stop
 * must set the flag before joining, or a hanging handler would keep its thread for ever.
 */
#include "LocalHttpServer.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Testing {

HttpReply HttpReply::Ok(std::string body, std::string contentType) {
    HttpReply reply;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

HttpReply HttpReply::Status(int status, std::string body) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = "text/plain";
    return reply;
}

HttpReply HttpReply::Delayed(double seconds, HttpReply reply) {
    reply.delaySeconds = seconds;
    return reply;
}

HttpReply HttpReply::Hang() {
    HttpReply reply;
    reply.hang = true;
    return reply;
}

HttpReply HttpReply::Drop(std::string promisedBody) {
    HttpReply reply;
    reply.drop = true;
    reply.body = std::move(promisedBody);
    return reply;
}

HttpReply HttpReply::CutShort(std::string body, size_t sent) {
    HttpReply reply = Drop(std::move(body));
    // Clamping keeps the later write inside the body: for "abcdef" a `sent` of 4 stays 4, and 10
    // becomes 6.
    reply.dropAfter = std::min(sent, reply.body.size());
    return reply;
}

HttpReply HttpReply::Redirect(std::string location, int status) {
    HttpReply reply;
    reply.status = status;
    reply.contentType = "text/plain";
    reply.headers.emplace_back("Location", std::move(location));
    return reply;
}

LocalHttpServer::LocalHttpServer() : LocalHttpServer(Options{}) {}

LocalHttpServer::LocalHttpServer(Options options) : LocalHttpServer(options, Binding{}) {}

LocalHttpServer::LocalHttpServer(Options options, Binding binding)
    : m_Server(std::make_unique<httplib::Server>()), m_OnRequest(std::move(binding.onRequest)) {
    // A pool without threads would never answer, so 0 counts as 1.
    const size_t threads = options.threads == 0 ? 1 : options.threads;
    m_Server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    // Idle kept-alive connections hold a thread this long, also while the server stops.
    m_Server->set_keep_alive_timeout(1);
    m_Server->set_keep_alive_max_count(100000);
    // Headers and body go out as two writes: without this each reply waits for the peer's delayed ACK.
    m_Server->set_tcp_nodelay(true);
    m_Server->set_payload_max_length(size_t{64} << 20);
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        RecordedRequest record{request.method, request.path, {}, request.body,
                               request.get_header_value("Content-Type"),
                               std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Started).count()};
        // The path comes without its query, which is cut from the raw target: /data?x=1 is
        // recorded as path /data and query x=1.
        if (const size_t q = request.target.find('?'); q != std::string::npos) {
            record.query = request.target.substr(q + 1);
        }
        // Copied because the record is moved away before Take needs the path.
        const std::string path = record.path;
        // Called without m_Mutex held, so the callback may use this server's methods such as
        // Script or Requests. The current request isn't counted yet, and several threads may be in
        // the callback at once.
        if (m_OnRequest) {
            m_OnRequest(record);
        }
        {
            std::lock_guard lock(m_Mutex);
            m_Requests.push_back(std::move(record));
        }
        m_Changed.notify_all();
        Answer(Take(path), &response);
    };
    m_Server->Get(".*", handler);
    m_Server->Post(".*", handler);
    m_Server->Put(".*", handler);
    m_Server->Delete(".*", handler);
    // Binding here rather than on the thread makes the port known, and a failure throwable, before
    // m_Thread starts.
    m_Port = binding.port > 0 ? (m_Server->bind_to_port("127.0.0.1", binding.port) ? binding.port : -1)
                              : m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) {
        throw std::runtime_error(binding.port > 0
                                     ? "LocalHttpServer: can't bind 127.0.0.1:" + std::to_string(binding.port)
                                     : std::string("LocalHttpServer: can't bind a port on 127.0.0.1"));
    }
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // Waits about five seconds at most. A stop() that comes before httplib is running has no
    // effect, and the join in Stop() could then wait for ever.
    for (int i = 0; i < 5000 && !m_Server->is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalHttpServer::~LocalHttpServer() {
    Stop();
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

void LocalHttpServer::Script(const std::string& path, std::vector<HttpReply> replies) {
    std::lock_guard lock(m_Mutex);
    m_Scripts[path] = PathScript{std::move(replies), 0};
}

// Returns a copy, since Script may replace the list while the reply is still being delayed.
HttpReply LocalHttpServer::Take(const std::string& path) {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Scripts.find(path);
    // An empty list also answers 404, which keeps size() - 1 below from wrapping around.
    if (it == m_Scripts.end() || it->second.replies.empty()) {
        return HttpReply::Status(404, "not found");
    }
    PathScript& script = it->second;
    // With two replies the index runs 0, 1, 1, and so on: `next` stops at 2 and is clamped to 1.
    const size_t index = std::min(script.next, script.replies.size() - 1);
    script.next = index + 1;
    return script.replies[index];
}

bool LocalHttpServer::Sleep(double seconds) {
    std::unique_lock lock(m_Mutex);
    if (seconds < 0) {
        // The predicate ignores wake-ups caused by new requests, and returns at once if the server
        // is already stopping.
        m_Changed.wait(lock, [this] { return m_Stopping; });
        return false;
    }
    return !m_Changed.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_Stopping; });
}

void LocalHttpServer::Answer(const HttpReply& reply, void* out) {
    auto& response = *static_cast<httplib::Response*>(out);
    if (reply.hang) {
        Sleep(-1);
        response.status = 503;
        return;
    }
    if (reply.delaySeconds > 0 && !Sleep(reply.delaySeconds)) {
        response.status = 503;
        return;
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) {
        response.set_header(name, value);
    }
    if (reply.drop) {
        // Past the bytes it may send the provider refuses to write: the rest of the promised body never
        // comes and the connection closes.
        response.set_content_provider(
            reply.body.size() + 1, reply.contentType,
            [body = reply.body, sent = reply.dropAfter](size_t offset, size_t, httplib::DataSink& sink) {
                // `offset` is what has gone out so far. With ten bytes and dropAfter 4, the first
                // call writes four and the second, at offset 4, returns false, which makes httplib
                // give up. The one extra byte promised keeps the reply incomplete even when the
                // whole body is sent. Captures are copies because this runs after Answer has
                // returned.
                return offset < sent && sink.write(body.data() + offset, sent - offset);
            });
        return;
    }
    response.set_content(reply.body, reply.contentType);
}

std::vector<RecordedRequest> LocalHttpServer::Requests() const {
    // The caller gets a copy, as handler threads may go on appending.
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

std::vector<RecordedRequest> LocalHttpServer::Requests(const std::string& path) const {
    std::lock_guard lock(m_Mutex);
    std::vector<RecordedRequest> result;
    for (const auto& r : m_Requests) {
        if (r.path == path) {
            result.push_back(r);
        }
    }
    return result;
}

size_t LocalHttpServer::Count(const std::string& path) const {
    return Requests(path).size();
}

bool LocalHttpServer::WaitForCount(const std::string& path, size_t count, double seconds) const {
    std::unique_lock lock(m_Mutex);
    // Counts requests from before the call too, so `count` is a total and not a number of new
    // arrivals.
    return m_Changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] {
        size_t n = 0;
        for (const auto& r : m_Requests) {
            n += r.path == path ? 1 : 0;
        }
        return n >= count;
    });
}

void LocalHttpServer::Stop() {
    {
        std::lock_guard lock(m_Mutex);
        // A repeated call, such as the destructor's after an explicit Stop(), ends here.
        if (m_Stopping && !m_Thread.joinable()) {
            return;
        }
        m_Stopping = true;
    }
    // The lock is released by now: sleeping handlers need m_Mutex to wake and finish, so holding
    // it through the join would deadlock.
    m_Changed.notify_all();
    if (m_Server) {
        m_Server->stop();
    }
    if (m_Thread.joinable()) {
        m_Thread.join();
    }
}

} // namespace Testing
