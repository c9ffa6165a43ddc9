/*
 * Keeps one shared pool per id and a persistent root object for the holders of pools that were
 * given no parent. Both CreatePool overloads end in Create, which looks the id up, picks the
 * parent, registers the pool and then fills it. The map shares ownership with callers, so removing
 * a pool here destroys its idle copies but leaves the Pool object alive while somebody still holds
 * it. A separate list of live controllers lets IsLive answer for a pointer whose controller may be
 * gone.
 */
#include "Core/Pool/PoolController.h"

#include <algorithm>
#include <vector>

#include "Core/Pool/Pool.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Pool::PoolController;

DIGSITE_TYPE(Core::Pool::PoolController, "Core.Pool.PoolController")
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Method("Init", &PoolController::Init);

namespace Core::Pool {

namespace {
std::vector<const PoolController*>& LiveControllers() {
    // A function-local static is built on first use, so a controller constructed during static
    // initialisation still finds the list ready.
    static std::vector<const PoolController*> live;
    return live;
}
} // namespace

PoolController::PoolController() {
    LiveControllers().push_back(this);
}

PoolController::~PoolController() {
    auto& live = LiveControllers();
    std::erase(live, this);
}

// Only compares addresses and never dereferences `controller`, so a dangling pointer may be passed
// in.
bool PoolController::IsLive(const PoolController* controller) {
    const auto& live = LiveControllers();
    return controller && std::find(live.begin(), live.end(), controller) != live.end();
}

// Makes the root up front; RootTransform would otherwise make it when first needed.
void PoolController::Init() {
    RootTransform();
}

Engine::Transform* PoolController::RootTransform() {
    // The root is made again should anything have destroyed it, so pools never land in a scene that unloads.
    if (!m_RootTransform) {
        Engine::Object* root = Engine::Object::Create("PoolRoot");
        Engine::DontDestroyOnLoad(root);
        m_RootTransform = root;
    }
    return &m_RootTransform->transform();
}

std::shared_ptr<Pool> PoolController::CreatePool(const std::string& poolId, const Engine::Object& prefab,
                                                 int initialCount, Engine::Transform* parent) {
    // No owner is passed on, so the caller has to keep the template alive for as long as the pool
    // may need new copies.
    return Create(poolId, prefab, initialCount, parent, nullptr);
}

std::shared_ptr<Pool> PoolController::CreatePool(const std::string& poolId,
                                                 const std::shared_ptr<Engine::Assets::TemplateAsset>& prefab,
                                                 int initialCount, Engine::Transform* parent) {
    if (!prefab) {
        Engine::Debug::LogError("[PoolController] no template for pool '" + poolId + "'");
        return nullptr;
    }
    // The asset is passed twice: its root as the template, and the shared pointer as the owner
    // that keeps that root alive.
    return Create(poolId, prefab->root(), initialCount, parent, prefab);
}

std::shared_ptr<Pool> PoolController::Create(const std::string& poolId, const Engine::Object& prefab,
                                             int initialCount, Engine::Transform* parent,
                                             std::shared_ptr<const void> keepAlive) {
    // For a known id the other arguments are ignored: asking for "a" with 5 copies and later for
    // "a" with 10 returns the first pool, with its own template and no copies added.
    if (auto it = m_Pools.find(poolId); it != m_Pools.end()) {
        Engine::Debug::LogWarning("Pool with ID '" + poolId + "' already exists. Returning existing pool.");
        return it->second;
    }
    if (!parent) {
        parent = &Engine::Object::Create(poolId, &RootTransform()->gameObject())->transform();
    }
    // The pool must be owned by a shared_ptr before Fill runs, because each new copy takes a weak
    // link to it.
    auto pool = std::make_shared<Pool>(poolId, prefab, parent, std::move(keepAlive));
    m_Pools.emplace(poolId, pool);
    pool->Fill(initialCount);
    return pool;
}

std::shared_ptr<Pool> PoolController::GetPool(const std::string& poolId) const {
    if (auto it = m_Pools.find(poolId); it != m_Pools.end()) {
        return it->second;
    }
    Engine::Debug::LogWarning("Pool with ID '" + poolId + "' not found.");
    return nullptr;
}

// An unknown id is silently ignored. The holder is looked up by name among the root's children, so
// a parent supplied by the caller elsewhere stays in place.
void PoolController::DestroyPool(const std::string& poolId) {
    auto it = m_Pools.find(poolId);
    if (it == m_Pools.end()) {
        return;
    }
    it->second->Clear();
    m_Pools.erase(it);
    if (Engine::Object* root = m_RootTransform.Get()) {
        for (const auto& child : root->children()) {
            if (child->name() == poolId) {
                Engine::Destroy(child.get());
                break;
            }
        }
    }
}

// The root itself is kept, and pools created afterwards go under it again.
void PoolController::ClearAllPools() {
    for (auto& [id, pool] : m_Pools) {
        pool->Clear();
    }
    m_Pools.clear();
    if (Engine::Object* root = m_RootTransform.Get()) {
        for (const auto& child : root->children()) {
            Engine::Destroy(child.get());
        }
    }
}

} // namespace Core::Pool
