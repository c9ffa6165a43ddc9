/*
 * Drives components and scene objects from waking through the frame hooks to destruction, and
 * builds deep copies of object trees. A tree that becomes live gets its flags first, then its
 * components wake and enable from parent to child; enabling queues Start, and the update passes
 * skip a component until Start has been called. Those passes share one flat list whose slots are
 * emptied on removal and squeezed out later. Requested destruction waits in a queue for its phase,
 * and hooks run before handles are retired and memory is freed. Copies are filled and linked
 * before they wake.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"
#include "engine/tasks/Scheduler.h"

namespace Engine {

namespace {
// Lifecycle hooks never take the frame down: an exception is logged and the frame goes on.
template <typename F> void Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e, c.ToString() + "." + hook);
    } catch (...) {
        Debug::LogException(c.ToString() + "." + hook + ": unknown exception");
    }
}

void Place(Object& o, const World::Placement* placement) {
    if (placement) {
        o.transform().SetPosition(placement->position);
        o.transform().SetRotation(placement->rotation);
    }
}

// Visits the parent before its children, which callers rely on when a child's value is derived
// from its parent's. The size is read again on each turn, so a list that changes during the walk
// is not overrun.
template <typename F> void ForSubtree(Object& o, F& f) {
    f(o);
    for (size_t i = 0; i < o.children().size(); ++i) {
        ForSubtree(*o.children()[i], f);
    }
}
} // namespace

World& World::Instance() {
    static World world;
    return world;
}

std::vector<Scene*> World::Scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes) {
        out.push_back(s.get());
    }
    return out;
}

// Flags the whole subtree before the first hook runs, so an Awake that looks at its descendants
// finds them live with their active state settled. An inactive root is only flagged; its
// components wake when it is switched on.
void World::MakeLive(Object& root) {
    auto mark = [](Object& o) {
        o.m_Live = true;
        o.m_ActiveInHierarchy = o.m_ActiveSelf && (!o.m_Parent || o.m_Parent->m_ActiveInHierarchy);
    };
    ForSubtree(root, mark);
    if (root.m_ActiveInHierarchy) {
        Activate(root);
    }
}

void World::AwakeAndEnable(Component& c) {
    Ref<Component> alive(&c);
    if (!c.m_Awoken) {
        // Set before the hook, so a nested call caused by Awake itself can't run Awake twice.
        // Registering first also gives a component destroyed from its own Awake a slot to empty.
        c.m_Awoken = true;
        c.m_LiveIndex = m_Live.size();
        m_Live.push_back(&c);
        Guarded(c, "Awake", [&] { c.Awake(); });
        // Awake may have destroyed this component, so nothing of `c` may be touched until the
        // handle has been checked.
        if (!alive) {
            return;
        }
    }
    // m_EnableCalled pairs the hooks: OnEnable runs only while it is false, OnDisable only while
    // it is true. The active flag is read after Awake because that hook may have switched the
    // object off.
    if (c.m_Enabled && !c.m_EnableCalled && c.m_Object->m_ActiveInHierarchy && !c.m_Destroying) {
        c.m_EnableCalled = true;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
        // Start is queued once even if the component is switched off and on again before the Start
        // phase; m_StartQueued blocks the second entry.
        if (alive && !c.m_Started && !c.m_StartQueued) {
            c.m_StartQueued = true;
            m_PendingStart.push_back(alive);
        }
    }
}

void World::Activate(Object& o) {
    if (!o.m_ActiveInHierarchy || !o.m_Live) {
        return;
    }
    Ref<Object> alive(&o);
    // Components added by a hook are handled by AttachComponent itself, so walk a snapshot. Hooks may
    // activate other objects, which stack their snapshots above this one: entries are read by index.
    auto& comps = m_ActivatingComponents;
    // The shared vector works as a stack. If this call holds entries 0 to 2, a nested activation
    // begins at 3 and shrinks the vector back to 3 when done, leaving these entries in place.
    const size_t firstComponent = comps.size();
    for (auto& c : o.m_Components) {
        comps.emplace_back(c.get());
    }
    const size_t endComponent = comps.size();
    for (size_t i = firstComponent; i < endComponent; ++i) {
        // An earlier hook may have destroyed this component or deactivated the object, so both are
        // checked again for each entry.
        if (Component* c = comps[i].Get(); c && o.m_ActiveInHierarchy) {
            AwakeAndEnable(*c);
        }
    }
    // The room is given back before the early return below; otherwise an object destroyed by its
    // own hooks would leave stale entries on the stack.
    comps.resize(firstComponent);
    if (!alive) {
        return;
    }
    auto& children = m_ActivatingChildren;
    const size_t firstChild = children.size();
    for (auto& c : o.m_Children) {
        children.emplace_back(c.get());
    }
    const size_t endChild = children.size();
    for (size_t i = firstChild; i < endChild; ++i) {
        if (Object* c = children[i].Get(); c && c->m_ActiveInHierarchy) {
            Activate(*c);
        }
    }
    children.resize(firstChild);
}

void World::Disable(Component& c) {
    if (c.m_EnableCalled) {
        // Cleared before the hook, so an OnDisable that leads back here doesn't run a second time.
        c.m_EnableCalled = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void World::Deactivate(Object& o) {
    for (size_t i = 0; i < o.m_Components.size(); ++i) {
        Component& c = *o.m_Components[i];
        Disable(c);
        // Routines belong to the object's active life: switching the object off ends them.
        Scheduler::Instance().StopAll(&c);
    }
    for (size_t i = 0; i < o.m_Children.size(); ++i) {
        Object& child = *o.m_Children[i];
        // A child switched off by its own flag was already inactive and has had its OnDisable, so
        // its subtree is skipped.
        if (child.m_ActiveSelf) {
            Deactivate(child);
        }
    }
}

void World::OnActiveChanged(Object& o) {
    const bool parentActive = !o.m_Parent || o.m_Parent->m_ActiveInHierarchy;
    const bool now = o.m_ActiveSelf && parentActive;
    // Only a change of the effective state matters. Switching an object on under an inactive
    // parent gives now = false, equal to the stored flag, and no hook runs.
    if (now == o.m_ActiveInHierarchy) {
        return;
    }
    // The flags of the whole subtree are brought up to date before any hook, parent first, because
    // each child reads its parent's new flag.
    std::function<void(Object&)> set = [&](Object& x) {
        x.m_ActiveInHierarchy = x.m_ActiveSelf && (!x.m_Parent || x.m_Parent->m_ActiveInHierarchy);
        for (auto& c : x.m_Children) {
            set(*c);
        }
    };
    set(o);
    // Trees outside the running world, such as a copy still being built, keep correct flags but
    // get no hooks.
    if (!o.m_Live) {
        return;
    }
    if (now) {
        Activate(o);
    } else {
        Deactivate(o);
    }
}

void World::OnComponentAdded(Component& c) {
    if (c.m_Object->m_Live && c.m_Object->m_ActiveInHierarchy) {
        AwakeAndEnable(c);
    }
}

void World::OnComponentEnabledChanged(Component& c) {
    // A component that has not had Awake waits for its object's activation, which reads m_Enabled
    // then. Under an inactive object OnDisable has already run, so there is nothing to call.
    if (!c.m_Awoken || !c.m_Object->m_ActiveInHierarchy) {
        return;
    }
    if (c.m_Enabled) {
        AwakeAndEnable(c);
    } else {
        Disable(c);
    }
}

void World::RunStarts() {
    if (m_PendingStart.empty()) {
        return;
    }
    // The list is taken out first, so components enabled by a Start are queued for the next call
    // and don't disturb this loop.
    auto pending = std::move(m_PendingStart);
    m_PendingStart.clear();
    for (auto& r : pending) {
        Component* c = r.Get();
        if (!c) {
            continue;
        }
        // Cleared even when Start is not called below: a component disabled in the meantime is
        // dropped from the list, and its next OnEnable can queue it again.
        c->m_StartQueued = false;
        if (c->m_Started || c->m_Destroying) {
            continue;
        }
        if (c->m_Enabled && c->m_EnableCalled && c->m_Object->m_ActiveInHierarchy) {
            c->m_Started = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
    }
}

// Calls `f` on every started, enabled component of an active object (`startedOnly`), or on every enabled
// one. Components added meanwhile wait for the next pass; destroyed ones are skipped.
template <typename F> void World::ForEachEnabled(bool startedOnly, const char* hook, F&& f) {
    const size_t n = m_Live.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_Live[i];
        if (c && c->m_EnableCalled && (!startedOnly || c->m_Started)) {
            Guarded(*c, hook, [&] { f(*c); });
        }
    }
}

void World::RunUpdate() {
    ForEachEnabled(true, "Update", [](Component& c) { c.Update(); });
}

void World::RunFixedUpdate() {
    ForEachEnabled(true, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void World::RunLateUpdate() {
    ForEachEnabled(true, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

// Focus, pause and quit also reach components that are enabled but still wait for their Start,
// unlike the update passes.
void World::SendFocus(bool focus) {
    ForEachEnabled(false, "OnApplicationFocus", [focus](Component& c) { c.OnApplicationFocus(focus); });
}

void World::SendPause(bool paused) {
    ForEachEnabled(false, "OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendQuit() {
    ForEachEnabled(false, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

// Stores a deadline in game time: at 10 s a delay of 2.5 falls due at 12.5, and a negative delay
// counts as 0. Slot and generation are kept beside the pointer so that liveness can be tested
// without reading memory that may be freed by then.
void World::QueueDestroy(EngineObject& target, float delay) {
    m_DestroyQueue.push_back(
        Delayed{Time::timeAsDouble() + std::max(0.0f, delay), target.Slot(), target.Generation(), &target});
}

void World::RunDestroys() {
    if (!m_DestroyQueue.empty()) {
        const double now = Time::timeAsDouble();
        std::vector<Delayed> due;
        std::vector<Delayed> later;
        for (auto& d : m_DestroyQueue) {
            (d.time <= now ? due : later).push_back(d);
        }
        // The queue is replaced before anything is destroyed, so requests made by an OnDestroy
        // hook are kept for the next call, even with no delay.
        m_DestroyQueue = std::move(later);
        for (auto& d : due) {
            // Drops a target that was queued twice or has already gone with its parent; the raw
            // pointer is used only after this check.
            if (ObjectTable::IsAlive(d.slot, d.generation)) {
                DestroyNow(*d.target);
            }
        }
    }
    // Squeezing here rather than in Unregister keeps indices steady when a hook destroys something
    // in the middle of an update pass.
    if (m_NeedsCompact) {
        Compact();
    }
}

void World::CallDestroy(Component& c) {
    // Set first, so destroying the component again from its own OnDestroy returns early, and it
    // can't be enabled any more. A component that never had Awake gets no OnDestroy.
    c.m_Destroying = true;
    Scheduler::Instance().StopAll(&c);
    if (c.m_Awoken) {
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
}

void World::CallDestroy(Object& o) {
    for (size_t i = 0; i < o.m_Components.size(); ++i) {
        CallDestroy(*o.m_Components[i]);
    }
    for (size_t i = 0; i < o.m_Children.size(); ++i) {
        CallDestroy(*o.m_Children[i]);
    }
}

void World::Unregister(Component& c) {
    // Checks that the slot really holds this component before emptying it. The other components
    // keep their indices until Compact renumbers them.
    if (c.m_Awoken && c.m_LiveIndex < m_Live.size() && m_Live[c.m_LiveIndex] == &c) {
        m_Live[c.m_LiveIndex] = nullptr;
        m_NeedsCompact = true;
    }
}

void World::Retire(Object& o) {
    for (auto& c : o.m_Components) {
        Unregister(*c);
        c->RetireHandle();
    }
    for (auto& child : o.m_Children) {
        Retire(*child);
    }
    o.m_Live = false;
    o.RetireHandle();
}

void World::DestroyNow(EngineObject& target) {
    if (auto* c = dynamic_cast<Component*>(&target)) {
        if (c->m_Destroying) {
            return;
        }
        Object& owner = *c->m_Object;
        if (owner.m_Live) {
            Disable(*c);
        }
        CallDestroy(*c);
        Unregister(*c);
        c->RetireHandle();
        auto& list = owner.m_Components;
        // Looked up only after the hooks, which may have added or removed components and so
        // invalidated an earlier iterator.
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
        if (it != list.end()) {
            // Taken out of the list before the entry is erased, so the destructor runs when the
            // list is already consistent.
            std::unique_ptr<Component> doomed = std::move(*it);
            list.erase(it);
        }
        return;
    }
    auto* o = dynamic_cast<Object*>(&target);
    if (!o || o->m_DestroyQueued) {
        return;
    }
    // Guards against re-entry: a hook in this tree that destroys the same object again returns at
    // the check above.
    o->m_DestroyQueued = true;
    if (o->m_Live && o->m_ActiveInHierarchy) {
        Deactivate(*o);
    }
    CallDestroy(*o);
    Retire(*o);
    // Declared out here so the object outlives the list update and is freed, with its whole
    // subtree, on return.
    std::unique_ptr<Object> doomed;
    if (o->m_Parent) {
        auto& list = o->m_Parent->m_Children;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == o; });
        if (it != list.end()) {
            doomed = std::move(*it);
            list.erase(it);
        }
    } else if (o->m_Scene) {
        auto& list = o->m_Scene->m_Roots;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == o; });
        if (it != list.end()) {
            doomed = std::move(*it);
            list.erase(it);
        }
    }
}

// Each phase finishes for all roots before the next begins, so an OnDestroy in the first root can
// still reach objects under the last one.
void World::TearDown(std::vector<std::unique_ptr<Object>>& roots) {
    for (auto& r : roots) {
        if (r->m_Live && r->m_ActiveInHierarchy) {
            Deactivate(*r);
        }
    }
    for (auto& r : roots) {
        CallDestroy(*r);
    }
    for (auto& r : roots) {
        Retire(*r);
    }
    roots.clear();
    Compact();
}

// Closes the gaps in place and keeps the order: [A, null, B] becomes [A, B] and B's index drops
// from 2 to 1. The write position can't pass the read position.
void World::Compact() {
    size_t w = 0;
    for (size_t i = 0; i < m_Live.size(); ++i) {
        if (Component* c = m_Live[i]) {
            c->m_LiveIndex = w;
            m_Live[w++] = c;
        }
    }
    m_Live.resize(w);
    m_NeedsCompact = false;
}

void World::Reset() {
    // Goes backwards, so the kept set, inserted at the front, is torn down last. The queues are
    // cleared afterwards because OnDestroy hooks may still add to them.
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        TearDown((*it)->m_Roots);
        (*it)->m_Loaded = false;
    }
    scenes.clear();
    activeScene = nullptr;
    keptScene = nullptr;
    m_Live.clear();
    m_PendingStart.clear();
    m_DestroyQueue.clear();
    Scheduler::Instance().Clear();
}

// ---- cloning and the free functions ----

std::unique_ptr<Object> World::CloneTree(const Object& src, CloneMap& map) {
    auto dst = Object::CreateDetached(src.name());
    dst->m_Tag = src.m_Tag;
    dst->m_Layer = src.m_Layer;
    dst->m_ActiveSelf = src.m_ActiveSelf;
    // Provisional, as the copy has no parent yet; MakeLive works it out again when the copy joins
    // a live tree.
    dst->m_ActiveInHierarchy = src.m_ActiveSelf;
    dst->m_Transform.SetLocalPosition(src.m_Transform.localPosition());
    dst->m_Transform.SetLocalRotation(src.m_Transform.localRotation());
    dst->m_Transform.SetLocalScale(src.m_Transform.localScale());
    map.map[const_cast<Object*>(&src)] = dst.get();
    for (const auto& c : src.m_Components) {
        const Reflect::TypeInfo* info = Reflect::Registry::Instance().Find(typeid(*c));
        if (!info || !info->create || !info->toComponent) {
            Debug::LogError("Instantiate: component type is not registered and can't be cloned: " +
                            std::string(typeid(*c).name()) + " on " + src.m_Transform.GetPath());
            continue;
        }
        Component* copy = info->toComponent(info->create());
        copy->m_Enabled = c->m_Enabled;
        dst->AttachComponent(std::unique_ptr<Component>(copy));
        map.map[c.get()] = copy;
        map.components.push_back({c.get(), copy, info});
    }
    for (const auto& child : src.m_Children) {
        dst->AdoptChild(CloneTree(*child, map));
    }
    return dst;
}

Object* World::Clone(const Object& original, Object* parent, Scene* scene, const Placement* placement) {
    CloneMap map;
    auto root = CloneTree(original, map);
    Reflect::CopyContext ctx;
    // A reference to something inside the copied tree is redirected to its copy; one that points
    // outside, or is null, isn't in the map and stays as it is.
    ctx.remap = [&map](EngineObject* o) -> EngineObject* {
        auto it = map.map.find(o);
        return it == map.map.end() ? o : it->second;
    };
    // A separate pass after the tree is built, since a field may refer to an object that is copied
    // later. It also precedes MakeLive, so Awake sees the copied values.
    for (auto& entry : map.components) {
        void* dst = entry.info->fromEngineObject(entry.clone);
        const void* src = entry.info->fromEngineObject(entry.original);
        for (const Reflect::FieldInfo* f : entry.info->AllFields()) {
            f->copy(dst, src, ctx);
        }
    }
    Object* raw = root.get();
    if (parent) {
        raw->m_Parent = parent;
        auto setScene = [&](Object& x) { x.m_Scene = parent->m_Scene; };
        ForSubtree(*raw, setScene);
        parent->m_Children.push_back(std::move(root));
        // World placement needs the parent link, so it comes after linking, yet before any hook
        // can read the position.
        Place(*raw, placement);
        if (parent->m_Live) {
            MakeLive(*raw);
        }
        return raw;
    }
    if (!scene) {
        scene = activeScene;
    }
    // With no scene to fall back on, an empty loaded one is created and made active, so the copy
    // has an owner.
    if (!scene) {
        scenes.push_back(std::make_unique<Scene>("Untitled", nextSceneHandle++));
        scene = scenes.back().get();
        scene->m_Loaded = true;
        activeScene = scene;
    }
    auto setScene = [&](Object& x) { x.m_Scene = scene; };
    ForSubtree(*raw, setScene);
    scene->m_Roots.push_back(std::move(root));
    Place(*raw, placement);
    if (scene->isLoaded()) {
        MakeLive(*raw);
    }
    return raw;
}

// Moves the whole hierarchy, since only roots are owned by a scene. Ownership and m_Scene change;
// no lifecycle hook is called. A tree without a scene, or one already kept, is left alone.
void World::KeepAcrossLoads(Object& object) {
    Object* root = &object;
    while (root->m_Parent) {
        root = root->m_Parent;
    }
    if (!keptScene) {
        scenes.insert(scenes.begin(), std::make_unique<Scene>("DontDestroyOnLoad", nextSceneHandle++));
        keptScene = scenes.front().get();
        keptScene->m_Loaded = true;
    }
    Scene* from = root->m_Scene;
    if (!from || from == keptScene) {
        return;
    }
    auto& list = from->m_Roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == root; });
    if (it == list.end()) {
        return;
    }
    // `from` is not the kept scene here, so this push can't invalidate `it`. The erase then
    // removes the emptied entry.
    keptScene->m_Roots.push_back(std::move(*it));
    list.erase(it);
    auto setScene = [&](Object& x) { x.m_Scene = keptScene; };
    ForSubtree(*root, setScene);
}

Object* Instantiate(const Object& original, Object* parent, bool worldPositionStays) {
    if (parent && worldPositionStays) {
        // Keeps the original's world position and rotation under the new parent. The scale is
        // still copied as a local value, so a scaled parent changes the apparent size.
        const World::Placement stays{original.transform().position(), original.transform().rotation()};
        return World::Instance().Clone(original, parent, nullptr, &stays);
    }
    return World::Instance().Clone(original, parent, nullptr);
}

Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation, Object* parent) {
    const World::Placement placement{position, rotation};
    return World::Instance().Clone(original, parent, nullptr, &placement);
}

void Destroy(EngineObject* target, float delay) {
    if (target && target->IsAlive()) {
        World::Instance().QueueDestroy(*target, delay);
    }
}

void DestroyImmediate(EngineObject* target) {
    if (target && target->IsAlive()) {
        World::Instance().DestroyNow(*target);
    }
}

void DontDestroyOnLoad(Object* object) {
    if (object && object->IsAlive()) {
        World::Instance().KeepAcrossLoads(*object);
    }
}

// Scenes are searched in list order, the kept set first, and the first match wins.
Object* FindObjectByPath(std::string_view path) {
    for (const auto& s : World::Instance().scenes) {
        if (s->isLoaded()) {
            if (Object* o = s->Find(path)) {
                return o;
            }
        }
    }
    return nullptr;
}

namespace Detail {
// Climbs from the component's object to the original root, noting child indices, then replays them
// in reverse on the copy: noted 2, 0 means child 0 of the root, then its child 2. Returns null if
// the object isn't under that root.
Component* MatchingComponent(const Object& originalRoot, const Component& original, Object& cloneRoot) {
    std::vector<size_t> indices;
    const Object* o = &original.gameObject();
    while (o && o != &originalRoot) {
        const Object* p = o->parent();
        if (!p) {
            return nullptr;
        }
        for (size_t i = 0; i < p->children().size(); ++i) {
            if (p->children()[i].get() == o) {
                indices.push_back(i);
            }
        }
        o = p;
    }
    Object* c = &cloneRoot;
    for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
        if (*it >= c->children().size()) {
            return nullptr;
        }
        c = c->children()[*it].get();
    }
    const auto& srcList = original.gameObject().components();
    for (size_t i = 0; i < srcList.size(); ++i) {
        if (srcList[i].get() == &original) {
            // Unregistered components are skipped when cloning, so match by type among the clone's.
            size_t sameTypeBefore = 0;
            for (size_t j = 0; j < i; ++j) {
                sameTypeBefore += typeid(*srcList[j]) == typeid(original) ? 1 : 0;
            }
            for (const auto& cc : c->components()) {
                if (typeid(*cc) == typeid(original)) {
                    if (sameTypeBefore == 0) {
                        return cc.get();
                    }
                    --sameTypeBefore;
                }
            }
        }
    }
    return nullptr;
}
} // namespace Detail

} // namespace Engine
