#pragma once
// Pointers for the UI. At the start of every frame the touches (or, with no touch, the mouse's left
// button) become pointer events: the topmost raycast-target element under the pointer is hit, enter and
// exit go to the objects the pointer moves onto and off, down goes to the first object upwards with a
// down handler, and a release on the same object clicks it. Dragging begins once a pressed pointer has
// moved pixelDragThreshold pixels. Scripts press and release pointers directly through PointerDown/Up.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace Engine::UI {

class EventSystem {
public:
    static EventSystem& Current();

    [[nodiscard]] bool enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] float pixelDragThreshold() const { return m_DragThreshold; }
    void SetPixelDragThreshold(float pixels) { m_DragThreshold = pixels; }

    // The frame's input: touches first; the mouse when there is no touch.
    void Process();

    // Pointers that act at once (scripts, tests). Ids below -1 keep clear of touches and the mouse.
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position, bool cancel = false);

    // Whether the pointer (a touch's finger id, or -1 for the mouse) is over a UI element.
    [[nodiscard]] bool IsPointerOverGameObject(int pointerId = -1) const;
    // The pointer's data as of its last event, or none.
    [[nodiscard]] const PointerEventData* GetPointerData(int pointerId) const;
    // The UI elements under a screen point, topmost first.
    [[nodiscard]] std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;

    // Every press so far, counted, and what the last one hit (none for a press on no UI element): a text
    // field ends its entry on a press elsewhere.
    [[nodiscard]] uint64_t pressCount() const { return m_Presses; }
    [[nodiscard]] Object* lastPressHit() const { return m_LastPressHit.Get(); }

    // Forgets every pointer (the application shuts down).
    void Reset();

private:
    struct PointerState {
        PointerEventData data;
        bool released = false;
        bool isTouch = false;
    };
    PointerState& Fresh(int pointerId, bool isTouch);
    void Press(PointerState& state, Vector2 position);
    void Move(PointerState& state, Vector2 position);
    void Release(PointerState& state, Vector2 position, bool cancel);
    void HandleEnterExit(PointerEventData& data, Object* newEnter);

    std::map<int, PointerState> m_Pointers;
    bool m_Enabled = true;
    float m_DragThreshold = 10;
    Vector2 m_LastMouse{0, 0};
    uint64_t m_Presses = 0;
    Ref<Object> m_LastPressHit;
};

// Delivering one event to the handlers of an object.
class ExecuteEvents {
public:
    template <typename T> using Function = void (T::*)(PointerEventData&);

    // Calls `fn` on every enabled component of `target` that implements T; true when there was one.
    template <typename T> static bool Execute(Object* target, PointerEventData& data, Function<T> fn);
    // The first object from `start` upwards with an enabled T handler, or none.
    template <typename T> [[nodiscard]] static Object* GetEventHandler(Object* start);
    // Execute on GetEventHandler(start); returns the object that handled it.
    template <typename T>
    static Object* ExecuteHierarchy(Object* start, PointerEventData& data, Function<T> fn) {
        Object* handler = GetEventHandler<T>(start);
        if (handler) {
            Execute<T>(handler, data, fn);
        }
        return handler;
    }
    template <typename T> [[nodiscard]] static bool CanHandle(const Object& target) {
        for (const auto& c : target.components()) {
            if (dynamic_cast<T*>(c.get()) && c->isActiveAndEnabled()) {
                return true;
            }
        }
        return false;
    }
};

template <typename T> bool ExecuteEvents::Execute(Object* target, PointerEventData& data, Function<T> fn) {
    if (!target || !target->IsAlive()) {
        return false;
    }
    // Handlers may change the object's components: collect first, then call those still alive.
    std::vector<std::pair<Ref<Component>, T*>> handlers;
    for (const auto& c : target->components()) {
        if (auto* h = dynamic_cast<T*>(c.get()); h && c->isActiveAndEnabled()) {
            handlers.emplace_back(Ref<Component>(c.get()), h);
        }
    }
    for (auto& [owner, handler] : handlers) {
        if (owner.IsNotNull()) {
            (handler->*fn)(data);
        }
    }
    return !handlers.empty();
}

template <typename T> Object* ExecuteEvents::GetEventHandler(Object* start) {
    for (Object* o = start; o; o = o->parent()) {
        if (o->IsAlive() && CanHandle<T>(*o)) {
            return o;
        }
    }
    return nullptr;
}

} // namespace Engine::UI
