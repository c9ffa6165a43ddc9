#pragma once
// The loaded bundles of a loading service, by name.
#include <map>
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/CommonUtils/Result.h"

namespace Common::AssetBundles {

class AssetBundleCollection {
public:
    [[nodiscard]] Common::Utils::Result<AssetBundle> GetBundle(const std::string& name) const;
    [[nodiscard]] bool Contains(const std::string& name) const {
        return m_LoadedBundlesCollection.count(name) > 0;
    }
    [[nodiscard]] bool BundleIsLoaded(const std::string& name) const { return Contains(name); }
    // Records `bundle` under `name`: none logs "u try add null bundle"; a name already recorded keeps
    // its bundle ("Bundle already exist in collection") unless `reload`, which unloads it first.
    void AddBundle(const std::string& name, const AssetBundle& bundle, bool reload);
    // Removes and unloads the bundle; an unknown name logs "cant unload bundle, because it doesn't exist".
    void UnloadBundle(const std::string& name, bool unloadAllLoadedObjects);
    // Unloads (with its objects) and removes the bundle; false when there is none.
    bool RemoveBundle(const std::string& name);
    // Unloads every bundle with its objects and empties the collection.
    void UnloadAll();
    // UnloadAll, then the whole bundle cache is cleared.
    void ClearAll();

private:
    std::map<std::string, AssetBundle> m_LoadedBundlesCollection;
};

} // namespace Common::AssetBundles
