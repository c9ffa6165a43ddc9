#pragma once
// Sits on the shovel animator's dig state and tells the game when that state is left.
#include "engine/anim/StateMachineBehaviour.h"

namespace Core::Animations {

class DigStateMachineBehaviour final : public Engine::StateMachineBehaviour {
public:
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state, int layer) override;
};

} // namespace Core::Animations
