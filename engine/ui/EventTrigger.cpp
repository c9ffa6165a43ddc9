#include "engine/ui/EventTrigger.h"

#include "engine/reflect/Type.h"

DIGSITE_TYPE(Engine::UI::EventTrigger, "Engine.UI.EventTrigger").Module("Engine");

namespace Engine::UI {

Connection EventTrigger::AddListener(EventTriggerType type, std::function<void(PointerEventData&)> callback) {
    m_Triggers.push_back(Entry{type, {}});
    return m_Triggers.back().callback.AddListener(std::move(callback));
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& eventData) {
    // A callback may add entries: walk by index over the entries that existed when the event came.
    const size_t count = m_Triggers.size();
    for (size_t i = 0; i < count && i < m_Triggers.size(); ++i) {
        if (m_Triggers[i].eventID == type) {
            m_Triggers[i].callback.Invoke(eventData);
        }
    }
}

} // namespace Engine::UI
