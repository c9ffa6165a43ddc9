#pragma once
// Code attached to an animator state: told when the state is entered, advanced and left. Subclasses
// register with the type registry (`.Base<Engine::StateMachineBehaviour>()`) so a controller document
// can attach them by "$type"; their registered fields are read from the same JSON object. Each animator
// makes its own instances, so a behaviour may keep per-animator state.
#include <string_view>

namespace Engine {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;
    int layer = 0;
    // 0 at the start, 1 at the end; looping states wrap back to 0.
    float normalizedTime = 0;
    // Seconds at speed 1.
    float length = 0;
    float speed = 1;
    bool loop = false;

    [[nodiscard]] bool IsName(std::string_view state) const { return name == state; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Each frame the state advances, after its time moved and before any change it causes.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // When another state replaces this one (its own clip ended, or `Play` named another state).
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

} // namespace Engine
