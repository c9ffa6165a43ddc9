#pragma once
// The game's side of the engine's bundle cache. Every operation names a bundle by the same rule (the
// name without ".sd" and ".hd", then its part after the last "/", which must be a valid bundle name) and
// a version by its parsed hash, so look-ups, downloads and clean-ups always meet.
#include <functional>
#include <string>
#include <vector>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "engine/bundles/Hash128.h"
#include "engine/tasks/Routine.h"

namespace Common::AssetBundles {

class IAssetBundleCache {
public:
    virtual ~IAssetBundleCache() = default;
    [[nodiscard]] virtual bool IsExistsInCache(const std::string& name) = 0;
    [[nodiscard]] virtual Engine::Bundles::Hash128 GetHash(const std::string& name) = 0;
    [[nodiscard]] virtual std::string PathInCache(const Engine::Bundles::Hash128& hash,
                                                  const std::string& fullName) = 0;
    [[nodiscard]] virtual AssetBundle LoadBundleSync(const Engine::Bundles::Hash128& hash,
                                                     const std::string& name) = 0;
    virtual Engine::Routine LoadBundleAsync(std::string name, Engine::Bundles::Hash128 hash,
                                            std::function<void(AssetBundle, bool)> callback) = 0;
};

class AssetBundleCache : public IAssetBundleCache {
public:
    // The name a bundle is cached under; empty when `fullName` gives no valid bundle name.
    [[nodiscard]] static std::string CacheName(const std::string& fullName);

    [[nodiscard]] bool IsExistsInCache(const std::string& name) override;
    // The first cached version, or the zero hash.
    [[nodiscard]] Engine::Bundles::Hash128 GetHash(const std::string& name) override;
    // The first cache folder / name / hash / "__data"; empty for an invalid name or the zero hash.
    [[nodiscard]] std::string PathInCache(const Engine::Bundles::Hash128& hash,
                                          const std::string& fullName) override;
    // The cached version (checked against its hash), logged as the name followed by " try found in cache".
    [[nodiscard]] AssetBundle LoadBundleSync(const Engine::Bundles::Hash128& hash,
                                             const std::string& name) override;
    // Ends without calling back when there is no path.
    Engine::Routine LoadBundleAsync(std::string name, Engine::Bundles::Hash128 hash,
                                    std::function<void(AssetBundle, bool)> callback) override;

private:
    std::vector<std::string> m_CachedPaths;
};

} // namespace Common::AssetBundles
