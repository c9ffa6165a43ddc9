#pragma once
// A real HTTP server for tests and local runs, on 127.0.0.1 at a free port, answering on its own threads.
// Each path gets a script of replies, used in turn, the last one repeating; a path without a script
// answers 404. Every request is recorded as it arrives (before any delay), so a test can count the
// attempts of a client, also those still waiting on a slow or hanging reply.
//
//   Testing::LocalHttpServer server;
//   server.Script("/data", {HttpReply::Status(500), HttpReply::Ok(R"({"a":1})")});
//   ... GET server.Url("/data") twice: 500, then 200 ...
//   EXPECT_EQ(server.Count("/data"), 2u);
//
// Stop() (also the destructor) releases every reply still waiting, so nothing outlives the fixture.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace Testing {

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Extra headers ("Location" for a redirect).
    std::vector<std::pair<std::string, std::string>> headers;
    // Waits this long before answering (ended early by Stop()).
    double delaySeconds = 0;
    // Never answers: waits until the server stops.
    bool hang = false;
    // Sends the status line and headers, promising the body, then its first `dropAfter` bytes, then closes
    // the connection.
    bool drop = false;
    size_t dropAfter = 0;

    static HttpReply Ok(std::string body, std::string contentType = "application/json");
    static HttpReply Status(int status, std::string body = "");
    static HttpReply Delayed(double seconds, HttpReply reply);
    static HttpReply Hang();
    static HttpReply Drop(std::string promisedBody = "0123456789");
    // `body` promised in full, cut off after its first `sent` bytes.
    static HttpReply CutShort(std::string body, size_t sent);
    static HttpReply Redirect(std::string location, int status = 302);
};

struct RecordedRequest {
    std::string method;
    std::string path;
    // The query string without "?" (empty when none).
    std::string query;
    std::string body;
    std::string contentType;
    // When it arrived: steady-clock seconds since the server started.
    double seconds = 0;
};

class LocalHttpServer {
public:
    struct Options {
        // Requests answered at once; more wait for a free thread (hanging replies each hold one).
        size_t threads = 16;
    };
    // For a server run as a program of its own.
    struct Binding {
        // 0: a free port.
        int port = 0;
        // Told of every request as it arrives, on the server's thread (before its reply is chosen).
        std::function<void(const RecordedRequest&)> onRequest;
    };
    LocalHttpServer();
    explicit LocalHttpServer(Options options);
    LocalHttpServer(Options options, Binding binding);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    [[nodiscard]] int port() const { return m_Port; }
    // "http://127.0.0.1:PORT" followed by `path`.
    [[nodiscard]] std::string Url(const std::string& path) const;

    // The replies for `path` (without the query), used in turn; the last repeats. Replaces any script.
    void Script(const std::string& path, std::vector<HttpReply> replies);
    void Serve(const std::string& path, HttpReply reply) { Script(path, {std::move(reply)}); }

    [[nodiscard]] std::vector<RecordedRequest> Requests() const;
    [[nodiscard]] std::vector<RecordedRequest> Requests(const std::string& path) const;
    [[nodiscard]] size_t Count(const std::string& path) const;
    // Waits (real time, at most `seconds`) until `path` has had `count` requests; false when not.
    bool WaitForCount(const std::string& path, size_t count, double seconds) const;

    // Releases every waiting reply and stops; the server answers nothing afterwards.
    void Stop();

private:
    struct PathScript {
        std::vector<HttpReply> replies;
        size_t next = 0;
    };
    HttpReply Take(const std::string& path);
    void Answer(const HttpReply& reply, void* response);
    // Waits up to `seconds` (for ever when negative) or until Stop(); false when stopped.
    bool Sleep(double seconds);

    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    mutable std::mutex m_Mutex;
    mutable std::condition_variable m_Changed;
    bool m_Stopping = false;
    std::map<std::string, PathScript> m_Scripts;
    std::vector<RecordedRequest> m_Requests;
    std::function<void(const RecordedRequest&)> m_OnRequest;
    std::chrono::steady_clock::time_point m_Started = std::chrono::steady_clock::now();
};

} // namespace Testing
