#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/TimeUnloadStrategy.h"
#include "engine/assets/IAssetCatalogue.h"
#include "engine/core/Time.h"

namespace ResourceManager::UnloadStrategy {

namespace {
// Removes the released entries as the walk passes them (the catalogue's release leaves this cache alone),
// so that the pass, which runs every second, allocates nothing.
template <typename Pred> void Release(CacheMap& cache, Pred shouldRelease) {
    for (auto it = cache.begin(); it != cache.end();) {
        AssetHolder& holder = it->second;
        if (holder.MarkToUnload() && shouldRelease(holder)) {
            Engine::Assets::Catalogue::Current().Release(holder.Asset());
            it = cache.erase(it);
        } else {
            ++it;
        }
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
