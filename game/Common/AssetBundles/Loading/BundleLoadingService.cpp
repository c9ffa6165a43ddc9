/*
 * Answers a bundle request at once when a local source has it, and otherwise queues it for a
 * single download routine. AddBundleToLoad tries the sources in order and starts Loading when none
 * is running. Loading takes the front holder, waits for its download, and OnComplete removes it
 * from the queue, records the bundle and answers the request. The three share m_CurrentHolder and
 * m_IsLoading, which rely on there being one routine at a time.
 */
#include "Common/AssetBundles/Loading/BundleLoadingService.h"

#include "Common/AssetBundles/AssetBundleConstants.h"
#include "Common/AssetBundles/Data/ManifestData.h"
#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "Common/Plugins/ICoroutineRunner.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Common::AssetBundles {

// The runner is a plain pointer that this class doesn't own, so it must outlive the service: the
// destructor still uses it to stop the routine.
BundleLoadingService::BundleLoadingService(std::shared_ptr<BundleManifestData> bundleManifestData,
                                           Common::Plugins::ICoroutineRunner* coroutineRunner,
                                           bool checkNoConnection, DrainedListeners listeners)
    : m_BundleManifestData(std::move(bundleManifestData)),
      m_StreamingAssetsService(std::make_unique<StreamingAssetsService>()),
      m_AssetBundleCache(std::make_unique<AssetBundleCache>()),
      m_AssetBundleLoader(
          std::make_unique<AssetBundleLoader>(AssetBundleConstants::Timeout, AssetBundleConstants::MaxTries)),
      m_CoroutineRunner(coroutineRunner), m_CheckNoConnection(checkNoConnection),
      m_AllBundleLoadingFromServerOnlyComplete(std::move(listeners)) {}

BundleLoadingService::~BundleLoadingService() {
    *m_Alive = false;
    Dispose();
}

void BundleLoadingService::AddBundleToLoad(const Dto::AssetDto& assetDto, const std::string& downloadType,
                                           BundleCompleteCallback completeCallback,
                                           DownloadProgressCallback onProgress) {
    const std::string& name = assetDto.name;
    // Captures by reference, which holds because it is called only before this method returns and
    // before completeCallback is moved into the queue. It also lets a request come without a
    // callback.
    auto complete = [&](const AssetBundle& bundle, const std::string& as, bool ok) {
        if (completeCallback) {
            completeCallback(BundleComplete{bundle, as, ok});
        }
    };
    // A bundle already loaded is answered inside this call, so a caller must be ready for its
    // callback before AddBundleToLoad returns.
    if (const auto loaded = m_AssetBundleCollection.GetBundle(name); loaded.IsExist()) {
        complete(loaded.Object(), name, true);
        return;
    }
    // Checked before the name reaches the shipped folder, the cache or the queue.
    if (!Engine::Files::IsSafeRelativePath(name)) {
        Engine::Debug::LogError("[BundleLoadingService] the bundle name '" + Engine::Files::Printable(name) +
                                "' can't name a file");
        complete(nullptr, name, false);
        return;
    }
    // A hash that doesn't parse isn't refused here. The cache look-up then finds nothing, the
    // downloader fails it without a request, and OnComplete still tries the shipped copy.
    const Engine::Bundles::Hash128 hash = ParseHash(assetDto.AssetFileHash);
    const std::string url = assetDto.file;
    Engine::Debug::Log("[BundleLoadingService] start download: " + Engine::Files::Printable(url));
    // Only this download type asks the shipped folder first; if the bundle isn't there, the
    // request goes on to the cache and the queue like the others.
    if (downloadType == DownloadType::Streaming) {
        if (const AssetBundle bundle = m_StreamingAssetsService->LoadBundleSync(name)) {
            Engine::Debug::Log("BundleLoadingService" + name + " found in streaming by download type");
            m_AssetBundleCollection.AddBundle(bundle->name(), bundle, false);
            complete(bundle, name, true);
            return;
        }
    }
    if (const AssetBundle bundle = m_AssetBundleCache->LoadBundleSync(hash, name)) {
        Engine::Debug::Log("BundleLoadingService" + name + " found in cache");
        m_AssetBundleCollection.AddBundle(bundle->name(), bundle, false);
        complete(bundle, name, true);
        return;
    }
    Engine::Debug::Log("BundleLoadingService" + name + " added to loading");
    // From here the queue owns both callbacks, and the answer comes later, from OnComplete.
    m_LoadingQueue.Enqueue(BundleInfo(name, nullptr), url, hash, std::move(completeCallback),
                           std::move(onProgress));
    // A running routine picks up the new entry in its own loop. A second one would overwrite
    // m_CurrentHolder while the first still waits for its download.
    if (!m_IsLoading && m_CoroutineRunner) {
        m_DownloadCoroutine = m_CoroutineRunner->StartCoroutine(Loading());
    }
}

Engine::Routine BundleLoadingService::Loading() {
    m_IsLoading = true;
    // The count is read again on each pass, so requests added during a download are served in the
    // same run. The loop ends because OnComplete takes an entry out on success and on failure
    // alike.
    while (m_LoadingQueue.GetCount() > 0) {
        // Set before the download starts, because OnComplete gets only the bundle and reads here
        // which request it belongs to.
        m_CurrentHolder = m_LoadingQueue.Peek().Object();
        const auto holder = m_CurrentHolder;
        if (m_CheckNoConnection && ConnectionChecker::IsConnected()) {
            // The callback holds a weak reference that expires when the service's members are
            // destroyed, so a completion arriving later doesn't touch the service.
            std::weak_ptr<bool> alive = m_Alive;
            Engine::Routine download = m_AssetBundleLoader->DownloadBundle(
                holder->m_FullUrl, holder->m_BundleInfo.m_Key, holder->m_Hash, holder->m_OnProgress,
                [this, alive](AssetBundle bundle, bool ok, const std::string&) {
                    if (alive.lock()) {
                        OnComplete(bundle, ok);
                    }
                },
                false);
            co_await download;
        } else {
            // Without a download the entry still goes through OnComplete, which removes it and
            // tries the shipped copy. The frame's wait after it keeps a long queue from being
            // worked off in one frame.
            OnComplete(nullptr, false);
            co_await Engine::NextFrame{};
        }
    }
    // Reset before the listeners run: a listener that requests another bundle then starts a new
    // routine, where a flag still set would leave its entry queued with nothing serving it.
    m_IsLoading = false;
    // Reports that the queue is empty; true is passed even if some of the bundles failed.
    InvokeOnAllBundleLoadingFromServerOnlyComplete(true);
}

void BundleLoadingService::OnComplete(const AssetBundle& bundle, bool ok) {
    // The local copy keeps the holder, and the key referenced from it below, alive even if a
    // callback leads to m_CurrentHolder being replaced.
    const auto holder = m_CurrentHolder;
    if (!holder) {
        return;
    }
    if (ok && bundle) {
        // The entry leaves the queue and the bundle is recorded before the request is answered, so
        // a callback that calls back into the service finds both up to date.
        m_LoadingQueue.Dequeue();
        m_AssetBundleCollection.AddBundle(bundle->name(), bundle, false);
        holder->Complete(BundleComplete{bundle, bundle->name(), true});
        return;
    }
    // The first failure gives the holder up; its shipped copy, if any, answers instead.
    ++holder->m_ErrorsCount;
    m_LoadingQueue.Dequeue();
    const std::string& key = holder->m_BundleInfo.m_Key;
    // This covers failed downloads and a missing connection alike, and a shipped copy found here
    // is answered as a success.
    if (const AssetBundle shipped = m_StreamingAssetsService->LoadBundleSync(key)) {
        Engine::Debug::Log(key + " error in download, but I found it in streaming");
        m_AssetBundleCollection.AddBundle(shipped->name(), shipped, false);
        holder->Complete(BundleComplete{shipped, key, true});
        return;
    }
    holder->Complete(BundleComplete{nullptr, key, false});
}

// The two halves are independent: a name that isn't loaded is logged by the collection, and its
// cached version is still looked for.
void BundleLoadingService::UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    m_AssetBundleCollection.UnloadBundle(bundleName, unloadAllLoadedObjects);
    // Without a manifest there is no hash to pick a version by, so the cache is left as it is.
    if (!m_AssetBundleCache->IsExistsInCache(bundleName) || !m_BundleManifestData) {
        return;
    }
    // The hash is the manifest's, so that version is the one removed, and a version cached under
    // another hash stays.
    const Engine::Bundles::Hash128 hash = m_BundleManifestData->GetAssetBundleHash(bundleName);
    const std::string cacheName = AssetBundleCache::CacheName(bundleName);
    if (Engine::Bundles::BundleCache::ClearCachedVersion(cacheName, hash)) {
        Engine::Debug::Log("Bundle удален [" + bundleName + "]");
    }
}

void BundleLoadingService::InvokeOnAllBundleLoadingFromServerOnlyComplete(bool result) {
    if (!m_AllBundleLoadingFromServerOnlyComplete.Empty()) {
        m_AllBundleLoadingFromServerOnlyComplete.Invoke(AllBundleLoadingFromServerOnlyComplete(result));
    }
}

void BundleLoadingService::Dispose() {
    // Safe to repeat: the handle is emptied after the stop, so a second call, such as the
    // destructor's after an explicit Dispose, stops nothing twice.
    if (m_DownloadCoroutine.Valid() && m_CoroutineRunner) {
        m_CoroutineRunner->StopCoroutine(m_DownloadCoroutine);
        m_DownloadCoroutine = {};
    }
    // A stopped routine doesn't reach its own reset, and a flag left set would keep later requests
    // from starting one. The queue isn't emptied, so the next routine also serves what was left in
    // it.
    m_IsLoading = false;
}

} // namespace Common::AssetBundles
