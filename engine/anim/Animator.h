#pragma once
// The animation state machine of an object: a controller's layers run side by side, each in one state
// whose clip poses the object's children. Every live animator advances once a frame after the
// components' Update (before routines and LateUpdate), headless too, by the frame's game time times
// `speed` times the state's speed. State changes are immediate: the old state's behaviours hear
// OnStateExit, then the new one's hear OnStateEnter. A Play from an exit callback names the state
// entered instead; one from an enter or update callback runs once the callbacks are done.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

namespace Engine {

class Animator : public Component {
public:
    // Play's normalized time meaning "the state's start, or go on where it is when it already plays".
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The controller from the content ("Animation/ShovelDig"), or one made in code; either replaces
    // the running states (each layer enters its default state).
    void SetController(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& controller() const { return m_Loaded; }

    [[nodiscard]] float speed() const { return m_Speed; }
    // A negative, infinite or NaN speed is logged and ignored.
    void SetSpeed(float speed);

    // Goes to `state` of `layer` (-1: the first layer) at `normalizedTime` (0 = its start). Playing
    // the state that already runs moves its time only: its exit and enter don't fire. An unknown state
    // or layer is logged and changes nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    [[nodiscard]] int layerCount() const { return static_cast<int>(m_Layers.size()); }

    // Attaches a behaviour made in code to a state; null (logged) when there is no such state.
    StateMachineBehaviour* AddBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour,
                                        int layer = 0);
    template <typename T> T* GetBehaviour() const {
        for (const Layer& l : m_Layers) {
            for (const auto& list : l.behaviours) {
                for (const auto& b : list) {
                    if (auto* t = dynamic_cast<T*>(b.get())) {
                        return t;
                    }
                }
            }
        }
        return nullptr;
    }

    // Moves every layer on by `dt` seconds of game time; the frame calls it with Time::deltaTime().
    void Advance(float dt);

private:
    DIGSITE_REFLECTED;
    struct Layer {
        int state = -1;
        double normalized = 0;
        // Per state of the layer.
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;
    };
    struct Binding {
        const TransformCurve* curve = nullptr;
        Ref<Transform> target;
    };
    struct PendingPlay {
        bool set = false;
        int layer = 0;
        int state = 0;
        double normalized = 0;
    };

    void EnsureLoaded();
    void Rebuild();
    void MakeBehaviours(size_t layerIndex);
    void BindState(size_t layerIndex, size_t stateIndex);
    void ChangeState(int layer, int state, double normalized);
    void AdvanceLayer(int layer, double dt);
    void ApplyPose(int layer);
    [[nodiscard]] AnimatorStateInfo Info(int layer) const;
    [[nodiscard]] const AnimatorStateDesc* Desc(int layer) const;

    // Serialized: the controller's resource path and the animator-wide speed.
    std::string m_Controller;
    float m_Speed = 1;

    std::shared_ptr<const AnimatorController> m_Loaded;
    bool m_LoadTried = false;
    std::vector<Layer> m_Layers;
    // Per layer, per state: the curves' targets, found once.
    std::vector<std::vector<std::vector<Binding>>> m_Bindings;
    int m_CallbackDepth = 0;
    PendingPlay m_Pending;
};

} // namespace Engine
