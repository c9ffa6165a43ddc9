#pragma once
// A pool of copies of one template. Idle copies wait, switched off, under the pool's parent in a
// first-in first-out queue; `Get` hands out the oldest and makes a new one when none is idle.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Object;
class Transform;
} // namespace Engine

namespace Core::Pool {

class Pool final : public std::enable_shared_from_this<Pool> {
public:
    // `keepAlive` holds whatever owns the template (a loaded asset), so that a pool which outlives the
    // asset loader's cache can still make copies. Call `Fill` once the pool is held by a shared_ptr.
    Pool(std::string poolId, const Engine::Object& prefab, Engine::Transform* parent,
         std::shared_ptr<const void> keepAlive = {});
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // Makes `count` idle copies.
    void Fill(int count);

    [[nodiscard]] const std::string& PoolId() const { return m_PoolId; }
    [[nodiscard]] size_t InactiveCount() const { return m_InactiveObjects.size(); }
    [[nodiscard]] Engine::Transform* Parent() const;

    // An active copy; none (and an error) only when the template is gone and no copy is idle.
    Engine::Object* Get();
    // Switches the copy off and queues it as idle; a missing copy, or one already idle, is ignored.
    void Return(Engine::Object* instance);
    // Destroys every idle copy; copies in use are left alone.
    void Clear();

private:
    Engine::Object* CreateInstance();

    std::string m_PoolId;
    Engine::Ref<const Engine::Object> m_Prefab;
    std::shared_ptr<const void> m_KeepAlive;
    Engine::Ref<Engine::Object> m_Parent;
    std::deque<Engine::Ref<Engine::Object>> m_InactiveObjects;
};

} // namespace Core::Pool
