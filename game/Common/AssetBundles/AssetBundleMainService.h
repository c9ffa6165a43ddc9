#pragma once
// The asset-bundle service: requests bundles by name. The first request fetches the version manifest and
// then the bundle manifest of its version (each from the content server while the device has a network,
// else the copy saved by an earlier run, else the shipped copy); requests made meanwhile wait, and are
// handed to a BundleLoadingService once the bundle manifest is known. When no manifest can be had from
// any source, the drained event says false once and every waiting request completes with false.
#include <memory>
#include <string>
#include <vector>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/AssetBundles/Data/DrainedListeners.h"
#include "Common/AssetBundles/Data/ManifestData.h"
#include "Common/AssetBundles/Loaders/FileWriter.h"
#include "Common/AssetBundles/Loaders/ManifestLoaders.h"
#include "engine/tasks/Routine.h"

namespace Common::Plugins {
class ICoroutineRunner;
}

namespace Common::AssetBundles {

class BundleLoadingService;

class AssetBundleMainService {
public:
    AssetBundleMainService(bool isTesting, Common::Plugins::ICoroutineRunner* coroutineRunner,
                           bool checkNoConnection);
    ~AssetBundleMainService();
    AssetBundleMainService(const AssetBundleMainService&) = delete;
    AssetBundleMainService& operator=(const AssetBundleMainService&) = delete;

    void AddBundleToDownload(const std::string& name, BundleCompleteCallback onComplete,
                             DownloadProgressCallback onProgress);
    // Holds `owner`'s callback at most once (an earlier one of the same owner is removed first).
    void AddListenerToAllBundleLoadingFromServerOnlyComplete(const void* owner,
                                                             DrainedListeners::Callback callback);
    void AddOnAllBundleLoadingFromServerOnlyComplete(const void* owner, DrainedListeners::Callback callback);
    void RemoveOnAllBundleLoadingFromServerOnlyComplete(const void* owner);
    void DownloadVersionManifest();
    [[nodiscard]] bool Contains(const std::string& bundleName) const;
    // Before the bundle manifest is known: logs "Load bundle manifest firstly".
    void UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects);
    void UnloadAll();
    void Dispose();

    [[nodiscard]] const std::shared_ptr<VersionManifestData>& versionManifest() const {
        return m_VersionManifestData;
    }
    [[nodiscard]] const std::shared_ptr<BundleManifestData>& bundleManifest() const {
        return m_BundleManifestData;
    }

private:
    void OnDownloadVersionManifest(const VersionManifestResult& result);
    void StreamingAssetsReadOnComplete(std::optional<Dto::VersionManifestDto> content, bool ok,
                                       const std::string& error);
    void OnVersionManifestDataLoaded(std::shared_ptr<VersionManifestData> data);
    void OnDownloadManifest(const BundleManifestResult& result);
    void OnStreamingAssetsManifestReadingComplete(std::optional<Dto::BundleManifestDto> content, bool ok,
                                                  const std::string& error);
    void OnManifestDataLoaded(std::shared_ptr<BundleManifestData> data);
    void AddBundleToDownloadInternal(const std::string& name, BundleCompleteCallback onComplete,
                                     DownloadProgressCallback onProgress);
    // No manifest from any source: tells the listeners and answers every waiting request with false.
    void CancelWaiting();
    // A callback that calls `method` while this service lives.
    template <typename... A> std::function<void(A...)> Guarded(void (AssetBundleMainService::*method)(A...));

    FileWriter<Dto::VersionManifestDto> m_VersionManifestDtoManifestFileWriter;
    FileWriter<Dto::BundleManifestDto> m_BundleManifestFileWriter;
    std::unique_ptr<IVersionManifestLoader> m_VersionManifestLoader;
    std::unique_ptr<IBundleManifestLoader> m_BundleManifestLoader;
    std::shared_ptr<VersionManifestData> m_VersionManifestData;
    std::shared_ptr<BundleManifestData> m_BundleManifestData;
    std::vector<WaitingBundles> m_WaitingBundlesList;
    std::unique_ptr<BundleLoadingService> m_AssetBundleLoadingService;
    bool m_IsTesting = false;
    Common::Plugins::ICoroutineRunner* m_CoroutineRunner = nullptr;
    bool m_IsAlreadyLoadingManifest = false;
    Engine::Coroutine m_DownloadCoroutine;
    // The other routines the service started (the bundle-manifest fetch and the shipped reads).
    std::vector<Engine::Coroutine> m_Routines;
    bool m_CheckNoConnection = true;
    DrainedListeners m_AllBundleLoadingFromServerOnlyComplete;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Common::AssetBundles
