/*
 * Turns queued touch, mouse, key and text events into a state that stays steady for a frame. The
 * Feed calls append to the queue or the pending text, and NewFrame applies them in arrival order;
 * the getters read only what it has applied. So NewFrame has to run once per frame, before
 * anything asks for input. Events that would hide a touch phase are carried over to the next
 * frame. One function-local state is shared by all calls.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"

namespace Engine {

namespace {
struct RawEvent {
    enum Kind { Down, Move, Up, Cancel, MouseMove, MouseButton, Key } kind;
    int id;
    Vector2 pos;
    bool down;
};
// A few ids (keys, buttons, fingers) in a list that keeps its room: a frame of input allocates nothing.
struct IdSet {
    std::vector<int> ids;
    [[nodiscard]] bool Has(int id) const { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
    void Insert(int id) {
        if (!Has(id)) {
            ids.push_back(id);
        }
    }
    // True when it was there.
    bool Erase(int id) {
        const auto it = std::find(ids.begin(), ids.end(), id);
        if (it == ids.end()) {
            return false;
        }
        ids.erase(it);
        return true;
    }
};
struct InputState {
    InputState() {
        for (IdSet* set : {&mouseHeld, &mouseDown, &mouseUp, &keysHeld, &keysDown, &keysUp, &changed}) {
            set->ids.reserve(16);
        }
        queue.reserve(64);
        later.reserve(64);
        touches.reserve(16);
    }
    std::vector<RawEvent> queue;
    std::vector<Touch> touches;
    Vector2 mouse{0, 0};
    IdSet mouseHeld, mouseDown, mouseUp;
    IdSet keysHeld, keysDown, keysUp;
    // A frame's scratch: the fingers that changed, the events left for the next frame.
    IdSet changed;
    std::vector<RawEvent> later;
    bool simulateTouch = false;
    // Typed text waiting for the next frame, and the text of this frame.
    std::string pendingText;
    std::string frameText;
};
InputState& S() {
    static InputState s;
    return s;
}
// The pointer goes into the touch list, so it is good only until a touch is added or removed.
Touch* FindTouch(int id) {
    for (auto& t : S().touches) {
        if (t.fingerId == id) {
            return &t;
        }
    }
    return nullptr;
}
} // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
Touch Input::GetTouch(int index) {
    const auto& t = S().touches;
    // An index out of range, negative ones included, yields a default Touch instead of reading
    // past the list.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[index] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    return S().touches;
}
Vector3 Input::mousePosition() {
    return {S().mouse.x, S().mouse.y, 0};
}
bool Input::GetMouseButton(int b) {
    return S().mouseHeld.Has(b);
}
bool Input::GetMouseButtonDown(int b) {
    return S().mouseDown.Has(b);
}
bool Input::GetMouseButtonUp(int b) {
    return S().mouseUp.Has(b);
}
bool Input::GetKey(int k) {
    return S().keysHeld.Has(k);
}
bool Input::GetKeyDown(int k) {
    return S().keysDown.Has(k);
}
bool Input::GetKeyUp(int k) {
    return S().keysUp.Has(k);
}
bool Input::anyKeyDown() {
    // Mouse buttons count as keys here, but only in the frame of the press; holding one down
    // doesn't count.
    return !S().keysDown.ids.empty() || !S().mouseDown.ids.empty();
}

void Input::FeedTouchDown(int id, Vector2 p) {
    S().queue.push_back({RawEvent::Down, id, p, true});
}
void Input::FeedTouchMove(int id, Vector2 p) {
    S().queue.push_back({RawEvent::Move, id, p, true});
}
void Input::FeedTouchUp(int id, Vector2 p) {
    S().queue.push_back({RawEvent::Up, id, p, false});
}
void Input::FeedTouchCancel(int id) {
    S().queue.push_back({RawEvent::Cancel, id, {}, false});
}
void Input::FeedMouseMove(Vector2 p) {
    S().queue.push_back({RawEvent::MouseMove, 0, p, false});
    if (S().simulateTouch && S().mouseHeld.Has(0)) {
        FeedTouchMove(0, p);
    }
}
void Input::FeedMouseButton(int b, bool down) {
    S().queue.push_back({RawEvent::MouseButton, b, {}, down});
    // Button 0 also acts as finger 0. The touch is queued behind the mouse event, so both are
    // seen.
    if (S().simulateTouch && b == 0) {
        if (down) {
            FeedTouchDown(0, S().mouse);
        } else {
            FeedTouchUp(0, S().mouse);
        }
    }
}
void Input::FeedKey(int k, bool down) {
    S().queue.push_back({RawEvent::Key, k, {}, down});
}
void Input::FeedText(std::string_view utf8) {
    // A frame's typing is a few characters; a flood is cut rather than held.
    constexpr size_t kMaxPending = 4096;
    std::string& pending = S().pendingText;
    // With 4090 bytes pending, ten more are cut to six; at 4096 nothing is added. The inner
    // minimum keeps the unsigned subtraction from wrapping.
    pending.append(utf8.substr(0, kMaxPending - std::min(kMaxPending, pending.size())));
}
const std::string& Input::inputString() {
    return S().frameText;
}
void Input::SetSimulateTouchWithMouse(bool on) {
    S().simulateTouch = on;
}

void Input::NewFrame() {
    InputState& s = S();
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
        t.deltaTime = Time::unscaledDeltaTime();
    }
    // The down and up sets describe a single frame and start empty; the held sets carry over until
    // a release.
    for (IdSet* set : {&s.mouseDown, &s.mouseUp, &s.keysDown, &s.keysUp, &s.changed}) {
        set->ids.clear();
    }
    // One phase change per finger per frame: a later event for a finger that already changed this
    // frame waits for the next frame, so a tap is never lost inside one frame.
    std::vector<RawEvent>& later = s.later;
    IdSet& changed = s.changed;
    later.clear();
    for (const auto& e : s.queue) {
        switch (e.kind) {
        case RawEvent::Down:
            // A new press of a finger that is still listed waits, so an ended touch is seen and
            // removed before the same id begins again.
            if (changed.Has(e.id) || FindTouch(e.id)) {
                later.push_back(e);
                break;
            }
            s.touches.push_back(Touch{e.id, e.pos, {0, 0}, e.pos, 0, 1, TouchPhase::Began});
            changed.Insert(e.id);
            break;
        case RawEvent::Move:
            if (Touch* t = FindTouch(e.id)) {
                // Down, Move and Up arriving together show Began in this frame, as Move and Up are
                // both put back. In the next, Move is applied, then Up ends the touch at its own
                // position.
                if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) {
                    later.push_back(e);
                    break;
                }
                // Several moves in a frame add up: from x = 10 to 12 and then 15 gives 2 + 3 = 5,
                // the full distance since the last frame.
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->rawPosition = e.pos;
                t->phase = TouchPhase::Moved;
                changed.Insert(e.id);
            }
            break;
        case RawEvent::Up:
        case RawEvent::Cancel:
            // An Up or Cancel for a finger that isn't listed is dropped.
            if (Touch* t = FindTouch(e.id)) {
                if (changed.Has(e.id) && t->phase == TouchPhase::Began) {
                    later.push_back(e);
                    break;
                }
                // A cancel carries no position, so the touch keeps its last one.
                if (e.kind == RawEvent::Up) {
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                }
                t->phase = e.kind == RawEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                changed.Insert(e.id);
            }
            break;
        case RawEvent::MouseMove:
            s.mouse = e.pos;
            break;
        case RawEvent::MouseButton:
            if (e.down) {
                // A repeated down event for a held button doesn't report a new press. A press and
                // release in the same frame set both the down and the up entry, though the button
                // isn't held afterwards. Keys work alike.
                if (!s.mouseHeld.Has(e.id)) {
                    s.mouseDown.Insert(e.id);
                }
                s.mouseHeld.Insert(e.id);
            } else if (s.mouseHeld.Erase(e.id)) {
                s.mouseUp.Insert(e.id);
            }
            break;
        case RawEvent::Key:
            if (e.down) {
                if (!s.keysHeld.Has(e.id)) {
                    s.keysDown.Insert(e.id);
                }
                s.keysHeld.Insert(e.id);
            } else if (s.keysHeld.Erase(e.id)) {
                s.keysUp.Insert(e.id);
            }
            break;
        }
    }
    // The events left over become the queue; both lists keep their room.
    s.queue.swap(later);
    // Text typed since the last call becomes this frame's text. The swap hands the old frame's
    // text to the pending buffer, where it is cleared, so typing is visible for exactly one frame.
    s.frameText.swap(s.pendingText);
    s.pendingText.clear();
}

void Input::Reset() {
    // Touch simulation is a setting rather than input, so it survives. Held keys, touches and
    // queued events vanish without up or end events.
    auto simulate = S().simulateTouch;
    S() = InputState{};
    S().simulateTouch = simulate;
}

} // namespace Engine
