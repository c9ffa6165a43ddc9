#pragma once
// Callbacks on a UI event trigger. Each call appends one more entry; existing entries stay.
#include <functional>

namespace Engine::UI {
class EventTrigger;
enum class EventTriggerType;
struct PointerEventData;
} // namespace Engine::UI

namespace Utils::Extensions {

class EventTriggerExtention {
public:
    // A pointer-click entry (kind 4) that hands the event's data to `action`.
    static void AddClickCallback(Engine::UI::EventTrigger& trigger,
                                 std::function<void(Engine::UI::PointerEventData&)> action);
    // A pointer-click entry that calls `action`, ignoring the data.
    static void AddClickCallback(Engine::UI::EventTrigger& trigger, std::function<void()> action);
    // An entry of `kind` (0 enter, 1 exit, 2 down, 3 up, 4 click) that calls `action`.
    static void AddCallback(Engine::UI::EventTrigger& trigger, std::function<void()> action,
                            Engine::UI::EventTriggerType kind);
};

} // namespace Utils::Extensions
