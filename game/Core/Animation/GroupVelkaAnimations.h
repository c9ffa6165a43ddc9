#pragma once
// Several animations as one queue entry: the members are launched in order with a fixed delay between
// them (so they overlap), and the group is complete when all of them are.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Plugins/ICoroutineRunner.h"
#include "Core/Animation/IVelkaAnimation.h"
#include "engine/core/Ref.h"

namespace Core::Animation {

class GroupVelkaAnimations final : public IVelkaAnimation {
public:
    // `runner` runs the launch routine and must outlive the group unless it is a scene component.
    GroupVelkaAnimations(std::vector<std::shared_ptr<IVelkaAnimation>> animations,
                         Common::Plugins::ICoroutineRunner& runner, float timerBetweenLaunches,
                         std::optional<std::string> key = std::nullopt);

    void SetId(int32_t id) override { m_Id = id; }
    [[nodiscard]] int32_t Id() const override { return m_Id; }
    [[nodiscard]] std::optional<std::string> Key() const override { return m_Key; }
    [[nodiscard]] bool IsComplete() const override;
    void Animate() override;
    [[nodiscard]] float GetDuration() const override;
    void CompleteActions() override {}
    // Stops launching; members already launched go on.
    void Cancel() override;

private:
    static Engine::Routine Launch(std::vector<std::shared_ptr<IVelkaAnimation>> animations, float seconds);

    std::optional<std::string> m_Key;
    int32_t m_Id = 0;
    std::vector<std::shared_ptr<IVelkaAnimation>> m_VelkaAnimations;
    Common::Plugins::ICoroutineRunner* m_CoroutineRunner;
    Engine::Ref<Engine::EngineObject> m_RunnerObject;
    bool m_RunnerIsEngineObject = false;
    float m_TimerBetweenLaunches;
    Engine::Coroutine m_Coroutine;
};

} // namespace Core::Animation
