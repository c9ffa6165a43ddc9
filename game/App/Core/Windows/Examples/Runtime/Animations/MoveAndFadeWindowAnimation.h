#pragma once
// The game's window transitions: the view slides by a distance along a direction while it fades, both
// starting together from the view's recorded resting place and opacity, so repeated transitions never
// drift.
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "libs/windows/Runtime/Animations/IWindowAnimation.h"

namespace App::Core::Windows::Examples::Runtime::Animations {

class MoveAndFadeWindowAnimationConfig {
public:
    float Distance = 200;
    Engine::Vector2 Direction{0, 1};
    float Duration = 0.3f;
    Engine::Ease Ease = Engine::Ease::OutQuad;
    // Moves away from the resting place instead of towards it.
    bool Invert = false;
    float AlphaFrom = 0;
    float AlphaTo = 1;
};

class MoveAndFadeWindowAnimationHelper {
public:
    [[nodiscard]] static std::shared_ptr<MoveAndFadeWindowAnimationConfig> GetOpenAnimationConfig();
    [[nodiscard]] static std::shared_ptr<MoveAndFadeWindowAnimationConfig> GetCloseAnimationConfig();
    [[nodiscard]] static std::shared_ptr<MoveAndFadeWindowAnimationConfig> GetRevealAnimationConfig();
    [[nodiscard]] static std::shared_ptr<MoveAndFadeWindowAnimationConfig> GetHideAnimationConfig();
};

class MoveAndFadeWindowAnimation final : public App::Core::Windows::Runtime::Animations::IWindowAnimation {
public:
    explicit MoveAndFadeWindowAnimation(std::shared_ptr<const MoveAndFadeWindowAnimationConfig> config);

    // Records the entity's current local position and alpha as its defaults.
    void SetAnimatableEntity(
        std::shared_ptr<App::Core::Windows::Runtime::Animations::IAnimatableEntity> entity) override;
    Engine::Routine Animate() override;
    [[nodiscard]] float Duration() const override { return m_Config->Duration; }
    // Puts the entity back to the recorded position and alpha.
    void SetDefaults();

private:
    std::shared_ptr<const MoveAndFadeWindowAnimationConfig> m_Config;
    std::shared_ptr<App::Core::Windows::Runtime::Animations::IAnimatableEntity> m_AnimatableEntity;
    Engine::Vector3 m_DefaultPosition{0, 0, 0};
    float m_DefaultAlpha = 1;
};

// Every animation it makes shares its one config.
class MoveWindowAnimationFactory final : public App::Core::Windows::Runtime::Animations::IWindowAnimationFactory {
public:
    explicit MoveWindowAnimationFactory(std::shared_ptr<const MoveAndFadeWindowAnimationConfig> config)
        : m_MoveAndFadeAnimationConfig(std::move(config)) {}
    std::shared_ptr<App::Core::Windows::Runtime::Animations::IWindowAnimation> Create() override;

private:
    std::shared_ptr<const MoveAndFadeWindowAnimationConfig> m_MoveAndFadeAnimationConfig;
};

} // namespace App::Core::Windows::Examples::Runtime::Animations
