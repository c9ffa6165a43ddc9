// digsite-test-server: a scripted HTTP server on 127.0.0.1 for local runs and the acceptance stories.
//
//   digsite-test-server [--port N] [--scenario FILE] [--record FILE] [--max-requests N] [--max-seconds S]
//
// Prints "listening on 127.0.0.1:PORT" once it listens (--port 0, the default, takes a free port). Each path
// of the scenario answers its replies in turn, the last repeating; other paths answer 404. --record appends
// every request as one JSON line: {"method", "path", "content_type", "body", "time"} (seconds since the
// server started). It stops by itself after --max-requests requests (default 200) or --max-seconds seconds
// (default 600), and on SIGINT or SIGTERM. Exit status 0, or 2 for a usage error.
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "LocalHttpServer.h"
#include "Scenario.h"
#include "engine/core/Files.h"

namespace {

std::atomic<bool> g_Signalled{false};

void OnSignal(int) {
    g_Signalled = true;
}

struct Options {
    int port = 0;
    std::string scenario;
    std::string record;
    long maxRequests = 200;
    double maxSeconds = 600;
};

int Usage(const std::string& why) {
    std::cerr << "digsite-test-server: " << why << "\n"
              << "usage: digsite-test-server [--port N] [--scenario FILE] [--record FILE] [--max-requests N]"
                 " [--max-seconds S]\n";
    return 2;
}

bool Number(const std::string& text, double& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool Parse(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            error = flag + " needs a value";
            return false;
        }
        const std::string value = argv[++i];
        double number = 0;
        if (flag == "--scenario") {
            options.scenario = value;
        } else if (flag == "--record") {
            options.record = value;
        } else if (flag == "--port" && Number(value, number) && number >= 0 && number <= 65535 &&
                   number == std::floor(number)) {
            options.port = static_cast<int>(number);
        } else if (flag == "--max-requests" && Number(value, number) && number >= 1 && number <= 1e9 &&
                   number == std::floor(number)) {
            options.maxRequests = static_cast<long>(number);
        } else if (flag == "--max-seconds" && Number(value, number) && number > 0 && number <= 86400) {
            options.maxSeconds = number;
        } else {
            error = "bad option " + flag + " " + value;
            return false;
        }
    }
    return true;
}

// Appends each request as a JSON line; requests come on the server's threads.
class Recorder {
public:
    explicit Recorder(const std::string& path) {
        if (!path.empty()) {
            m_File = std::make_unique<Engine::Files::Appender>(path);
        }
    }
    void Add(const Testing::RecordedRequest& request) {
        if (!m_File) {
            return;
        }
        const nlohmann::ordered_json line{{"method", request.method},
                                          {"path", request.path},
                                          {"content_type", request.contentType},
                                          {"body", request.body},
                                          {"time", request.seconds}};
        std::lock_guard lock(m_Mutex);
        (void)m_File->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                             "\n");
    }

private:
    std::mutex m_Mutex;
    std::unique_ptr<Engine::Files::Appender> m_File;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        return Usage(error);
    }
    std::map<std::string, std::vector<Testing::HttpReply>> scenario;
    if (!options.scenario.empty() && !TestServer::ReadScenario(options.scenario, scenario, error)) {
        return Usage("scenario " + Engine::Files::Printable(options.scenario) + ": " + error);
    }
    ::signal(SIGINT, OnSignal);
    ::signal(SIGTERM, OnSignal);
    ::signal(SIGPIPE, SIG_IGN);

    Recorder recorder(options.record);
    std::mutex mutex;
    std::condition_variable changed;
    long requests = 0;
    Testing::LocalHttpServer::Binding binding;
    binding.port = options.port;
    binding.onRequest = [&](const Testing::RecordedRequest& request) {
        recorder.Add(request);
        {
            std::lock_guard lock(mutex);
            ++requests;
        }
        changed.notify_all();
    };
    std::unique_ptr<Testing::LocalHttpServer> server;
    try {
        server = std::make_unique<Testing::LocalHttpServer>(Testing::LocalHttpServer::Options{}, binding);
    } catch (const std::exception& e) {
        return Usage(e.what());
    }
    for (auto& [path, replies] : scenario) {
        server->Script(path, std::move(replies));
    }
    std::cout << "listening on 127.0.0.1:" << server->port() << std::endl;

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(options.maxSeconds);
    std::unique_lock lock(mutex);
    while (!g_Signalled && requests < options.maxRequests && std::chrono::steady_clock::now() < deadline) {
        changed.wait_for(lock, std::chrono::milliseconds(100));
    }
    lock.unlock();
    if (requests >= options.maxRequests) {
        // The last request gets its reply before the server goes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    server->Stop();
    return 0;
}
