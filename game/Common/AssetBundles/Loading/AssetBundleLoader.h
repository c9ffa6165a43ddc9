#pragma once
// Downloads a bundle into the cache, retrying a failed attempt with a longer timeout.
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "engine/bundles/Hash128.h"
#include "engine/tasks/Routine.h"

namespace Common::AssetBundles {

class IAssetBundleLoader {
public:
    virtual ~IAssetBundleLoader() = default;
    virtual Engine::Routine DownloadBundle(std::string fullUrl, std::string bundleName,
                                           Engine::Bundles::Hash128 hash, DownloadProgressCallback onProgress,
                                           ResultCallback<AssetBundle> onComplete, bool reload) = 0;
};

class AssetBundleLoader : public IAssetBundleLoader {
public:
    AssetBundleLoader(int timeout, int maxTries) : m_Timeout(timeout), m_MaxTries(maxTries) {}

    // Up to m_MaxTries attempts, the n-th with n times the first timeout. The bundle is stored under
    // the cache's name rule and its hash; on success the name's other cached versions go. An empty
    // address or name, or a hash that didn't parse, fails at once without a request.
    Engine::Routine DownloadBundle(std::string fullUrl, std::string bundleName, Engine::Bundles::Hash128 hash,
                                   DownloadProgressCallback onProgress,
                                   ResultCallback<AssetBundle> onComplete, bool reload) override;

private:
    int m_Timeout = 0;
    int m_MaxTries = 0;
};

} // namespace Common::AssetBundles
