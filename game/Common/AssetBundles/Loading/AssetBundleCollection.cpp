/*
 * Keeps loaded bundles in a map and unloads them as they leave it. AddBundle refuses null, so the
 * other methods can call into a stored bundle without testing it.
 */
#include "Common/AssetBundles/Loading/AssetBundleCollection.h"

#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Log.h"

namespace Common::AssetBundles {

Common::Utils::Result<AssetBundle> AssetBundleCollection::GetBundle(const std::string& name) const {
    const auto it = m_LoadedBundlesCollection.find(name);
    // An unknown name gives a default Result, so callers test IsExist before they take the object.
    return it == m_LoadedBundlesCollection.end() ? Common::Utils::Result<AssetBundle>()
                                                 : Common::Utils::Result<AssetBundle>::Success(it->second);
}

void AssetBundleCollection::AddBundle(const std::string& name, const AssetBundle& bundle, bool reload) {
    if (!bundle) {
        Engine::Debug::LogError("u try add null bundle");
        return;
    }
    if (const auto it = m_LoadedBundlesCollection.find(name); it != m_LoadedBundlesCollection.end()) {
        // Without reload the bundle passed in is neither stored nor unloaded, and the recorded one
        // stays in use.
        if (!reload) {
            Engine::Debug::Log("Bundle already exist in collection");
            return;
        }
        it->second->Unload(true);
        Engine::Debug::Log("add to collection: " + name);
        // Assigns through the iterator because emplace would leave an existing key's value
        // unchanged.
        it->second = bundle;
        return;
    }
    Engine::Debug::Log("add to collection: " + name);
    m_LoadedBundlesCollection.emplace(name, bundle);
}

void AssetBundleCollection::UnloadBundle(const std::string& name, bool unloadAllLoadedObjects) {
    const auto it = m_LoadedBundlesCollection.find(name);
    if (it == m_LoadedBundlesCollection.end()) {
        Engine::Debug::LogError("cant unload bundle, because it doesn't exist");
        return;
    }
    // The copy is needed because erase invalidates the iterator. The name is already gone from the
    // map when Unload runs.
    const AssetBundle bundle = it->second;
    m_LoadedBundlesCollection.erase(it);
    bundle->Unload(unloadAllLoadedObjects);
}

bool AssetBundleCollection::RemoveBundle(const std::string& name) {
    const auto it = m_LoadedBundlesCollection.find(name);
    if (it == m_LoadedBundlesCollection.end()) {
        // An unknown name is a normal answer here, with no error logged as in UnloadBundle.
        return false;
    }
    it->second->Unload(true);
    m_LoadedBundlesCollection.erase(it);
    return true;
}

void AssetBundleCollection::UnloadAll() {
    for (auto& [name, bundle] : m_LoadedBundlesCollection) {
        bundle->Unload(true);
    }
    // Emptied after the loop, since erasing entries inside it would invalidate the iteration.
    m_LoadedBundlesCollection.clear();
}

void AssetBundleCollection::ClearAll() {
    // Loaded bundles go first, so the collection holds none when the cache is cleared.
    UnloadAll();
    Engine::Bundles::BundleCache::ClearCache();
}

} // namespace Common::AssetBundles
