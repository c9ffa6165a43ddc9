// Costs of the HTTP layer against a real local server.
//   bench_net --benchmark_filter=PollWith100InFlight   (goal: <= 100 us a frame, no allocation once warm)
//   bench_net --benchmark_filter=PolledVersusBlocking  (goal: ratio >= 0.8)
// The peer of the second is a blocking libcurl loop in the same run: one easy handle, curl_easy_perform
// for each of 1,000 GETs, over a kept-alive connection; "ratio" is its time over ours. Ours run frame
// after frame with one request in flight (/1: what a blocking loop does, plus a frame for the reply) or
// eight (/8: the way a game keeps several going).
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "LocalHttpServer.h"
#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"

namespace {

using Engine::Net::HttpClient;
using Engine::Net::HttpRequest;

// libcurl's own allocations are counted with ours.
std::atomic<size_t> g_CurlAllocations{0};
void* CurlMalloc(size_t n) {
    g_CurlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n);
}
void* CurlCalloc(size_t n, size_t size) {
    g_CurlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}
void* CurlRealloc(void* p, size_t n) {
    g_CurlAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, n);
}
char* CurlStrdup(const char* s) {
    g_CurlAllocations.fetch_add(1, std::memory_order_relaxed);
    return strdup(s);
}
const bool g_CurlCounted = [] {
    return curl_global_init_mem(CURL_GLOBAL_DEFAULT, CurlMalloc, std::free, CurlRealloc, CurlStrdup,
                                CurlCalloc) == CURLE_OK;
}();

Engine::ApplicationOptions RealClock() {
    Engine::ApplicationOptions options;
    options.logToStderr = false;
    options.fixedFrameTime = 0;
    return options;
}

void BM_PollWith100InFlight(benchmark::State& state) {
    Testing::LocalHttpServer server(Testing::LocalHttpServer::Options{128});
    server.Serve("/hang", Testing::HttpReply::Hang());
    {
        Engine::Application app(RealClock());
        std::vector<HttpRequest> requests;
        for (int i = 0; i < 100; ++i) {
            requests.push_back(HttpRequest::Get(server.Url("/hang"), 600));
        }
        // Warm: every transfer connected and its request sent.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (server.Count("/hang") < 100 && std::chrono::steady_clock::now() < until) {
            app.Tick();
        }
        for (int i = 0; i < 100; ++i) {
            app.Tick();
        }
        size_t allocations = 0;
        size_t curlAllocations = 0;
        {
            Testing::CountingAllocations counting(Testing::CountingAllocations::ThisThreadOnly{});
            const size_t curlBefore = g_CurlAllocations.load();
            for (auto _ : state) {
                HttpClient::Instance().Poll(0);
            }
            allocations = counting.count();
            curlAllocations = g_CurlAllocations.load() - curlBefore;
        }
        state.counters["in_flight"] = static_cast<double>(HttpClient::Instance().TransfersInFlight());
        state.counters["allocations"] = static_cast<double>(allocations);
        state.counters["curl_allocations"] = static_cast<double>(curlAllocations);
        state.counters["counts_new"] = Testing::kCountsAllocations ? 1 : 0;
    }
    server.Stop();
}
BENCHMARK(BM_PollWith100InFlight)->Unit(benchmark::kMicrosecond);

constexpr int kGets = 1000;

// kGets GETs through the poller, `window` in flight at a time, frames run back to back.
double PolledGets(Engine::Application& app, const std::string& url, size_t window) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<HttpRequest> inFlight(window);
    int sent = 0;
    int finished = 0;
    while (finished < kGets) {
        for (HttpRequest& request : inFlight) {
            if (request.valid() && request.isDone()) {
                if (request.result() != Engine::Net::HttpResult::Success) {
                    std::abort();
                }
                request = HttpRequest();
                ++finished;
            }
            if (!request.valid() && sent < kGets) {
                request = HttpRequest::Get(url, 10);
                ++sent;
            }
        }
        app.Tick();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

size_t Discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

double BlockingGets(const std::string& url) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Discard);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 10L);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kGets; ++i) {
        if (curl_easy_perform(easy) != CURLE_OK) {
            std::abort();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    curl_easy_cleanup(easy);
    return seconds;
}

// Arg: how many of our requests are in flight at a time (the blocking peer always has one).
void BM_PolledVersusBlocking(benchmark::State& state) {
    const auto window = static_cast<size_t>(state.range(0));
    Testing::LocalHttpServer server;
    server.Serve("/manifest",
                 Testing::HttpReply::Ok(R"({"status":"0","error":"","data":{"bundle_version":"7"}})"));
    const std::string url = server.Url("/manifest");
    double polled = 0;
    double blocking = 0;
    {
        Engine::Application app(RealClock());
        for (auto _ : state) {
            // Alternating the order keeps a warm-up or a load change from favouring one side.
            if (state.iterations() % 2 == 0) {
                polled += PolledGets(app, url, window);
                blocking += BlockingGets(url);
            } else {
                blocking += BlockingGets(url);
                polled += PolledGets(app, url, window);
            }
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["polled_ms"] = polled / n * 1000.0;
    state.counters["blocking_ms"] = blocking / n * 1000.0;
    state.counters["ratio"] = polled > 0 ? blocking / polled : 0;
    server.Stop();
}
BENCHMARK(BM_PolledVersusBlocking)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
BENCHMARK_MAIN();
