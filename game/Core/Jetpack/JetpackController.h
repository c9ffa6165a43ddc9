#pragma once
// The jetpack: each frame the player asks it for the upward speed. The thrust eases towards the level's
// force while the jetpack works below height 2 and back towards 0 otherwise; the player keeps thrusting
// exactly while the answer says so and drains the battery by GetEnergy() per second of thrust.
#include "Core/Jetpack/JetpackConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Core::Jetpack {

class JetpackButton;

// One frame's answer: the vertical speed to use, and whether the jetpack stays on.
struct JetpackThrust {
    float speed = 0;
    bool keepThrusting = false;
};

class JetpackController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    // The jetpack lifts only below this height.
    static constexpr float kMaxLiftHeight = 2;

    void Init() override;
    void OnDestroy() override;

    // This frame's thrust with the frame time of the game clock.
    JetpackThrust CalculateVerticalSpeed(bool enableJetpack, float y);
    JetpackThrust CalculateVerticalSpeed(bool enableJetpack, float y, float deltaTime);
    // Battery cost per second of thrust.
    [[nodiscard]] float GetEnergy() const { return m_Options ? m_Options->energy : 0.0f; }
    [[nodiscard]] bool IsJetpackEnabled() const { return m_Options && m_Options->force > 0; }
    [[nodiscard]] float CurrentThrustForce() const { return m_CurrentThrustForce; }

    JetpackConfigController* m_Config = nullptr;
    JetpackUpgradeController* m_Upgrade = nullptr;

private:
    void ReadOptions();

    std::optional<Data::JetpackOptionsConfig> m_Options;
    Engine::Ref<JetpackButton> m_JetpackButton;
    float m_CurrentThrustForce = 0;
    Engine::ScopedConnection m_OnUpdate;
};

} // namespace Core::Jetpack
