#pragma once
// A guide arrow that bobs down and up, pauses, spins once about the vertical and starts over, for as long
// as it is enabled.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Core::Animations {

class ArrowAnimation final : public Engine::Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    void StartArrowAnimation();
    void ToggleAnimation(bool isPlaying);
    void RestartAnimation();
    [[nodiscard]] bool IsAnimating() const { return animationSequence.IsActive(); }

    float moveDownDistance = 2;
    float moveDownDuration = 1;
    float moveUpDuration = 0.8f;
    float rotationDuration = 1.2f;
    float pauseDuration = 0.3f;
    Engine::Ease moveDownEase = Engine::Ease::OutQuad;
    Engine::Ease moveUpEase = Engine::Ease::InOutQuad;
    Engine::Ease rotationEase = Engine::Ease::InOutSine;
    Engine::Vector3 startPosition{0.0f};

private:
    Engine::Sequence animationSequence;
};

} // namespace Core::Animations
