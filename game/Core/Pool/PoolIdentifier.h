#pragma once
// Marks a pooled copy with the pool it belongs to, so that whoever holds the copy can give it back.
#include <memory>

#include "engine/core/Component.h"

namespace Core::Pool {

class Pool;

class PoolIdentifier final : public Engine::Component {
public:
    void SetPool(const std::shared_ptr<Pool>& pool) { m_Pool = pool; }
    // None once the pool has been destroyed.
    [[nodiscard]] std::shared_ptr<Pool> GetPool() const { return m_Pool.lock(); }
    // Gives this object back to its pool; nothing when the pool is gone.
    void ReturnToPool();

    // Set while the copy waits in its pool, so that a second return can't queue it twice.
    [[nodiscard]] bool IsInPool() const { return m_IsInPool; }
    void SetInPool(bool inPool) { m_IsInPool = inPool; }

private:
    std::weak_ptr<Pool> m_Pool;
    bool m_IsInPool = false;
};

} // namespace Core::Pool
