/*
 * A copy goes round one path: CreateInstance clones the template, switches it off and puts it at
 * the back of the idle queue, and Get takes it from the front, even when it was made a moment
 * before. Return sends it round again. The queue and the identifier's in-pool flag have to change
 * together, because Return relies on the flag to tell an idle copy from one in use.
 */
#include "Core/Pool/Pool.h"

#include "Core/Pool/PoolIdentifier.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Core::Pool {

Pool::Pool(std::string poolId, const Engine::Object& prefab, Engine::Transform* parent,
           std::shared_ptr<const void> keepAlive)
    : m_PoolId(std::move(poolId)), m_Prefab(&prefab), m_KeepAlive(std::move(keepAlive)),
      m_Parent(parent ? &parent->gameObject() : nullptr) {}

void Pool::Fill(int count) {
    for (int i = 0; i < count; ++i) {
        // A failed copy ends the loop, so a lost template logs one error instead of `count` of
        // them.
        if (!CreateInstance()) {
            return;
        }
    }
}

Engine::Transform* Pool::Parent() const {
    Engine::Object* parent = m_Parent.Get();
    return parent ? &parent->transform() : nullptr;
}

Engine::Object* Pool::CreateInstance() {
    const Engine::Object* prefab = m_Prefab.Get();
    if (!prefab) {
        Engine::Debug::LogError("[Pool] the template of pool '" + m_PoolId + "' is gone; no copy is made");
        return nullptr;
    }
    Engine::Object* instance = Engine::Instantiate(*prefab, m_Parent.Get());
    if (!instance) {
        return nullptr;
    }
    // The suffix is the idle count, not a unique number: Fill(3) on an empty queue gives _0, _1
    // and _2, and a copy made later by Get on an empty queue is _0 again.
    instance->SetName(Engine::Format("{0}_{1}", prefab->name(), m_InactiveObjects.size()));
    instance->SetActive(false);
    auto* identifier = instance->GetComponent<PoolIdentifier>();
    if (!identifier) {
        identifier = instance->AddComponent<PoolIdentifier>();
    }
    // shared_from_this throws std::bad_weak_ptr unless a shared_ptr already owns the pool, so the
    // constructor can't make copies.
    identifier->SetPool(shared_from_this());
    identifier->SetInPool(true);
    m_InactiveObjects.emplace_back(instance);
    return instance;
}

Engine::Object* Pool::Get() {
    // Copies destroyed from outside (their holder went with a scene) are skipped.
    while (!m_InactiveObjects.empty() && !m_InactiveObjects.front()) {
        m_InactiveObjects.pop_front();
    }
    if (m_InactiveObjects.empty() && !CreateInstance()) {
        return nullptr;
    }
    Engine::Object* instance = m_InactiveObjects.front().Get();
    m_InactiveObjects.pop_front();
    if (auto* identifier = instance->GetComponent<PoolIdentifier>()) {
        identifier->SetInPool(false);
    }
    instance->SetActive(true);
    return instance;
}

void Pool::Return(Engine::Object* instance) {
    if (!instance || !instance->IsAlive()) {
        return;
    }
    auto* identifier = instance->GetComponent<PoolIdentifier>();
    if (identifier && identifier->IsInPool()) {
        // Queued twice, the copy would be handed out to two owners at once.
        Engine::Debug::LogWarning("[Pool] '" + instance->name() + "' is already idle in pool '" + m_PoolId +
                                  "'");
        return;
    }
    instance->SetActive(false);
    // The holder may have moved the copy under another object, and left there it would be
    // destroyed along with that object.
    if (Engine::Object* parent = m_Parent.Get()) {
        instance->transform().SetParent(&parent->transform());
    }
    if (identifier) {
        identifier->SetInPool(true);
    }
    m_InactiveObjects.emplace_back(instance);
}

void Pool::Clear() {
    for (const auto& idle : m_InactiveObjects) {
        if (Engine::Object* instance = idle.Get()) {
            Engine::Destroy(instance);
        }
    }
    m_InactiveObjects.clear();
}

} // namespace Core::Pool
