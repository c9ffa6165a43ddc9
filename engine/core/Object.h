#pragma once
// A scene object: a name, an active flag, a layer, a tag, a transform, components and children.
// Objects are owned by their scene (roots) or their parent (children); callers hold them by Ref.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Engine {

class Component;
class Scene;
namespace Reflect {
struct TypeInfo;
}

class Object final : public EngineObject {
public:
    explicit Object(std::string name = "GameObject");
    ~Object() override;

    // A new root object of the active scene, or a child of `parent`. Live at once.
    static Object* Create(std::string name, Object* parent = nullptr);
    // An object outside every scene (a template's prototype): it never gets lifecycle calls.
    static std::unique_ptr<Object> CreateDetached(std::string name);

    [[nodiscard]] std::string GetName() const override { return m_Name; }
    [[nodiscard]] const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    [[nodiscard]] int layer() const { return m_Layer; }
    void SetLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return m_ActiveSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    [[nodiscard]] Transform& transform() { return m_Transform; }
    [[nodiscard]] const Transform& transform() const { return m_Transform; }
    [[nodiscard]] Scene* scene() const { return m_Scene; }
    // True while the object belongs to a running scene (not a template, not being torn down).
    [[nodiscard]] bool IsLive() const { return m_Live; }

    template <typename T, typename... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must be a Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Adds a component of a registered type; null (and an error log) when the type is not a component.
    Component* AddComponent(const Reflect::TypeInfo& type);
    Component* AttachComponent(std::unique_ptr<Component> component);
    // Takes ownership of a detached object as the last child; it goes live when this object is.
    Object* AdoptChild(std::unique_ptr<Object> child);

    template <typename T> [[nodiscard]] T* GetComponent() const {
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsUsable(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_Components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && IsUsable(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy && m_Live) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (const auto& child : m_Children) {
            if (!includeInactive && !child->m_ActiveSelf) {
                continue;
            }
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T> [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T> [[nodiscard]] T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->m_Parent) {
            if (T* t = o->GetComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return m_Components; }
    [[nodiscard]] const std::vector<std::unique_ptr<Object>>& children() const { return m_Children; }
    [[nodiscard]] Object* parent() const { return m_Parent; }

    // "name (Object)"
    [[nodiscard]] std::string ToString() const { return m_Name + " (Object)"; }

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Component;
    friend class SceneManager;

    [[nodiscard]] static bool IsUsable(const Component* c);
    template <typename T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && m_Live && !m_ActiveInHierarchy) {
            return;
        }
        for (auto* t : GetComponents<T>()) {
            out.push_back(t);
        }
        for (const auto& child : m_Children) {
            child->CollectInChildren<T>(out, includeInactive);
        }
    }

    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    bool m_Live = false;
    bool m_DestroyQueued = false;
    Scene* m_Scene = nullptr;
    Object* m_Parent = nullptr;
    Transform m_Transform;
    std::vector<std::unique_ptr<Component>> m_Components;
    std::vector<std::unique_ptr<Object>> m_Children;
};

} // namespace Engine
