#pragma once
// An animator controller: layers of named states, each with a clip, a speed, a length in seconds at
// speed 1, whether it loops, and the state behaviours to attach (as JSON descriptions, made anew for
// each animator). A state that does not loop goes to its layer's default state when it ends.
//
//   {"layers": [{"name": "Base", "defaultState": "idle", "states": [
//       {"name": "idle", "clip": "Animation/ShovelIdle", "loop": true},
//       {"name": "dig", "clip": "Animation/ShovelDig", "speed": 1, "length": 0.667,
//        "behaviours": [{"$type": "Some.Registered.Behaviour"}]}]}]}
//
// A document with "states" and "defaultState" at its top is one layer. "clip" is a resource path or a
// clip document in place. Unusable parts get a log line naming the controller and a safe value: a
// missing or unknown default state is the first state, a bad speed is 1, a bad length is the clip's.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace Engine {

struct AnimatorStateDesc {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1;
    float length = 1;
    bool loop = false;
    std::vector<nlohmann::ordered_json> behaviours;
};

struct AnimatorLayerDesc {
    std::string name;
    std::vector<AnimatorStateDesc> states;
    // Index into `states`; -1 only when the layer has no state.
    int defaultState = -1;

    // Index of the state, or -1.
    [[nodiscard]] int Find(std::string_view state) const;
};

class AnimatorController {
public:
    [[nodiscard]] static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::ordered_json& doc,
                                                                              const std::string& name);
    // Parses `text`; a controller with no layer (and a log line) when it is not JSON.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> FromText(std::string_view text,
                                                                              const std::string& name);
    // "Resources/<path>.json" of the content, shared; null (and a log line) when missing or not JSON.
    // Forgotten, with the clips, when the application shuts down.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(const std::string& path);
    static void ClearCache();

    [[nodiscard]] const std::string& name() const { return m_Name; }
    [[nodiscard]] const std::vector<AnimatorLayerDesc>& layers() const { return m_Layers; }

private:
    std::string m_Name;
    std::vector<AnimatorLayerDesc> m_Layers;
};

} // namespace Engine
