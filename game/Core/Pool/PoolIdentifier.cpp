/*
 * Gives a copy back by locking its weak link, which keeps the pool alive until Return has
 * finished.
 */
#include "Core/Pool/PoolIdentifier.h"

#include "Core/Pool/Pool.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Pool::PoolIdentifier, "Core.Pool.PoolIdentifier");

namespace Core::Pool {

void PoolIdentifier::ReturnToPool() {
    if (auto pool = m_Pool.lock()) {
        pool->Return(&gameObject());
    }
}

} // namespace Core::Pool
