/*
 * Fetches a URL's text in a coroutine that polls the request once per frame and tries again after
 * a failure. Each way through to the end calls onComplete exactly once, with the text or with
 * none, and Load builds its parsing on that.
 */
#include "Common/AssetBundles/Loaders/ContentLoader.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"

namespace Common::AssetBundles {

namespace {
constexpr int kTimeout = 3;
constexpr int kAttempts = 2;
} // namespace

Engine::Routine ContentLoader::Get(std::string url, ProgressCallback onProgress, TextCallback onComplete) {
    if (url.empty()) {
        Engine::Debug::LogError("[ContentLoader]: Error url is null or empty");
        onComplete(std::nullopt);
        co_return;
    }
    // The printable form is for log lines only; the request uses the URL as given.
    const std::string shown = Engine::Files::Printable(url);
    int attempt = 1;
    int timeout = kTimeout;
    while (true) {
        Engine::Net::HttpRequest request = Engine::Net::HttpRequest::Get(url, timeout);
        while (!request.isDone()) {
            if (onProgress) {
                onProgress(request.progress());
            }
            co_await Engine::NextFrame{};
        }
        // The loop ends without reporting the finished state, so the last progress value is sent
        // here.
        if (onProgress) {
            onProgress(request.progress());
        }
        co_await Engine::NextFrame{};
        if (request.result() == Engine::Net::HttpResult::Success) {
            onComplete(request.TakeText());
            co_return;
        }
        const std::string error = Engine::Files::Printable(request.error());
        Engine::Debug::LogError("Error [" + error + "] while downloading [" + shown +
                                "] try: " + std::to_string(attempt));
        ++attempt;
        if (attempt > kAttempts) {
            Engine::Debug::LogError("Total error [" + error + "] while downloading [" + shown + "]");
            onComplete(std::nullopt);
            co_return;
        }
        // `attempt` has already been raised, so the second try gets 3 * 2 = 6 seconds.
        timeout = kTimeout * attempt;
    }
}

void ContentLoader::LogUnreadable(const std::string& url, const std::string& error) {
    Engine::Debug::LogError("[ContentLoader]: the reply from [" + Engine::Files::Printable(url) +
                            "] does not read: " + Engine::Files::Printable(error));
}

} // namespace Common::AssetBundles
