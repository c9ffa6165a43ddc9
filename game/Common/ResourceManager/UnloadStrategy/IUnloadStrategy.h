#pragma once
// Which marked cache entries an unload pass releases.
#include <map>

#include "Common/ResourceManager/AssetHolder.h"

namespace ResourceManager::UnloadStrategy {

using CacheMap = std::map<Runtime::StringKeyEvaluator, AssetHolder>;

class IUnloadStrategy {
public:
    virtual ~IUnloadStrategy() = default;
    virtual void UnloadUnused(CacheMap& cache) = 0;
};

} // namespace ResourceManager::UnloadStrategy
