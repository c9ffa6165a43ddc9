#pragma once
// A behaviour attached to a scene object. The engine calls the virtual hooks in the frame order:
// Awake and OnEnable when the component becomes part of an active, running object; Start before its
// first Update; FixedUpdate per fixed step; Update, LateUpdate per frame; OnDisable when it or its
// object is switched off; OnDestroy when destruction takes effect.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Routine.h"

namespace Engine {

class Collider;
struct Collision;

class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] Object& gameObject() const { return *m_Object; }
    [[nodiscard]] Transform& transform() const { return m_Object->transform(); }
    [[nodiscard]] std::string GetName() const override { return m_Object ? m_Object->name() : std::string(); }
    [[nodiscard]] bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;
    // "object name (Type.Key)"
    [[nodiscard]] std::string ToString() const;

    template <typename T> [[nodiscard]] T* GetComponent() const { return m_Object->GetComponent<T>(); }
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        return m_Object->GetComponentInChildren<T>(includeInactive);
    }
    template <typename T> [[nodiscard]] T* GetComponentInParent() const {
        return m_Object->GetComponentInParent<T>();
    }

    // Runs the routine at once up to its first pause; it stops with this component's object.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    [[nodiscard]] bool IsAwake() const { return m_Awoken; }
    [[nodiscard]] bool IsStarted() const { return m_Started; }

private:
    friend class Object;
    friend class World;
    Object* m_Object = nullptr;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_EnableCalled = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_DestroyQueued = false;
    bool m_Destroying = false;
    size_t m_LiveIndex = 0;
};

} // namespace Engine
