#include <vector>

#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/TimeUnloadStrategy.h"
#include "engine/assets/IAssetCatalogue.h"
#include "engine/core/Time.h"

namespace ResourceManager::UnloadStrategy {

namespace {
// Collects the keys first and removes them after the walk.
template <typename Pred> void Release(CacheMap& cache, Pred shouldRelease) {
    std::vector<Runtime::StringKeyEvaluator> released;
    for (auto& [key, holder] : cache) {
        if (holder.MarkToUnload() && shouldRelease(holder)) {
            Engine::Assets::Catalogue::Current().Release(holder.Asset());
            released.push_back(key);
        }
    }
    for (const auto& key : released) {
        cache.erase(key);
    }
}
} // namespace

void TimeUnloadStrategy::UnloadUnused(CacheMap& cache) {
    const float now = Engine::Time::realtimeSinceStartup();
    Release(cache, [&](const AssetHolder& h) { return now - h.UsedLastTime() > m_NeedTimeElapsed; });
}

void DefaultUnloadStrategy::UnloadUnused(CacheMap& cache) {
    Release(cache, [](const AssetHolder&) { return true; });
}

} // namespace ResourceManager::UnloadStrategy
