/*
 * Builds and tears down the object tree: unique_ptr lists own components and children, while raw
 * pointers lead back to parent and scene. Create and AdoptChild both fill in an object's links and
 * active state and put it in its owner's list before World::MakeLive sees it. Components attached
 * to a live object are reported to World at once.
 */
#include "engine/core/Object.h"

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Registry.h"

namespace Engine {

Object::Object(std::string name) : m_Name(std::move(name)), m_Transform(*this) {}

Object::~Object() {
    // Children first, then components, so that nothing refers to a freed parent.
    m_Children.clear();
    m_Components.clear();
}

Object* Object::Create(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(std::move(name));
    // The raw pointer stays valid after `owned` is moved, since only ownership changes hands and
    // the object stays put on the heap.
    Object* o = owned.get();
    World& world = World::Instance();
    if (parent) {
        o->m_Parent = parent;
        o->m_Scene = parent->m_Scene;
        o->m_ActiveInHierarchy = parent->m_ActiveInHierarchy;
        parent->m_Children.push_back(std::move(owned));
        if (parent->m_Live) {
            world.MakeLive(*o);
        }
        return o;
    }
    Scene* scene = world.activeScene;
    // With no active scene, one is made on the spot and marked loaded, so the new root passes the
    // isLoaded() check below and goes live.
    if (!scene) {
        world.scenes.push_back(std::make_unique<Scene>("Untitled", world.nextSceneHandle++));
        scene = world.scenes.back().get();
        scene->m_Loaded = true;
        world.activeScene = scene;
    }
    o->m_Scene = scene;
    scene->m_Roots.push_back(std::move(owned));
    if (scene->isLoaded()) {
        world.MakeLive(*o);
    }
    return o;
}

std::unique_ptr<Object> Object::CreateDetached(std::string name) { return std::make_unique<Object>(std::move(name)); }

void Object::SetLayer(int layer) {
    // Layers run from 0 to 31; any other value is ignored, so SetLayer(32) keeps the old layer.
    if (layer >= 0 && layer < 32) {
        m_Layer = layer;
    }
}

void Object::SetActive(bool active) {
    if (m_ActiveSelf == active) {
        return;
    }
    m_ActiveSelf = active;
    // The flag is stored first, so World already sees the new state.
    World::Instance().OnActiveChanged(*this);
}

bool Object::IsUsable(const Component* c) { return c && c->IsAlive() && !c->m_Destroying; }

Component* Object::AddComponent(const Reflect::TypeInfo& type) {
    if (!type.isComponent || !type.create || !type.toComponent) {
        Debug::LogError("AddComponent: " + type.key + " is not a component that can be created");
        return nullptr;
    }
    Component* c = type.toComponent(type.create());
    return AttachComponent(std::unique_ptr<Component>(c));
}

Component* Object::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointer must be set before OnComponentAdded, which gets only the component.
    c->m_Object = this;
    m_Components.push_back(std::move(component));
    if (m_Live) {
        World::Instance().OnComponentAdded(*c);
    }
    return c;
}

Object* Object::AdoptChild(std::unique_ptr<Object> child) {
    Object* c = child.get();
    c->m_Parent = this;
    c->m_Transform.MarkChanged();
    // A std::function because the lambda calls itself to pass the scene down the whole subtree.
    std::function<void(Object&)> setScene = [&](Object& x) {
        x.m_Scene = m_Scene;
        for (auto& k : x.m_Children) {
            setScene(*k);
        }
    };
    setScene(*c);
    // An active child under an inactive parent gets false here, yet keeps its own m_ActiveSelf.
    c->m_ActiveInHierarchy = c->m_ActiveSelf && m_ActiveInHierarchy;
    m_Children.push_back(std::move(child));
    if (m_Live) {
        World::Instance().MakeLive(*c);
    }
    return c;
}

} // namespace Engine
