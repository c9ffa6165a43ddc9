#pragma once
// The bundles waiting for download, first come first served; the first is the one being served.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/CommonUtils/Result.h"
#include "engine/bundles/Hash128.h"

namespace Common::AssetBundles {

struct BundleInfo {
    explicit BundleInfo(std::string key) : m_Key(std::move(key)) {}
    BundleInfo(std::string key, AssetBundle result)
        : m_Key(std::move(key)), m_Result(std::move(result)), m_IsLoaded(true) {}
    std::string m_Key;
    AssetBundle m_Result;
    bool m_IsLoaded = false;
    bool m_IsFailed = false;
};

// One queued bundle and everyone waiting for it.
class BundleLoadHolder {
public:
    BundleLoadHolder(BundleInfo info, std::string fullUrl, const Engine::Bundles::Hash128& hash,
                     BundleCompleteCallback complete, DownloadProgressCallback onProgress);
    void AddCallback(BundleCompleteCallback callback);
    // Calls every completion action, in the order they were added.
    void Complete(const BundleComplete& outcome) const;

    BundleInfo m_BundleInfo;
    std::vector<BundleCompleteCallback> m_BundleComplete;
    DownloadProgressCallback m_OnProgress;
    int m_ErrorsCount = 0;
    Engine::Bundles::Hash128 m_Hash;
    bool m_IsReload = false;
    std::string m_FullUrl;
};

class LoadingQueue {
public:
    using HolderResult = Common::Utils::Result<std::shared_ptr<BundleLoadHolder>>;

    // A key already queued (the one being served included) gets the callback added to its holder
    // (logged as an error); the new progress action is dropped. Otherwise a new holder joins the end.
    void Enqueue(BundleInfo info, std::string fullUrl, const Engine::Bundles::Hash128& hash,
                 BundleCompleteCallback completeCallback, DownloadProgressCallback onProgress);
    [[nodiscard]] HolderResult Peek() const;
    HolderResult Dequeue();
    [[nodiscard]] int GetCount() const { return static_cast<int>(m_LoadingQueue.size()); }
    [[nodiscard]] HolderResult GetBundleInfo(const std::string& name) const;

private:
    std::vector<std::shared_ptr<BundleLoadHolder>> m_LoadingQueue;
    std::map<std::string, BundleCompleteCallback> m_BundleInLoading;
};

} // namespace Common::AssetBundles
