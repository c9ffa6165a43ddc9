#pragma once
// The running world: every live scene object and component, their lifecycle calls, deferred
// destruction and cloning. One per process; the application drives it frame by frame.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Engine {

namespace Reflect {
struct TypeInfo;
}

class World {
public:
    static World& Instance();

    // Lifecycle of objects that become or stop being part of the running world.
    void MakeLive(Object& root);
    void OnActiveChanged(Object& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);

    // The frame phases the application runs.
    void RunStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void RunDestroys();
    void SendFocus(bool focus);
    void SendPause(bool paused);
    void SendQuit();

    void QueueDestroy(EngineObject& target, float delay);
    void DestroyNow(EngineObject& target);
    // Tears the scene down in two phases: every OnDisable and OnDestroy, then the memory.
    void TearDown(std::vector<std::unique_ptr<Object>>& roots);

    // Every live object of the loaded scenes and the kept set, depth first in scene order.
    template <typename F> void ForEachObject(F&& f, bool includeInactive) const;
    [[nodiscard]] std::vector<Scene*> Scenes() const;

    // Everything gone: used when an application shuts down.
    void Reset();

    struct CloneMap {
        struct Entry {
            Component* original;
            Component* clone;
            const Reflect::TypeInfo* info;
        };
        std::unordered_map<EngineObject*, EngineObject*> map;
        std::vector<Entry> components;
    };
    // Where a clone goes in world space before it comes alive.
    struct Placement {
        Vector3 position;
        Quaternion rotation;
    };
    // Deep copy of `original` placed under `parent` (or at the root of `scene`, else the active scene).
    // With a placement the copy is moved there before its components wake, so they (and the physics
    // world) first meet it where it stands.
    Object* Clone(const Object& original, Object* parent, Scene* scene, const Placement* placement = nullptr);
    static std::unique_ptr<Object> CloneTree(const Object& src, CloneMap& map);
    void KeepAcrossLoads(Object& object);

    // Internal: the scenes in load order (the kept set is scene 0).
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* activeScene = nullptr;
    Scene* keptScene = nullptr;
    int nextSceneHandle = 1;

private:
    void Activate(Object& o);
    void Deactivate(Object& o);
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void CallDestroy(Object& o);
    void CallDestroy(Component& c);
    void Retire(Object& o);
    void Unregister(Component& c);
    void Compact();
    template <typename F> void ForEachEnabled(bool startedOnly, const char* hook, F&& f);
    template <typename F> static void Walk(Object& o, F& f, bool includeInactive);

    std::vector<Component*> m_Live;
    std::vector<Ref<Component>> m_PendingStart;
    struct Delayed {
        double time;
        uint32_t slot;
        uint32_t generation;
        EngineObject* target;
    };
    std::vector<Delayed> m_DestroyQueue;
    bool m_NeedsCompact = false;
    // What an activation walks: each takes its snapshot at the top and gives it back, so nested
    // activations (an OnEnable that shows another object) share the room and showing an object
    // allocates nothing once warm.
    std::vector<Ref<Component>> m_ActivatingComponents;
    std::vector<Ref<Object>> m_ActivatingChildren;
};

template <typename F> void World::Walk(Object& o, F& f, bool includeInactive) {
    if (!includeInactive && !o.activeInHierarchy()) {
        return;
    }
    f(o);
    for (size_t i = 0; i < o.children().size(); ++i) {
        Walk(*o.children()[i], f, includeInactive);
    }
}

template <typename F> void World::ForEachObject(F&& f, bool includeInactive) const {
    for (const auto& s : scenes) {
        if (!s->isLoaded()) {
            continue;
        }
        for (size_t i = 0; i < s->m_Roots.size(); ++i) {
            Walk(*s->m_Roots[i], f, includeInactive);
        }
    }
}

// Clones `original` (a live object or a template prototype) with its components and children; references
// inside the copied tree point into the copy. Placed under `parent`, or at the root of the active scene.
Object* Instantiate(const Object& original, Object* parent = nullptr, bool worldPositionStays = false);
Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                    Object* parent = nullptr);
template <typename T> T* Instantiate(const T& component, Object* parent = nullptr);
// Destruction takes effect at the end of the frame (or after `delay` seconds of game time).
void Destroy(EngineObject* target, float delay = 0);
void DestroyImmediate(EngineObject* target);
// Moves a root object (or the root of its hierarchy) into the set that survives scene loads.
void DontDestroyOnLoad(Object* object);

template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    World::Instance().ForEachObject(
        [&](Object& o) {
            for (const auto& c : o.components()) {
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    if (includeInactive || c->enabled()) {
                        out.push_back(t);
                    }
                }
            }
        },
        includeInactive);
    return out;
}
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}
// The object at "Root/Child" in any loaded scene or the kept set.
Object* FindObjectByPath(std::string_view path);

namespace Detail {
Component* MatchingComponent(const Object& originalRoot, const Component& original, Object& cloneRoot);
}

template <typename T> T* Instantiate(const T& component, Object* parent) {
    const Object& root = component.gameObject();
    Object* clone = Instantiate(root, parent);
    return clone ? dynamic_cast<T*>(Detail::MatchingComponent(root, component, *clone)) : nullptr;
}

} // namespace Engine
