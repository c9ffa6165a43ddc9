/*
 * Runs one bundle download as a routine: it rejects unusable input, waits for the cache to be
 * ready, then starts attempts until one yields a bundle or the tries run out. Each attempt is
 * polled once a frame, with progress reported on the way. Every outcome reaches onComplete once,
 * and failures are described in the log, since the callback's text is empty.
 */
#include "Common/AssetBundles/Loading/AssetBundleLoader.h"

#include "Common/AssetBundles/Loading/AssetBundleCache.h"
#include "engine/bundles/BundleCache.h"
#include "engine/bundles/BundleDownload.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Common::AssetBundles {

Engine::Routine AssetBundleLoader::DownloadBundle(std::string fullUrl, std::string bundleName,
                                                  Engine::Bundles::Hash128 hash,
                                                  DownloadProgressCallback onProgress,
                                                  ResultCallback<AssetBundle> onComplete, bool) {
    if (fullUrl.empty()) {
        Engine::Debug::LogError("[AssetBundleLoader]: Error url is null or empty with bundleName: " +
                                Engine::Files::Printable(bundleName));
        onComplete(nullptr, false, "");
        co_return;
    }
    if (bundleName.empty()) {
        Engine::Debug::LogError("[AssetBundleLoader]: Error bundleName is null or empty");
        onComplete(nullptr, false, "");
        co_return;
    }
    // The download is stored under this shortened name, while logs and progress reports keep the
    // full bundleName.
    const std::string cacheName = AssetBundleCache::CacheName(bundleName);
    if (cacheName.empty() || !hash.isValid()) {
        // Nothing downloaded could be checked or stored.
        Engine::Debug::LogError("[AssetBundleLoader]: Error no valid cache name and hash for bundleName: " +
                                Engine::Files::Printable(bundleName));
        onComplete(nullptr, false, "");
        co_return;
    }
    // No attempt starts before the cache is ready, and this wait has no time limit of its own.
    Engine::WaitUntil cacheReady{[] { return Engine::Bundles::BundleCache::IsReady(); }};
    co_await cacheReady;

    int attempt = 1;
    int timeout = m_Timeout;
    while (true) {
        // Each pass starts a fresh download object; nothing is carried over from a failed attempt
        // but the timeout.
        auto download = Engine::Bundles::BundleDownload::Start(fullUrl, cacheName, hash, timeout);
        while (!download->isDone()) {
            if (onProgress) {
                onProgress(DownloadProgress{download->progress(), bundleName});
            }
            co_await Engine::NextFrame{};
        }
        if (onProgress) {
            // Sent when an attempt ends, failed or not, so 1 doesn't mean success, and a retry can
            // make the reported progress fall again.
            onProgress(DownloadProgress{1, bundleName});
        }
        co_await Engine::NextFrame{};
        if (const AssetBundle bundle = download->bundle()) {
            Engine::Debug::Log("Successful download for [" + bundleName + "]");
            // Older versions are cleared only once the new bundle is in hand, so a failed download
            // leaves them in the cache.
            Engine::Bundles::BundleCache::ClearOtherCachedVersions(cacheName, hash);
            onComplete(bundle, true, "");
            co_return;
        }
        const std::string error = Engine::Files::Printable(download->error());
        Engine::Debug::LogError("Error [" + error + "] while downloading [" + bundleName +
                                "] try: " + std::to_string(attempt));
        timeout = download->timeoutSeconds() * (attempt + 1);
        ++attempt;
        // The counter is raised before this test, so with m_MaxTries 3 the attempts are 1, 2 and
        // 3, and the third failure makes it 4 and ends the routine. The test follows an attempt,
        // so at least one is made.
        if (attempt > m_MaxTries) {
            Engine::Debug::LogError("Total error [" + error + "] while downloading [" + bundleName + "]");
            onComplete(nullptr, false, "");
            co_return;
        }
    }
}

} // namespace Common::AssetBundles
