#include "engine/input/Input.h"

#include <algorithm>
#include <set>

#include "engine/core/Time.h"

namespace Engine {

namespace {
struct RawEvent {
    enum Kind { Down, Move, Up, Cancel, MouseMove, MouseButton, Key } kind;
    int id;
    Vector2 pos;
    bool down;
};
struct InputState {
    std::vector<RawEvent> queue;
    std::vector<Touch> touches;
    Vector2 mouse{0, 0};
    std::set<int> mouseHeld, mouseDown, mouseUp;
    std::set<int> keysHeld, keysDown, keysUp;
    bool simulateTouch = false;
};
InputState& S() {
    static InputState s;
    return s;
}
Touch* FindTouch(int id) {
    for (auto& t : S().touches) {
        if (t.fingerId == id) {
            return &t;
        }
    }
    return nullptr;
}
} // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() { return S().touches; }
Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0}; }
bool Input::GetMouseButton(int b) { return S().mouseHeld.count(b) > 0; }
bool Input::GetMouseButtonDown(int b) { return S().mouseDown.count(b) > 0; }
bool Input::GetMouseButtonUp(int b) { return S().mouseUp.count(b) > 0; }
bool Input::GetKey(int k) { return S().keysHeld.count(k) > 0; }
bool Input::GetKeyDown(int k) { return S().keysDown.count(k) > 0; }
bool Input::GetKeyUp(int k) { return S().keysUp.count(k) > 0; }
bool Input::anyKeyDown() { return !S().keysDown.empty() || !S().mouseDown.empty(); }

void Input::FeedTouchDown(int id, Vector2 p) { S().queue.push_back({RawEvent::Down, id, p, true}); }
void Input::FeedTouchMove(int id, Vector2 p) { S().queue.push_back({RawEvent::Move, id, p, true}); }
void Input::FeedTouchUp(int id, Vector2 p) { S().queue.push_back({RawEvent::Up, id, p, false}); }
void Input::FeedTouchCancel(int id) { S().queue.push_back({RawEvent::Cancel, id, {}, false}); }
void Input::FeedMouseMove(Vector2 p) {
    S().queue.push_back({RawEvent::MouseMove, 0, p, false});
    if (S().simulateTouch && S().mouseHeld.count(0)) {
        FeedTouchMove(0, p);
    }
}
void Input::FeedMouseButton(int b, bool down) {
    S().queue.push_back({RawEvent::MouseButton, b, {}, down});
    if (S().simulateTouch && b == 0) {
        if (down) {
            FeedTouchDown(0, S().mouse);
        } else {
            FeedTouchUp(0, S().mouse);
        }
    }
}
void Input::FeedKey(int k, bool down) { S().queue.push_back({RawEvent::Key, k, {}, down}); }
void Input::SetSimulateTouchWithMouse(bool on) { S().simulateTouch = on; }

void Input::NewFrame() {
    InputState& s = S();
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        t.deltaTime = Time::unscaledDeltaTime();
    }
    s.mouseDown.clear();
    s.mouseUp.clear();
    s.keysDown.clear();
    s.keysUp.clear();
    // One phase change per finger per frame: a later event for a finger that already changed this
    // frame waits for the next frame, so a tap is never lost inside one frame.
    std::vector<RawEvent> later;
    std::set<int> changed;
    for (const auto& e : s.queue) {
        switch (e.kind) {
        case RawEvent::Down:
            if (changed.count(e.id) || FindTouch(e.id)) {
                later.push_back(e);
                break;
            }
            s.touches.push_back(Touch{e.id, e.pos, {0, 0}, e.pos, 0, 1, TouchPhase::Began});
            changed.insert(e.id);
            break;
        case RawEvent::Move:
            if (Touch* t = FindTouch(e.id)) {
                if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) {
                    later.push_back(e);
                    break;
                }
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->rawPosition = e.pos;
                t->phase = TouchPhase::Moved;
                changed.insert(e.id);
            }
            break;
        case RawEvent::Up:
        case RawEvent::Cancel:
            if (Touch* t = FindTouch(e.id)) {
                if (changed.count(e.id) && t->phase == TouchPhase::Began) {
                    later.push_back(e);
                    break;
                }
                if (e.kind == RawEvent::Up) {
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                }
                t->phase = e.kind == RawEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                changed.insert(e.id);
            }
            break;
        case RawEvent::MouseMove:
            s.mouse = e.pos;
            break;
        case RawEvent::MouseButton:
            if (e.down) {
                if (!s.mouseHeld.count(e.id)) {
                    s.mouseDown.insert(e.id);
                }
                s.mouseHeld.insert(e.id);
            } else {
                if (s.mouseHeld.erase(e.id)) {
                    s.mouseUp.insert(e.id);
                }
            }
            break;
        case RawEvent::Key:
            if (e.down) {
                if (!s.keysHeld.count(e.id)) {
                    s.keysDown.insert(e.id);
                }
                s.keysHeld.insert(e.id);
            } else if (s.keysHeld.erase(e.id)) {
                s.keysUp.insert(e.id);
            }
            break;
        }
    }
    s.queue = std::move(later);
}

void Input::Reset() {
    auto simulate = S().simulateTouch;
    S() = InputState{};
    S().simulateTouch = simulate;
}

} // namespace Engine
