#pragma once
// A pool of scene components with an exchangeable growth rule. Free items are kept as a stack (the
// last one given back is the next one handed out), and an item is never handed out twice without being
// given back in between.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "Utils/SmartPool/PoolInstantiation.h"
#include "Utils/VelkaPoolSystem/EnsureCapacityStrategy.h"
#include "Utils/VelkaPoolSystem/VelkaPoolHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Utils::VelkaPoolSystem {

template <typename T> class VelkaPool {
    static_assert(std::is_base_of_v<Engine::Component, T>, "VelkaPool<T>: T must be a component");

public:
    // Makes totalSize switched-off items under `parent` at once. The strategy defaults to adding one.
    VelkaPool(T* prefab, Engine::Transform* parent, int totalSize,
              std::unique_ptr<IEnsureCapacityStrategy> strategy = nullptr)
        : m_Prefab(prefab),
          m_EnsureCapacityStrategy(strategy ? std::move(strategy)
                                            : std::make_unique<AddOneEnsureCapacityCount>()),
          m_Alive(std::make_shared<bool>(true)) {
        if (parent != nullptr) {
            m_Parent = Engine::Ref<Engine::Object>(&parent->gameObject());
        }
        EnsureCapacity(totalSize);
    }
    ~VelkaPool() { *m_Alive = false; }
    VelkaPool(const VelkaPool&) = delete;
    VelkaPool& operator=(const VelkaPool&) = delete;

    [[nodiscard]] Engine::Transform* Parent() const {
        Engine::Object* parent = m_Parent.Get();
        return parent ? &parent->transform() : nullptr;
    }
    [[nodiscard]] int TotalSize() const { return m_TotalSize; }
    // The items handed out and not given back.
    [[nodiscard]] int OutPoolCount() const { return m_TotalSize - static_cast<int>(m_Free.size()); }
    // Index of the next free item in the free stack, -1 when none is left.
    [[nodiscard]] int InPoolLeftCount() const { return m_InPoolLeftCount; }
    [[nodiscard]] const std::vector<Engine::Ref<T>>& Nodes() const { return m_Nodes; }

    // Grows the pool to `size` items (never shrinks it).
    void EnsureCapacity(int size) {
        T* prefab = m_Prefab.Get();
        while (m_TotalSize < size) {
            if (prefab == nullptr) {
                Engine::Debug::LogError("VelkaPool: the template is gone; no item can be made");
                break;
            }
            const Engine::Object& original = prefab->gameObject();
            Engine::Object* copy = SceneUtils::Utils::PoolInstantiate(
                original, Engine::Vector3(0, 0, 0), Engine::Quaternion(1, 0, 0, 0), m_Parent.Get());
            T* item = copy ? dynamic_cast<T*>(Engine::Detail::MatchingComponent(original, *prefab, *copy))
                           : nullptr;
            if (item == nullptr) {
                Engine::Debug::LogError("VelkaPool: copying the template failed");
                break;
            }
            copy->SetActive(false);
            m_Nodes.push_back(Engine::Ref<T>(item));
            m_Free.push_back(Engine::Ref<T>(item));
            ++m_TotalSize;
        }
        m_InPoolLeftCount = static_cast<int>(m_Free.size()) - 1;
    }

    // A free item, switched on; the pool grows by its strategy when none is left. None when no item
    // can be made.
    T* Pop() {
        DropDestroyed();
        if (m_Free.empty()) {
            EnsureCapacity(m_EnsureCapacityStrategy->GetNewCount(m_TotalSize));
            if (m_Free.empty()) {
                return nullptr;
            }
        }
        T* item = m_Free.back().Get();
        m_Free.pop_back();
        m_InPoolLeftCount = static_cast<int>(m_Free.size()) - 1;
        auto* listener = dynamic_cast<IVelkaPoolPopListener*>(item);
        if (listener != nullptr) {
            listener->BeforePop();
        }
        item->gameObject().SetActive(true);
        if (auto* returner = dynamic_cast<IVelkaPoolReturner*>(item)) {
            std::weak_ptr<bool> alive = m_Alive;
            Engine::Ref<T> ref(item);
            returner->SetReturnInPool([this, alive, ref]() {
                T* self = ref.Get();
                if (!alive.lock() || self == nullptr) {
                    return;
                }
                auto* r = dynamic_cast<IVelkaPoolReturner*>(self);
                r->BeforeReturn();
                ReturnInPool(self);
                r->AfterReturn();
            });
        }
        if (listener != nullptr) {
            listener->OnPopFromPool();
        }
        return item;
    }

    // Makes the item free again and switches it off; an item that is already free, or not of this
    // pool, is ignored.
    void ReturnInPool(T* item) {
        if (item == nullptr || !IsOut(item)) {
            return;
        }
        m_Free.push_back(Engine::Ref<T>(item));
        m_InPoolLeftCount = static_cast<int>(m_Free.size()) - 1;
        item->gameObject().SetActive(false);
    }

private:
    [[nodiscard]] bool IsOut(T* item) const {
        const bool ours = std::any_of(m_Nodes.begin(), m_Nodes.end(), [item](const Engine::Ref<T>& n) {
            return n.Raw() == item && n.IsNotNull();
        });
        const bool free = std::any_of(m_Free.begin(), m_Free.end(), [item](const Engine::Ref<T>& n) {
            return n.Raw() == item && n.IsNotNull();
        });
        return ours && !free;
    }
    // Items destroyed behind the pool's back are forgotten.
    void DropDestroyed() {
        const auto before = m_Nodes.size();
        std::erase_if(m_Nodes, [](const Engine::Ref<T>& n) { return n.IsNull(); });
        std::erase_if(m_Free, [](const Engine::Ref<T>& n) { return n.IsNull(); });
        m_TotalSize -= static_cast<int>(before - m_Nodes.size());
        m_InPoolLeftCount = static_cast<int>(m_Free.size()) - 1;
    }

    Engine::Ref<T> m_Prefab;
    Engine::Ref<Engine::Object> m_Parent;
    std::vector<Engine::Ref<T>> m_Nodes;
    std::vector<Engine::Ref<T>> m_Free;
    std::unique_ptr<IEnsureCapacityStrategy> m_EnsureCapacityStrategy;
    int m_InPoolLeftCount = -1;
    int m_TotalSize = 0;
    std::shared_ptr<bool> m_Alive;
};

} // namespace Utils::VelkaPoolSystem
