#pragma once
// Two sample controllers of the core scene that queue scale animations of eight objects.
#include <array>

#include "Common/Plugins/ICoroutineRunner.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Core::Animation {
class VelkaAnimationController;
}

namespace Common::Animation::Samples {

class SampleAnimationBase : public Engine::Component,
                            public Korvex::IControlEntity,
                            public Plugins::ICoroutineRunner {
    DIGSITE_REFLECTED;

public:
    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    virtual void Init() = 0;

    Engine::Coroutine StartCoroutine(Engine::Routine routine) override {
        return Component::StartCoroutine(std::move(routine));
    }
    void StopCoroutine(Engine::Coroutine handle) override { Component::StopCoroutine(handle); }

protected:
    // Objects 1 to 8 (index 0 to 7); none where the scene sets none.
    [[nodiscard]] Engine::Object* Target(int number) const;

    Engine::Ref<Engine::Object> m_Transform1, m_Transform2, m_Transform3, m_Transform4, m_Transform5,
        m_Transform6, m_Transform7, m_Transform8;
    Engine::Ref<Core::Animation::VelkaAnimationController> m_VelkaAnimationController;
};

// Four single scale tweens and two groups "main"; a second and third group "main" a second later.
class AnimationTestController final : public SampleAnimationBase {
    DIGSITE_REFLECTED;

public:
    void Init() override;
    void DelayedCall();

private:
    static Engine::Routine CallLater(AnimationTestController* self);
};

// Waits until nothing of "main" is left, queues two groups of all eight objects, then a cancelable tween
// that it cancels two seconds later.
class DoubleAnimationTestController final : public SampleAnimationBase {
    DIGSITE_REFLECTED;

public:
    void Init() override;

private:
    Engine::Routine Run();
    Engine::Coroutine m_WaitCoroutine;
};

} // namespace Common::Animation::Samples
