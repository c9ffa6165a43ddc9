#pragma once
// Serves bundle requests once the bundle manifest is known: from the bundles already loaded, the shipped
// folder ("streaming" bundles), the cache, or a download queue served one bundle at a time, which falls
// back to the shipped copy when a download fails and raises the drained event when it empties.
#include <memory>
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/AssetBundles/Data/DrainedListeners.h"
#include "Common/AssetBundles/Loading/AssetBundleCache.h"
#include "Common/AssetBundles/Loading/AssetBundleCollection.h"
#include "Common/AssetBundles/Loading/AssetBundleLoader.h"
#include "Common/AssetBundles/Loading/LoadingQueue.h"
#include "Common/AssetBundles/Loading/StreamingAssetsService.h"

namespace Common::Plugins {
class ICoroutineRunner;
}

namespace Common::AssetBundles {

class BundleManifestData;
namespace Dto {
struct AssetDto;
}

class BundleLoadingService {
public:
    BundleLoadingService(std::shared_ptr<BundleManifestData> bundleManifestData,
                         Common::Plugins::ICoroutineRunner* coroutineRunner, bool checkNoConnection,
                         DrainedListeners listeners);
    ~BundleLoadingService();
    BundleLoadingService(const BundleLoadingService&) = delete;
    BundleLoadingService& operator=(const BundleLoadingService&) = delete;

    void AddBundleToLoad(const Dto::AssetDto& assetDto, const std::string& downloadType,
                         BundleCompleteCallback completeCallback, DownloadProgressCallback onProgress);
    // The collection's unload; a cached version of the name is removed too, so the next request
    // downloads it again.
    void UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects);
    [[nodiscard]] bool Contains(const std::string& bundleName) const {
        return m_AssetBundleCollection.Contains(bundleName);
    }
    void UnloadAll() { m_AssetBundleCollection.UnloadAll(); }
    void InvokeOnAllBundleLoadingFromServerOnlyComplete(bool result);
    // Stops the download routine.
    void Dispose();

private:
    Engine::Routine Loading();
    void OnComplete(const AssetBundle& bundle, bool ok);

    std::shared_ptr<BundleManifestData> m_BundleManifestData;
    AssetBundleCollection m_AssetBundleCollection;
    std::unique_ptr<IStreamingAssetsService> m_StreamingAssetsService;
    std::unique_ptr<IAssetBundleCache> m_AssetBundleCache;
    std::unique_ptr<IAssetBundleLoader> m_AssetBundleLoader;
    LoadingQueue m_LoadingQueue;
    std::shared_ptr<BundleLoadHolder> m_CurrentHolder;
    Common::Plugins::ICoroutineRunner* m_CoroutineRunner = nullptr;
    Engine::Coroutine m_DownloadCoroutine;
    bool m_CheckNoConnection = true;
    bool m_IsLoading = false;
    DrainedListeners m_AllBundleLoadingFromServerOnlyComplete;
    // Cleared when the service goes: completions of a download still in flight then do nothing.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Common::AssetBundles
