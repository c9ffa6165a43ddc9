/*
 * Turns touches, the mouse and scripted calls into handler calls on UI objects. Process, at each
 * frame start, and the scripted entry points fetch a pointer's state through Fresh and hand it to
 * Press, Move or Release. Those raycast, update the pointer's event data and deliver events
 * through ExecuteEvents, while HandleEnterExit keeps the hovered list in step. The state in
 * m_Pointers carries press and drag targets between calls, so a release acts on what the press
 * stored.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

namespace {
// Runs during static initialization, so the hooks need no setup call. The system itself is built
// on the first Current().
const bool g_Joined = [] {
    Application::Phase(FramePhase::FrameStart).Connect([] { EventSystem::Current().Process(); });
    Application::shutdown().Connect([] { EventSystem::Current().Reset(); });
    return true;
}();

Object* Live(const Ref<Object>& ref) {
    return ref.Get();
}

bool IsAncestorOrSelf(const Object* ancestor, const Object* o) {
    for (; o; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}
} // namespace

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

void EventSystem::SetEnabled(bool enabled) {
    if (!enabled && m_Enabled) {
        // Pointers that were over something leave it.
        for (auto& [id, state] : m_Pointers) {
            HandleEnterExit(state.data, nullptr);
        }
        m_Pointers.clear();
    }
    m_Enabled = enabled;
}

void EventSystem::Reset() {
    m_Pointers.clear();
    m_Enabled = true;
    m_DragThreshold = 10;
    m_LastMouse = {0, 0};
}

// Finds or creates the pointer. An id that comes back before Process has removed its released
// state starts from empty data. The reference survives a handler adding other pointers, as
// std::map doesn't move its entries.
EventSystem::PointerState& EventSystem::Fresh(int pointerId, bool isTouch) {
    PointerState& s = m_Pointers[pointerId];
    if (s.released) {
        s = PointerState{};
    }
    s.data.pointerId = pointerId;
    s.isTouch = isTouch;
    return s;
}

void EventSystem::Process() {
    if (!m_Enabled) {
        return;
    }
    // Released pointers are dropped here and not at release, so their last data can be read until
    // the next frame start.
    std::erase_if(m_Pointers, [](const auto& entry) { return entry.second.released; });
    const auto& touches = Input::touches();
    for (const Touch& t : touches) {
        PointerState& s = Fresh(t.fingerId, true);
        switch (t.phase) {
        case TouchPhase::Began:
            Press(s, t.position);
            break;
        case TouchPhase::Moved:
            Move(s, t.position);
            break;
        case TouchPhase::Stationary:
            break;
        case TouchPhase::Ended:
            Release(s, t.position, false);
            break;
        case TouchPhase::Canceled:
            Release(s, t.position, true);
            break;
        }
    }
    if (!touches.empty()) {
        return;
    }
    // The mouse counts once it has moved or pressed: a headless run has none.
    const Vector3 mouse3 = Input::mousePosition();
    const Vector2 mouse(mouse3.x, mouse3.y);
    const bool moved = mouse != m_LastMouse;
    m_LastMouse = mouse;
    // Press updates the hover itself, so a move in the same frame needs no Move. Down and up in
    // one frame run both branches and can still click.
    if (Input::GetMouseButtonDown(0)) {
        Press(Fresh(-1, false), mouse);
    } else if (moved) {
        Move(Fresh(-1, false), mouse);
    }
    if (Input::GetMouseButtonUp(0)) {
        PointerState& s = Fresh(-1, false);
        Release(s, mouse, false);
        // The mouse stays where it is: it keeps its hover and its data.
        s.released = false;
    }
}

void EventSystem::PointerDown(int pointerId, Vector2 position) {
    if (m_Enabled) {
        Press(Fresh(pointerId, true), position);
    }
}

void EventSystem::PointerMove(int pointerId, Vector2 position) {
    if (m_Enabled) {
        Move(Fresh(pointerId, true), position);
    }
}

void EventSystem::PointerUp(int pointerId, Vector2 position, bool cancel) {
    if (m_Enabled) {
        Release(Fresh(pointerId, true), position, cancel);
    }
}

void EventSystem::Press(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.position = position;
    d.delta = {0, 0};
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.dragging = false;
    d.useDragThreshold = true;
    d.used = false;
    const RaycastResult hit = UISystem::Raycast(position);
    d.pointerCurrentRaycast = hit;
    d.pointerPressRaycast = hit;
    Object* go = hit.gameObject.Get();
    ++m_Presses;
    m_LastPressHit = go;
    HandleEnterExit(d, go);
    Object* pressed =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(go, d, &IPointerDownHandler::OnPointerDown);
    // With no down handler, the click handler counts as pressed, since Release clicks only when
    // the pressed object is also the click handler under the pointer.
    if (!pressed) {
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    }
    const float now = Time::unscaledTime();
    // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2, 1: each gap is measured from
    // the press before, and 0.4 is too long.
    if (pressed && Live(d.lastPress) == pressed && now - d.clickTime < 0.3f) {
        ++d.clickCount;
    } else {
        d.clickCount = 1;
    }
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = go;
    d.lastPress = pressed;
    Object* drag = ExecuteEvents::GetEventHandler<IDragHandler>(go);
    d.pointerDrag = drag;
    if (drag) {
        // Runs before any movement, so the handler can clear useDragThreshold, which every press
        // sets again, and let the next Move start the drag.
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Move(PointerState& state, Vector2 position) {
    PointerEventData& d = state.data;
    d.delta = position - d.position;
    d.position = position;
    const RaycastResult hit = UISystem::Raycast(position);
    d.pointerCurrentRaycast = hit;
    HandleEnterExit(d, hit.gameObject.Get());
    Object* drag = Live(d.pointerDrag);
    if (!drag) {
        return;
    }
    if (!d.dragging) {
        const float moved = glm::length(d.pressPosition - d.position);
        // A press at (100, 100) moved to (106, 108) has gone exactly 10 pixels, enough at the
        // default threshold. The distance is taken from the press position, so small moves in one
        // direction add up.
        if (!d.useDragThreshold || moved >= m_DragThreshold) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
            d.dragging = true;
            Object* pressed = Live(d.pointerPress);
            // A drag taken by another object, such as a list around a button, ends the press: the
            // button gets its up now and no click later. When one object is both, the press stays
            // and can still click.
            if (pressed && pressed != drag) {
                ExecuteEvents::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
                d.eligibleForClick = false;
                d.pointerPress = nullptr;
                d.rawPointerPress = nullptr;
            }
        }
    }
    if (d.dragging && (drag = Live(d.pointerDrag))) {
        ExecuteEvents::Execute<IDragHandler>(drag, d, &IDragHandler::OnDrag);
    }
}

void EventSystem::Release(PointerState& state, Vector2 position, bool cancel) {
    PointerEventData& d = state.data;
    // Brings hover and drag to the final position first. This last step can itself start a drag
    // and so clear the press.
    if (position != d.position) {
        Move(state, position);
    }
    const RaycastResult hit = UISystem::Raycast(position);
    d.pointerCurrentRaycast = hit;
    Object* go = hit.gameObject.Get();
    Object* pressed = Live(d.pointerPress);
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, d, &IPointerUpHandler::OnPointerUp);
    Object* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go);
    pressed = Live(d.pointerPress);
    // A cancel skips click and drop, but the up above and the end of a drag below are still sent.
    // Click goes before drop: a dragged object released over itself while still pressed is
    // clicked, and no drop is sent.
    if (!cancel && pressed && pressed == clickHandler && d.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, d, &IPointerClickHandler::OnPointerClick);
    } else if (!cancel && d.dragging && Live(d.pointerDrag)) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(go, d, &IDropHandler::OnDrop);
    }
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    if (Object* drag = Live(d.pointerDrag); drag && d.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
    }
    d.dragging = false;
    d.pointerDrag = nullptr;
    if (state.isTouch) {
        // A finger that lifts is over nothing any more.
        HandleEnterExit(d, nullptr);
    }
    state.released = true;
}

void EventSystem::HandleEnterExit(PointerEventData& data, Object* newEnter) {
    if (!newEnter) {
        // The list is taken out first, so exit handlers see an empty hovered list and no entered
        // object.
        std::vector<Ref<Object>> hovered = std::move(data.hovered);
        data.hovered.clear();
        data.pointerEnter = nullptr;
        for (const Ref<Object>& h : hovered) {
            ExecuteEvents::Execute<IPointerExitHandler>(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        }
        return;
    }
    Object* old = Live(data.pointerEnter);
    if (old == newEnter && data.pointerEnter.IsNotNull()) {
        return;
    }
    // The nearest object that both the old and the new target are under stays entered.
    Object* common = nullptr;
    // From button A to button B in one panel, the panel is the common object: A exits, B enters,
    // the panel gets neither event. With no old object this stays null and the whole chain up to
    // the root enters.
    for (Object* o = old; o && !common; o = o->parent()) {
        if (IsAncestorOrSelf(o, newEnter)) {
            common = o;
        }
    }
    for (Object* t = old; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerExitHandler>(t, data, &IPointerExitHandler::OnPointerExit);
        std::erase_if(data.hovered, [t](const Ref<Object>& h) { return h.Raw() == t; });
    }
    // Entries whose objects are gone (a destroyed old target) are dropped.
    std::erase_if(data.hovered, [](const Ref<Object>& h) { return h.IsNull(); });
    data.pointerEnter = newEnter;
    for (Object* t = newEnter; t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t, data, &IPointerEnterHandler::OnPointerEnter);
        data.hovered.emplace_back(t);
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    if (it == m_Pointers.end()) {
        return false;
    }
    // A finger that lifted this frame still counts as over what it lifted from.
    return it->second.data.pointerCurrentRaycast.gameObject.IsNotNull();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    auto it = m_Pointers.find(pointerId);
    // Points into the map, so it is good only until the pointer is removed by Process, Reset or
    // disabling.
    return it == m_Pointers.end() ? nullptr : &it->second.data;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
    return UISystem::RaycastAll(screenPoint);
}

} // namespace Engine::UI
