/*
 * Keeps timers grouped by id, passes time to them and drops the finished ones. AddTimer hooks each
 * timer's completion event; the hook only queues the timer, and Update empties the queue after its
 * pass, so the map is not changed by a completion itself.
 */
#include "Utils/VelkaTimerSystem/Runtime/TimersHolder.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Utils::VelkaTimerSystem::Runtime {

TimersHolder::~TimersHolder() {
    // The hooks refer to this holder; timers may live on.
    for (auto& [timer, hook] : m_Hooks) {
        hook.Disconnect();
    }
}

void TimersHolder::AddTimer(const std::shared_ptr<IVelkaTimer>& timer) {
    if (!timer) {
        return;
    }
    const int id = timer->GetId();
    auto& list = m_TimerMap[id];
    // Duplicates are judged by pointer, so two different timers with the same id share one list.
    if (std::find(list.begin(), list.end(), timer) != list.end()) {
        Engine::Debug::LogError(Engine::Format("u already added this timer in manager! id = {0}", id));
        return;
    }
    list.push_back(timer);
    // The hook is stored inside the timer's own event, so a shared pointer captured there would
    // make the timer keep itself alive.
    std::weak_ptr<IVelkaTimer> weak = timer;
    // RemoveTimer leaves the hook in place, so a timer that was removed and is added again drops
    // its old hook first and is queued once per completion.
    m_Hooks[timer.get()].Disconnect();
    m_Hooks[timer.get()] = timer->AddActionToCompleteEvent([this, weak](IVelkaTimer&) {
        if (auto completed = weak.lock()) {
            m_TimersToDelete.push_back(std::move(completed));
        }
    });
}

bool TimersHolder::RemoveTimer(const std::shared_ptr<IVelkaTimer>& timer) {
    if (!timer) {
        return false;
    }
    auto it = m_TimerMap.find(timer->GetId());
    if (it == m_TimerMap.end()) {
        return false;
    }
    auto& list = it->second;
    if (auto found = std::find(list.begin(), list.end(), timer); found != list.end()) {
        list.erase(found);
    }
    return true;
}

void TimersHolder::Update(float time) {
    // A snapshot: callbacks may add or remove timers.
    std::vector<std::shared_ptr<IVelkaTimer>> all;
    for (const auto& [id, list] : m_TimerMap) {
        all.insert(all.end(), list.begin(), list.end());
    }
    // The snapshot's shared pointers keep a timer alive even if a callback removes it halfway
    // through the pass.
    for (const auto& timer : all) {
        timer->Update(time);
    }
    const auto completed = std::move(m_TimersToDelete);
    m_TimersToDelete.clear();
    for (const auto& timer : completed) {
        RemoveTimer(timer);
        if (auto hook = m_Hooks.find(timer.get()); hook != m_Hooks.end()) {
            timer->RemoveActionToCompleteEvent(hook->second);
            m_Hooks.erase(hook);
        }
    }
}

size_t TimersHolder::Count() const {
    size_t n = 0;
    for (const auto& [id, list] : m_TimerMap) {
        n += list.size();
    }
    return n;
}

} // namespace Utils::VelkaTimerSystem::Runtime
