#pragma once
// A queued scale tween of one object, cancelable: cancelling completes the tween and puts the scale back.
#include <optional>
#include <string>

#include "Core/Animation/IVelkaAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Object;
}

namespace Common::Animation::Samples {

class ScaleVelkaTween final : public Core::Animation::IVelkaAnimation,
                              public Core::Animation::IVelkaCancelable {
public:
    ScaleVelkaTween(Engine::Object& target, Engine::Vector3 targetScale, float time,
                    std::optional<std::string> key = std::nullopt);
    ~ScaleVelkaTween() override;

    void SetId(int32_t id) override { m_Id = id; }
    [[nodiscard]] int32_t Id() const override { return m_Id; }
    [[nodiscard]] std::optional<std::string> Key() const override { return m_Key; }
    [[nodiscard]] bool IsComplete() const override { return *m_IsComplete; }
    void Animate() override;
    [[nodiscard]] float GetDuration() const override { return m_Time; }
    void CompleteActions() override {}
    void Cancel() override;
    void ForceComplete() override { *m_IsComplete = true; }

private:
    std::optional<std::string> m_Key;
    // Shared with the tween's completion, which may run after this object is gone.
    std::shared_ptr<bool> m_IsComplete = std::make_shared<bool>(false);
    Engine::Ref<Engine::Object> m_Target;
    Engine::Vector3 m_TargetScale;
    Engine::Vector3 m_LastScale{1, 1, 1};
    float m_Time;
    Engine::Tween m_TweenDoScale;
    int32_t m_Id = 0;
};

} // namespace Common::Animation::Samples
