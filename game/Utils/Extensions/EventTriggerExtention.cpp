/*
 * Wraps the given callback in a lambda and adds it to the trigger as a listener. The click form
 * without data goes through AddCallback with the click kind.
 */
#include "Utils/Extensions/EventTriggerExtention.h"

#include "engine/ui/EventTrigger.h"

namespace Utils::Extensions {

void EventTriggerExtention::AddClickCallback(Engine::UI::EventTrigger& trigger,
                                             std::function<void(Engine::UI::PointerEventData&)> action) {
    trigger.AddListener(Engine::UI::EventTriggerType::PointerClick,
                        [action = std::move(action)](Engine::UI::PointerEventData& data) {
                            // Calling an empty std::function throws std::bad_function_call; with
                            // this test an empty action still adds an entry, but one that does
                            // nothing.
                            if (action) {
                                action(data);
                            }
                        });
}

void EventTriggerExtention::AddClickCallback(Engine::UI::EventTrigger& trigger,
                                             std::function<void()> action) {
    AddCallback(trigger, std::move(action), Engine::UI::EventTriggerType::PointerClick);
}

void EventTriggerExtention::AddCallback(Engine::UI::EventTrigger& trigger, std::function<void()> action,
                                        Engine::UI::EventTriggerType kind) {
    // The unnamed parameter fits the action to the listener's signature, dropping the event data.
    trigger.AddListener(kind, [action = std::move(action)](Engine::UI::PointerEventData&) {
        if (action) {
            action();
        }
    });
}

} // namespace Utils::Extensions
