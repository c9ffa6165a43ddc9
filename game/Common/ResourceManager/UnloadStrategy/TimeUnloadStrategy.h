#pragma once
// Releases the entries that have been marked for strictly more than `m_NeedTimeElapsed` real seconds.
#include "Common/ResourceManager/UnloadStrategy/IUnloadStrategy.h"

namespace ResourceManager::UnloadStrategy {

class TimeUnloadStrategy final : public IUnloadStrategy {
public:
    explicit TimeUnloadStrategy(float needTimeElapsed) : m_NeedTimeElapsed(needTimeElapsed) {}
    void UnloadUnused(CacheMap& cache) override;

private:
    float m_NeedTimeElapsed;
};

} // namespace ResourceManager::UnloadStrategy
