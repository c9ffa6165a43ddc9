/*
 * Plays a set of animations as one by launching them through a borrowed coroutine runner. Animate
 * starts the launch routine; IsComplete asks the members themselves, not the routine, so one that
 * has not been launched yet can hold the group open.
 */
#include "Core/Animation/GroupVelkaAnimations.h"

#include <algorithm>

namespace Core::Animation {

GroupVelkaAnimations::GroupVelkaAnimations(std::vector<std::shared_ptr<IVelkaAnimation>> animations,
                                           Common::Plugins::ICoroutineRunner& runner,
                                           float timerBetweenLaunches, std::optional<std::string> key)
    : m_Key(std::move(key)), m_VelkaAnimations(std::move(animations)), m_CoroutineRunner(&runner),
      m_TimerBetweenLaunches(timerBetweenLaunches) {
    if (auto* engineObject = dynamic_cast<Engine::EngineObject*>(&runner)) {
        m_RunnerObject = engineObject;
        // Tells a runner that was never an engine object from one that has been destroyed:
        // m_RunnerObject is null in both cases.
        m_RunnerIsEngineObject = true;
    }
}

bool GroupVelkaAnimations::IsComplete() const {
    return std::all_of(m_VelkaAnimations.begin(), m_VelkaAnimations.end(),
                       [](const auto& a) { return !a || a->IsComplete(); });
}

Engine::Routine GroupVelkaAnimations::Launch(std::vector<std::shared_ptr<IVelkaAnimation>> animations,
                                             float seconds) {
    for (const auto& animation : animations) {
        // An empty slot launches nothing but still takes its delay, and IsComplete counts it as
        // done.
        if (animation) {
            animation->Animate();
        }
        co_await Engine::WaitForSeconds(seconds);
    }
}

void GroupVelkaAnimations::Animate() {
    if (m_RunnerIsEngineObject && m_RunnerObject.IsNull()) {
        return;
    }
    m_Coroutine = m_CoroutineRunner->StartCoroutine(Launch(m_VelkaAnimations, m_TimerBetweenLaunches));
}

float GroupVelkaAnimations::GetDuration() const {
    // Five members at 0.3 s give 1.5 s, because Launch also waits after the last one. The members'
    // own lengths are not included.
    return m_TimerBetweenLaunches * static_cast<float>(m_VelkaAnimations.size());
}

void GroupVelkaAnimations::Cancel() {
    if (m_RunnerIsEngineObject && m_RunnerObject.IsNotNull() && m_Coroutine.Valid()) {
        m_CoroutineRunner->StopCoroutine(m_Coroutine);
    }
}

} // namespace Core::Animation
