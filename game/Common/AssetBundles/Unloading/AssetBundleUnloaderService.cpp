/*
 * Keeps a list of strategies for each bundle name and unloads loaded bundles when one of their
 * strategies agrees. Nothing runs on its own: a caller has to invoke
 * UnloadBundlesByUsingStrategies for each pass. The main service is held by a plain pointer that
 * is not owned, so it must outlive this object; with a null one, both unloading methods do
 * nothing.
 */
#include "Common/AssetBundles/Unloading/AssetBundleUnloaderService.h"

#include <algorithm>

#include "Common/AssetBundles/AssetBundleMainService.h"

namespace Common::AssetBundles {

void AssetBundleUnloaderService::AddUnloadStrategy(const std::string& bundleName,
                                                   std::shared_ptr<IUnloadOperation> strategy) {
    // The first strategy for a name creates its list. Duplicates are kept, and a null strategy is
    // stored but skipped during a pass.
    m_UnloadStrategies[bundleName].push_back(std::move(strategy));
}

void AssetBundleUnloaderService::RemoveUnloadStrategy(const std::string& bundleName,
                                                      const std::shared_ptr<IUnloadOperation>& strategy) {
    if (const auto it = m_UnloadStrategies.find(bundleName); it != m_UnloadStrategies.end()) {
        // Matches by pointer and removes one entry, so a strategy added twice needs two removals.
        // A list left empty stays in the table and never triggers an unload.
        if (const auto at = std::find(it->second.begin(), it->second.end(), strategy);
            at != it->second.end()) {
            it->second.erase(at);
        }
    }
}

std::vector<std::string> AssetBundleUnloaderService::UnloadBundlesByUsingStrategies() {
    std::vector<std::string> unloaded;
    if (!m_AssetBundleService) {
        return unloaded;
    }
    // A Check() must not add or remove strategies here, since changing the list being walked would
    // invalidate the loop.
    for (const auto& [name, strategies] : m_UnloadStrategies) {
        if (!m_AssetBundleService->Contains(name)) {
            continue;
        }
        for (const auto& strategy : strategies) {
            if (strategy && strategy->Check()) {
                m_AssetBundleService->UnloadBundle(name, true);
                unloaded.push_back(name);
                // One true answer is enough: with answers false, true, true the third strategy is
                // not asked, and the name is unloaded and listed once.
                break;
            }
        }
    }
    return unloaded;
}

void AssetBundleUnloaderService::Clear(const std::string& bundleName, bool unloadAllLoadedObjects) {
    if (m_AssetBundleService) {
        m_AssetBundleService->UnloadBundle(bundleName, unloadAllLoadedObjects);
    }
}

} // namespace Common::AssetBundles
