#pragma once
// A growing pool of scene components: hands out inactive copies of one template and takes them back.
// It has no upper limit and never shrinks on its own. Items are held by Ref: an item destroyed behind
// the pool's back is dropped from it rather than handed out again.
//
// ActiveCount is the number of items currently free in the pool (not taken), despite its name.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "Utils/SmartPool/PoolInstantiation.h"
#include "Utils/SmartPool/PoolItemHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace SceneUtils::Utils {

template <typename T> struct SmartPullNode {
    Engine::Ref<T> value;
    bool in_pool = true;
};

template <typename T> class SmartPool {
    static_assert(std::is_base_of_v<Engine::Component, T>, "SmartPool<T>: T must be a component");

public:
    explicit SmartPool(T* templateItem, Engine::Transform* parent = nullptr)
        : m_Template(templateItem), m_Alive(std::make_shared<bool>(true)) {
        if (parent != nullptr) {
            m_DefaultParent = Engine::Ref<Engine::Object>(&parent->gameObject());
        }
    }
    // Pre-warms the pool with startSize items, each taken once and given straight back.
    SmartPool(T* templateItem, Engine::Transform* parent, int startSize) : SmartPool(templateItem, parent) {
        std::vector<T*> warm;
        for (int i = 0; i < startSize; ++i) {
            if (T* item = Pop()) {
                warm.push_back(item);
            }
        }
        for (T* item : warm) {
            ReturnItemInPull(item);
        }
    }
    ~SmartPool() { *m_Alive = false; }
    SmartPool(const SmartPool&) = delete;
    SmartPool& operator=(const SmartPool&) = delete;

    [[nodiscard]] T* Template() const { return m_Template.Get(); }
    [[nodiscard]] Engine::Transform* CurrentParent() const {
        Engine::Object* parent = m_DefaultParent.Get();
        return parent ? &parent->transform() : nullptr;
    }
    [[nodiscard]] int ActiveCount() const { return m_ActiveCount; }
    [[nodiscard]] int TotalCount() const { return static_cast<int>(m_List.size()); }
    [[nodiscard]] bool UseDefaultTransformValidation() const { return m_UseDefaultTransformValidation; }
    [[nodiscard]] const std::deque<SmartPullNode<T>>& Nodes() const { return m_List; }

    // Raised for each new item.
    Engine::Event<T*> OnItemCreated;
    // Raised when an item that is an IPoolPopListener is taken.
    Engine::Event<T*> OnItemPop;

    // The first free item in creation order, or a new one; switched on. None when no item can be made.
    T* Pop() { return Take(true, nullptr); }

    // As Pop, then moved under `parent` keeping its world placement, with local scale one.
    T* Pop(Engine::Transform* parent) {
        T* item = Pop();
        Place(item, parent);
        return item;
    }

    // As Pop without the before-pop hook; true when the item was made for this call.
    bool Pop(T*& item) {
        bool created = false;
        item = Take(false, &created);
        return created;
    }

    bool Pop(Engine::Transform* parent, T*& item) {
        const bool created = Pop(item);
        Place(item, parent);
        return created;
    }

    // `count` takes as Pop(item); `initValidation` is called with each item made by its take.
    std::vector<T*> Pop(int count, const std::function<void(T*)>& initValidation = {}) {
        std::vector<T*> out;
        for (int i = 0; i < count; ++i) {
            T* item = nullptr;
            const bool created = Pop(item);
            if (item == nullptr) {
                continue;
            }
            if (created && initValidation) {
                initValidation(item);
            }
            out.push_back(item);
        }
        return out;
    }

    // Takes back an item of this pool that is out; anything else (another pool's item, an item already
    // given back) is ignored.
    void ReturnItemInPull(T* item) {
        if (item == nullptr) {
            return;
        }
        SmartPullNode<T>* node = FindTaken(item);
        if (node == nullptr) {
            return;
        }
        if (auto* listener = dynamic_cast<IPoolReturnListener*>(item)) {
            listener->BeforeReturnInPool();
        }
        // The hook may have destroyed the item or changed the pool.
        node = FindTaken(item);
        if (node == nullptr) {
            return;
        }
        node->in_pool = true;
        SetItemActive(item, false);
        if (Engine::Transform* parent = CurrentParent()) {
            item->transform().SetParent(parent, true);
        }
        ++m_ActiveCount;
    }

    // Gives back every taken item, in creation order.
    void ReturnAllItems() {
        for (T* item : ActiveElements()) {
            ReturnItemInPull(item);
        }
    }

    // The taken items, in creation order.
    [[nodiscard]] std::vector<T*> ActiveElements() {
        Prune();
        std::vector<T*> out;
        for (const auto& node : m_List) {
            if (!node.in_pool) {
                out.push_back(node.value.Get());
            }
        }
        return out;
    }

    // Makes one free item; none (logged) when the template can't give one. The node stays valid until
    // the pool next drops a destroyed item.
    SmartPullNode<T>* ExtendPull() {
        T* item = nullptr;
        T* templ = m_Template.Get();
        if (auto* creator = dynamic_cast<IPoolCreationable*>(templ)) {
            Engine::Component* made = creator->Create();
            item = dynamic_cast<T*>(made);
            if (item == nullptr) {
                Engine::Debug::LogError("SmartPool: Create of the template made " +
                                        (made ? made->ToString() : std::string("nothing")) +
                                        ", not an item of the pool");
                return nullptr;
            }
        } else {
            item = CreateDefault();
            if (item == nullptr) {
                return nullptr;
            }
        }
        SetItemActive(item, false);
        if (auto* returner = dynamic_cast<IPoolReturner*>(item)) {
            std::weak_ptr<bool> alive = m_Alive;
            Engine::Ref<T> ref(item);
            returner->SetReturnInPool([this, alive, ref]() {
                if (alive.lock() && ref.IsNotNull()) {
                    ReturnItemInPull(ref.Get());
                }
            });
        }
        m_List.push_back(SmartPullNode<T>{Engine::Ref<T>(item), true});
        SmartPullNode<T>* node = &m_List.back();
        ++m_ActiveCount;
        OnItemCreated.Invoke(item);
        return node;
    }

    std::vector<SmartPullNode<T>*> ExtendPull(int size) {
        std::vector<SmartPullNode<T>*> out;
        for (int i = 0; i < size; ++i) {
            if (auto* node = ExtendPull()) {
                out.push_back(node);
            }
        }
        return out;
    }

    // A copy of the template at the origin, moved under the default parent keeping its world placement.
    T* CreateDefault() {
        T* templ = m_Template.Get();
        if (templ == nullptr) {
            Engine::Debug::LogError("SmartPool: the template is gone; no item can be made");
            return nullptr;
        }
        const Engine::Object& original = templ->gameObject();
        Engine::Object* copy =
            PoolInstantiate(original, Engine::Vector3(0, 0, 0), Engine::Quaternion(1, 0, 0, 0), nullptr);
        T* item =
            copy ? dynamic_cast<T*>(Engine::Detail::MatchingComponent(original, *templ, *copy)) : nullptr;
        if (item == nullptr) {
            Engine::Debug::LogError("SmartPool: copying the template failed");
            return nullptr;
        }
        if (Engine::Transform* parent = CurrentParent()) {
            copy->transform().SetParent(parent, true);
        }
        if (m_UseDefaultTransformValidation) {
            copy->transform().SetLocalPosition(Engine::Vector3(0, 0, 0));
            copy->transform().SetLocalScale(Engine::Vector3(1, 1, 1));
        }
        return item;
    }

    // Destroys the scene object of every item, taken or free, and empties the pool.
    void ClearPool() {
        for (auto& node : m_List) {
            if (T* item = node.value.Get()) {
                Engine::Destroy(&item->gameObject());
            }
        }
        m_List.clear();
        m_ActiveCount = 0;
    }

    SmartPool& ActivateDefaultTransformValidation() {
        m_UseDefaultTransformValidation = true;
        return *this;
    }

    void SetItemActive(T* item, bool active) {
        if (item == nullptr) {
            return;
        }
        if (auto* activatable = dynamic_cast<IPoolActivatable*>(item)) {
            activatable->SetActiveForPool(active);
        } else {
            item->gameObject().SetActive(active);
        }
    }

private:
    T* Take(bool beforePopHook, bool* created) {
        Prune();
        SmartPullNode<T>* node = nullptr;
        for (auto& n : m_List) {
            if (n.in_pool) {
                node = &n;
                break;
            }
        }
        if (node == nullptr) {
            node = ExtendPull();
            if (node == nullptr) {
                return nullptr;
            }
            if (created) {
                *created = true;
            }
        }
        node->in_pool = false;
        --m_ActiveCount;
        T* item = node->value.Get();
        if (beforePopHook) {
            if (auto* listener = dynamic_cast<IPoolBeforePopListener*>(item)) {
                listener->BeforePopFromPool();
            }
        }
        SetItemActive(item, true);
        if (auto* listener = dynamic_cast<IPoolPopListener*>(item)) {
            listener->OnPopFromPool();
            OnItemPop.Invoke(item);
        }
        return item;
    }

    void Place(T* item, Engine::Transform* parent) {
        if (item == nullptr) {
            return;
        }
        item->transform().SetParent(parent, true);
        item->transform().SetLocalScale(Engine::Vector3(1, 1, 1));
    }

    SmartPullNode<T>* FindTaken(T* item) {
        for (auto& node : m_List) {
            if (!node.in_pool && node.value.Raw() == item && node.value.IsNotNull()) {
                return &node;
            }
        }
        return nullptr;
    }

    // Drops items that were destroyed behind the pool's back.
    void Prune() {
        for (auto it = m_List.begin(); it != m_List.end();) {
            if (it->value.IsNull()) {
                if (it->in_pool) {
                    --m_ActiveCount;
                }
                it = m_List.erase(it);
            } else {
                ++it;
            }
        }
    }

    Engine::Ref<T> m_Template;
    Engine::Ref<Engine::Object> m_DefaultParent;
    std::deque<SmartPullNode<T>> m_List;
    int m_ActiveCount = 0;
    bool m_UseDefaultTransformValidation = false;
    std::shared_ptr<bool> m_Alive;
};

} // namespace SceneUtils::Utils
