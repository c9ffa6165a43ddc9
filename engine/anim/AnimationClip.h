#pragma once
// Keyframed transform curves: each curve moves one property (position, rotation as Euler degrees, or
// scale) of one object below the animated one, addressed by its child path ("" is the object itself).
// Between keys a curve is linear or smooth (cubic, with tangents from the neighbouring keys and flat
// ends); before the first key and after the last it holds that key's value. Plain data: it knows
// nothing of components, so it can be sampled and tested alone.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Engine {

enum class CurveProperty { Position, Rotation, Scale };
enum class CurveInterpolation { Linear, Smooth };

struct Keyframe {
    float time = 0;
    Vector3 value{0.0f};
};

struct TransformCurve {
    std::string path;
    CurveProperty property = CurveProperty::Position;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    // Sorted by time; never empty in a parsed clip.
    std::vector<Keyframe> keys;

    [[nodiscard]] Vector3 Sample(float time) const;
};

class AnimationClip {
public:
    // Reads a clip document; unusable parts are logged (naming `name`) and left out.
    [[nodiscard]] static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::ordered_json& doc,
                                                                        const std::string& name);
    // The clip "Resources/<path>.json" of the content, shared by every user; null (and a log line) when
    // it is missing or not JSON. Forgotten when the application shuts down.
    [[nodiscard]] static std::shared_ptr<const AnimationClip> Load(const std::string& path);
    static void ClearCache();

    [[nodiscard]] const std::string& name() const { return m_Name; }
    // Seconds; the last key's time unless the document says otherwise.
    [[nodiscard]] float length() const { return m_Length; }
    [[nodiscard]] const std::vector<TransformCurve>& curves() const { return m_Curves; }

private:
    std::string m_Name;
    float m_Length = 0;
    std::vector<TransformCurve> m_Curves;
};

} // namespace Engine
