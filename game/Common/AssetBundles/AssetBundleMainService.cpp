/*
 * Turns requests by name into downloads by way of a two-step manifest chain. The first request
 * starts OnDownloadVersionManifest's step; its data leads to OnDownloadManifest's step, and
 * OnManifestDataLoaded then builds the loading service and drains the waiting list. Each step
 * falls from network to saved copy to shipped copy, and a failure of the last source ends the
 * chain in CancelWaiting. One in-progress flag spans both steps, so requests made meanwhile share
 * a single run. Network and shipped reads finish later through coroutines, while saved copies are
 * read within the call.
 */
#include "Common/AssetBundles/AssetBundleMainService.h"

#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "Common/AssetBundles/Loading/BundleLoadingService.h"
#include "Common/Plugins/ICoroutineRunner.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Common::AssetBundles {

namespace {
// Each name serves both the saved copy and the shipped copy of its manifest.
constexpr const char* kVersionManifest = "VersionManifest.json";
constexpr const char* kBundleManifest = "BundleManifest.json";
} // namespace

// The loaders keep the addresses of the two file writers, so the writers must stay declared before
// the loaders: they are then built first and destroyed last.
AssetBundleMainService::AssetBundleMainService(bool isTesting,
                                               Common::Plugins::ICoroutineRunner* coroutineRunner,
                                               bool checkNoConnection)
    : m_VersionManifestLoader(
          std::make_unique<VersionManifestLoader>(&m_VersionManifestDtoManifestFileWriter)),
      m_BundleManifestLoader(std::make_unique<BundleManifestLoader>(&m_BundleManifestFileWriter)),
      m_IsTesting(isTesting), m_CoroutineRunner(coroutineRunner), m_CheckNoConnection(checkNoConnection) {}

AssetBundleMainService::~AssetBundleMainService() {
    *m_Alive = false;
    // Stops the routines while the loaders and file writers they work with still exist; the
    // members are destroyed only after this body.
    Dispose();
}

template <typename... A>
std::function<void(A...)> AssetBundleMainService::Guarded(void (AssetBundleMainService::*method)(A...)) {
    // A weak pointer, because a shared one inside the callback would keep the flag alive and the
    // lock would succeed even after the service is gone. With it, a callback that outlives the
    // service does nothing instead of using a dangling pointer.
    std::weak_ptr<bool> alive = m_Alive;
    return [this, alive, method](A... args) {
        if (alive.lock()) {
            (this->*method)(std::forward<A>(args)...);
        }
    };
}

void AssetBundleMainService::AddBundleToDownload(const std::string& name, BundleCompleteCallback onComplete,
                                                 DownloadProgressCallback onProgress) {
    // Both are needed: the manifest to find the entry, the loading service to queue it.
    if (m_BundleManifestData && m_AssetBundleLoadingService) {
        AddBundleToDownloadInternal(name, std::move(onComplete), std::move(onProgress));
        return;
    }
    // The request must be in the list before the fetch starts. With saved copies of both manifests
    // and no network, the whole chain runs inside the next call and drains the list before it
    // returns.
    m_WaitingBundlesList.push_back({name, std::move(onComplete), std::move(onProgress)});
    DownloadVersionManifest();
}

void AssetBundleMainService::AddListenerToAllBundleLoadingFromServerOnlyComplete(
    const void* owner, DrainedListeners::Callback callback) {
    // Remove drops just the owner's newest entry, so the one-callback rule holds only for an owner
    // that doesn't also register through AddOnAllBundleLoadingFromServerOnlyComplete.
    m_AllBundleLoadingFromServerOnlyComplete.Remove(owner);
    m_AllBundleLoadingFromServerOnlyComplete.Add(owner, std::move(callback));
}

void AssetBundleMainService::AddOnAllBundleLoadingFromServerOnlyComplete(
    const void* owner, DrainedListeners::Callback callback) {
    // No removal first: an owner that registers twice is called twice per event and needs two
    // removals.
    m_AllBundleLoadingFromServerOnlyComplete.Add(owner, std::move(callback));
}

void AssetBundleMainService::RemoveOnAllBundleLoadingFromServerOnlyComplete(const void* owner) {
    m_AllBundleLoadingFromServerOnlyComplete.Remove(owner);
}

void AssetBundleMainService::DownloadVersionManifest() {
    // The flag stays set until the bundle manifest is loaded or the waiting requests are
    // cancelled. If two bundles are requested in a row, the first starts the chain and the second
    // merely waits in the list.
    if (m_IsAlreadyLoadingManifest) {
        return;
    }
    m_IsAlreadyLoadingManifest = true;
    if (m_CheckNoConnection && ConnectionChecker::IsConnected() && m_CoroutineRunner) {
        m_DownloadCoroutine = m_CoroutineRunner->StartCoroutine(m_VersionManifestLoader->DownloadManifest(
            m_IsTesting, Guarded(&AssetBundleMainService::OnDownloadVersionManifest)));
        return;
    }
    // An empty result takes the same path as a failed fetch, which goes on to the saved copy.
    OnDownloadVersionManifest({nullptr, false});
}

void AssetBundleMainService::OnDownloadVersionManifest(const VersionManifestResult& result) {
    if (result.Result && result.Data) {
        Engine::Debug::Log("version manifest complete");
        OnVersionManifestDataLoaded(result.Data);
        return;
    }
    Engine::Debug::LogError("[AssetBundleMainService] error in download manifest");
    // This read returns its result directly, so the chain continues in the same call; the shipped
    // copy below needs a coroutine.
    if (const auto saved = m_VersionManifestDtoManifestFileWriter.Read(kVersionManifest); saved.IsExist()) {
        Engine::Debug::Log("[AssetBundleMainService] read from save");
        OnVersionManifestDataLoaded(ConverterVersionManifest::Convert(saved.Object()));
        return;
    }
    Engine::Debug::LogError("[AssetBundleMainService] error in reading from save path");
    if (m_CoroutineRunner) {
        m_Routines.push_back(
            m_CoroutineRunner->StartCoroutine(m_VersionManifestDtoManifestFileWriter.ReadFromStreaming(
                kVersionManifest, Guarded(&AssetBundleMainService::StreamingAssetsReadOnComplete))));
    }
}

void AssetBundleMainService::StreamingAssetsReadOnComplete(std::optional<Dto::VersionManifestDto> content,
                                                           bool, const std::string&) {
    if (content) {
        auto data = ConverterVersionManifest::Convert(*content);
        Engine::Debug::Log("found version manifest in streaming");
        OnVersionManifestDataLoaded(std::move(data));
        return;
    }
    Engine::Debug::LogError(
        "[AssetBundleMainService] error in reading from streaming path, so cancel operation");
    CancelWaiting();
}

void AssetBundleMainService::OnVersionManifestDataLoaded(std::shared_ptr<VersionManifestData> data) {
    m_VersionManifestData = std::move(data);
    Engine::Debug::Log("[AssetBundleMainService] version manifest download complete! Version is: " +
                       Engine::Files::Printable(m_VersionManifestData->Version));
    // The connection is checked anew for this step, so a version manifest read from disk can still
    // be followed by a bundle manifest from the network.
    if (m_CheckNoConnection && ConnectionChecker::IsConnected() && m_CoroutineRunner) {
        m_Routines.push_back(m_CoroutineRunner->StartCoroutine(
            m_BundleManifestLoader->DownloadManifest(m_IsTesting, m_VersionManifestData->Version,
                                                     Guarded(&AssetBundleMainService::OnDownloadManifest))));
        return;
    }
    OnDownloadManifest({nullptr, false});
}

void AssetBundleMainService::OnDownloadManifest(const BundleManifestResult& result) {
    if (result.Result && result.Data) {
        Engine::Debug::Log("[AssetBundleMainService] bundle manifest complete");
        OnManifestDataLoaded(result.Data);
        return;
    }
    Engine::Debug::LogError("[AssetBundleMainService] error in download manifest");
    // Not const, unlike the saved version manifest, because its object is moved into the new data
    // instead of being converted.
    if (auto saved = m_BundleManifestFileWriter.Read(kBundleManifest); saved.IsExist()) {
        Engine::Debug::Log("[AssetBundleMainService] reading from save path");
        OnManifestDataLoaded(std::make_shared<BundleManifestData>(std::move(saved.Object())));
        return;
    }
    Engine::Debug::LogError("[AssetBundleMainService] error in reading from save path");
    if (m_CoroutineRunner) {
        m_Routines.push_back(m_CoroutineRunner->StartCoroutine(m_BundleManifestFileWriter.ReadFromStreaming(
            kBundleManifest, Guarded(&AssetBundleMainService::OnStreamingAssetsManifestReadingComplete))));
    }
}

void AssetBundleMainService::OnStreamingAssetsManifestReadingComplete(
    std::optional<Dto::BundleManifestDto> content, bool, const std::string&) {
    if (content) {
        auto data = std::make_shared<BundleManifestData>(std::move(*content));
        Engine::Debug::Log("found manifest in streaming");
        OnManifestDataLoaded(std::move(data));
        return;
    }
    Engine::Debug::LogError(
        "[AssetBundleMainService] error in reading from streaming path, so cancel operation");
    CancelWaiting();
}

void AssetBundleMainService::CancelWaiting() {
    // Cleared before any callback runs, so that a listener or requester that asks again can start
    // a new fetch.
    m_IsAlreadyLoadingManifest = false;
    m_AllBundleLoadingFromServerOnlyComplete.Invoke(AllBundleLoadingFromServerOnlyComplete(false));
    // The list is taken out before the loop, since a completion callback may request another
    // bundle and so append to the member while this runs.
    const std::vector<WaitingBundles> waiting = std::move(m_WaitingBundlesList);
    m_WaitingBundlesList.clear();
    for (const WaitingBundles& request : waiting) {
        if (request.CompleteCallback) {
            request.CompleteCallback(BundleComplete{nullptr, request.Name, false});
        }
    }
}

void AssetBundleMainService::OnManifestDataLoaded(std::shared_ptr<BundleManifestData> data) {
    m_BundleManifestData = std::move(data);
    // A repeated DownloadVersionManifest leads here with a service already in place; the old one
    // is disposed before it is replaced.
    if (m_AssetBundleLoadingService) {
        m_AssetBundleLoadingService->Dispose();
    }
    m_AssetBundleLoadingService =
        std::make_unique<BundleLoadingService>(m_BundleManifestData, m_CoroutineRunner, m_CheckNoConnection,
                                               m_AllBundleLoadingFromServerOnlyComplete);
    // The flag is cleared and the list emptied once the manifest and service are set. A request
    // made from a callback in the loop below therefore goes straight to the new service and
    // doesn't join the list being walked.
    m_IsAlreadyLoadingManifest = false;
    const std::vector<WaitingBundles> waiting = std::move(m_WaitingBundlesList);
    m_WaitingBundlesList.clear();
    for (const WaitingBundles& request : waiting) {
        AddBundleToDownloadInternal(request.Name, request.CompleteCallback, request.ProgressCallback);
    }
}

void AssetBundleMainService::AddBundleToDownloadInternal(const std::string& name,
                                                         BundleCompleteCallback onComplete,
                                                         DownloadProgressCallback onProgress) {
    for (const Dto::AssetDto& entry : m_BundleManifestData->GetAssetBundleDtos()) {
        if (entry.name != name) {
            continue;
        }
        // Stays empty when there is no version manifest or it has no entry of this name; the
        // bundle is still queued.
        std::string downloadType;
        if (m_VersionManifestData) {
            for (const VersionBundleData& version : m_VersionManifestData->VersionBundleDatas) {
                if (version.Name == entry.name) {
                    downloadType = version.DownloadType;
                    break;
                }
            }
        }
        m_AssetBundleLoadingService->AddBundleToLoad(entry, downloadType, std::move(onComplete),
                                                     std::move(onProgress));
        // The first entry of that name wins. Returning here also matters because both callbacks
        // have been moved from.
        return;
    }
    Engine::Debug::LogError("can't find asset bundle with name: " + Engine::Files::Printable(name));
    // An unknown name is answered at once, inside the caller's own call, with no bundle and a
    // false result.
    if (onComplete) {
        onComplete(BundleComplete{nullptr, name, false});
    }
}

bool AssetBundleMainService::Contains(const std::string& bundleName) const {
    return m_AssetBundleLoadingService && m_AssetBundleLoadingService->Contains(bundleName);
}

void AssetBundleMainService::UnloadBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    if (!m_BundleManifestData || !m_AssetBundleLoadingService) {
        Engine::Debug::LogError("Load bundle manifest firstly");
        return;
    }
    m_AssetBundleLoadingService->UnloadBundle(bundleName, unloadAllLoadedObjects);
}

void AssetBundleMainService::UnloadAll() {
    // Before the loading service exists there is nothing to unload, so this does nothing and,
    // unlike UnloadBundle, logs nothing.
    if (m_AssetBundleLoadingService) {
        m_AssetBundleLoadingService->UnloadAll();
    }
}

void AssetBundleMainService::Dispose() {
    if (m_CoroutineRunner) {
        if (m_DownloadCoroutine.Valid()) {
            m_CoroutineRunner->StopCoroutine(m_DownloadCoroutine);
            // The destructor calls Dispose again after an explicit call; the reset handle and the
            // cleared list keep the same routines from being stopped twice.
            m_DownloadCoroutine = {};
        }
        // Handles are added as routines start and removed only here, so StopCoroutine also
        // receives those of routines that have already finished.
        for (const Engine::Coroutine& routine : m_Routines) {
            m_CoroutineRunner->StopCoroutine(routine);
        }
    }
    m_Routines.clear();
    if (m_AssetBundleLoadingService) {
        m_AssetBundleLoadingService->Dispose();
    }
}

} // namespace Common::AssetBundles
