#pragma once
// The app's object pools by id. Their root object, "PoolRoot", survives scene loads, so a pool made in
// one core scene is found again, with its idle copies, in the next.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace Engine {
class Object;
class Transform;
namespace Assets {
class TemplateAsset;
}
} // namespace Engine

namespace Core::Pool {

class Pool;

class PoolController final {
public:
    PoolController();
    ~PoolController();
    PoolController(const PoolController&) = delete;
    PoolController& operator=(const PoolController&) = delete;

    // Whether `controller` still exists: at shutdown the container can go before the scene, whose
    // components then must not reach for their pools.
    [[nodiscard]] static bool IsLive(const PoolController* controller);

    void Init();

    // Makes the pool of `prefab` with `initialCount` idle copies under `parent`, or under a new object
    // named after the id below the root. An existing id logs a warning and returns that pool.
    std::shared_ptr<Pool> CreatePool(const std::string& poolId, const Engine::Object& prefab,
                                     int initialCount, Engine::Transform* parent = nullptr);
    // The same for a loaded template, which the pool keeps alive.
    std::shared_ptr<Pool> CreatePool(const std::string& poolId,
                                     const std::shared_ptr<Engine::Assets::TemplateAsset>& prefab,
                                     int initialCount, Engine::Transform* parent = nullptr);
    // The pool of the id, or none and a warning.
    [[nodiscard]] std::shared_ptr<Pool> GetPool(const std::string& poolId) const;
    void DestroyPool(const std::string& poolId);
    void ClearAllPools();

    Engine::Transform* RootTransform();
    [[nodiscard]] bool HasPool(const std::string& poolId) const { return m_Pools.count(poolId) != 0; }

private:
    std::shared_ptr<Pool> Create(const std::string& poolId, const Engine::Object& prefab, int initialCount,
                                 Engine::Transform* parent, std::shared_ptr<const void> keepAlive);

    std::map<std::string, std::shared_ptr<Pool>> m_Pools;
    Engine::Ref<Engine::Object> m_RootTransform;
};

} // namespace Core::Pool
