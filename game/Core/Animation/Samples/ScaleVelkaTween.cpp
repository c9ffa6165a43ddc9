/*
 * Scales one object as a queue entry: Animate remembers the current scale and starts the tween,
 * whose completion sets a flag that IsComplete reads.
 */
#include "Core/Animation/Samples/ScaleVelkaTween.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"

namespace Common::Animation::Samples {

ScaleVelkaTween::ScaleVelkaTween(Engine::Object& target, Engine::Vector3 targetScale, float time,
                                 std::optional<std::string> key)
    : m_Key(std::move(key)), m_Target(&target), m_TargetScale(targetScale), m_Time(time) {}

ScaleVelkaTween::~ScaleVelkaTween() {
    m_TweenDoScale.Kill(false);
}

void ScaleVelkaTween::Animate() {
    Engine::Object* target = m_Target.Get();
    // With the object gone there is nothing to scale, so the entry reports itself complete and the
    // queue can move on.
    if (!target) {
        *m_IsComplete = true;
        return;
    }
    m_LastScale = target->transform().localScale();
    std::shared_ptr<bool> complete = m_IsComplete;
    m_TweenDoScale =
        Engine::TransformTweens::Scale(target->transform(), m_TargetScale, m_Time).OnComplete([complete] {
            *complete = true;
        });
}

void ScaleVelkaTween::Cancel() {
    // The kill must come first: completing the tween jumps to the target scale, which would
    // overwrite the restored one.
    m_TweenDoScale.Kill(true);
    if (Engine::Object* target = m_Target.Get()) {
        target->transform().SetLocalScale(m_LastScale);
    }
}

} // namespace Common::Animation::Samples
