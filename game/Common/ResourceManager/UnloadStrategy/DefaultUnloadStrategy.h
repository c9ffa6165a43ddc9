#pragma once
// Releases every marked entry, however recently it was marked.
#include "Common/ResourceManager/UnloadStrategy/IUnloadStrategy.h"

namespace ResourceManager::UnloadStrategy {

class DefaultUnloadStrategy final : public IUnloadStrategy {
public:
    void UnloadUnused(CacheMap& cache) override;
};

} // namespace ResourceManager::UnloadStrategy
