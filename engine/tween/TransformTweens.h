#pragma once
// Tweens of a scene object's placement. Each has the transform as its target (Tweens::Kill(transform)
// reaches it) and is linked to the transform's object, so it is dropped once the object is destroyed.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;

class TransformTweens {
public:
    static Tween Move(Transform& t, const Vector3& end, float duration, bool snapping = false);
    static Tween MoveX(Transform& t, float end, float duration, bool snapping = false);
    static Tween MoveY(Transform& t, float end, float duration, bool snapping = false);
    static Tween MoveZ(Transform& t, float end, float duration, bool snapping = false);
    static Tween LocalMove(Transform& t, const Vector3& end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& t, float end, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& t, float end, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform& t, float end, float duration, bool snapping = false);
    static Tween Scale(Transform& t, const Vector3& end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    static Tween ScaleX(Transform& t, float end, float duration);
    static Tween ScaleY(Transform& t, float end, float duration);
    static Tween ScaleZ(Transform& t, float end, float duration);
    // World rotation to Euler angles in degrees.
    static Tween Rotate(Transform& t, const Vector3& endEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& t, const Vector3& endEuler, float duration,
                             RotateMode mode = RotateMode::Fast);
    static Tween RotateQuaternion(Transform& t, const Quaternion& end, float duration);
    static Tween LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration);
};

} // namespace Engine
