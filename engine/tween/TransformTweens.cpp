/*
 * Builds tweens that drive one property of a transform. An accessor struct selects the property,
 * Getter and Setter wrap it in closures over a Ref, and Vector, Euler or Quat pass these with the
 * end value to Tweens::To or Tweens::ToRotation. Bind then attaches target and link and returns
 * the handle. The public methods only choose accessor, axis and end value.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Engine {

namespace {

// The closures keep this Ref and ask it for the transform on each call; a plain reference would
// dangle once the object is destroyed.
Ref<Transform> Handle(Transform& t) {
    return Ref<Transform>::FromParts(&t, &t.gameObject());
}

// Property accessors; a dead transform reads as the default and ignores writes.
struct Position {
    static Vector3 Get(Transform& t) { return t.position(); }
    static void Set(Transform& t, const Vector3& v) { t.SetPosition(v); }
};
struct LocalPosition {
    static Vector3 Get(Transform& t) { return t.localPosition(); }
    static void Set(Transform& t, const Vector3& v) { t.SetLocalPosition(v); }
};
struct LocalScale {
    static Vector3 Get(Transform& t) { return t.localScale(); }
    static void Set(Transform& t, const Vector3& v) { t.SetLocalScale(v); }
};
struct Rotation {
    static Quaternion Get(Transform& t) { return t.rotation(); }
    static void Set(Transform& t, const Quaternion& q) { t.SetRotation(q); }
};
struct LocalRotation {
    static Quaternion Get(Transform& t) { return t.localRotation(); }
    static void Set(Transform& t, const Quaternion& q) { t.SetLocalRotation(q); }
};

// Ref and fallback are captured by value, because `r` refers to a local of the calling builder
// that is gone before the tween runs.
template <typename P, typename V> auto Getter(const Ref<Transform>& r, V fallback) {
    return [r, fallback]() -> V {
        Transform* t = r.Get();
        return t ? P::Get(*t) : fallback;
    };
}
template <typename P, typename V> auto Setter(const Ref<Transform>& r) {
    return [r](const V& v) {
        if (Transform* t = r.Get()) {
            P::Set(*t, v);
        }
    };
}

// A Tween is a handle, so settings made through this copy reach the caller's tween.
Tween Bind(Tween tween, Transform& t) {
    return tween.SetTarget(TweenTarget(t)).SetLink(TweenTarget(&t.gameObject()));
}

template <typename P>
Tween Vector(Transform& t, const Vector3& end, float duration, TweenAxis axis, bool snapping) {
    const Ref<Transform> r = Handle(t);
    Tween tween = Tweens::To(Getter<P, Vector3>(r, Vector3(0)), Setter<P, Vector3>(r), end, duration);
    // The axis has to be set before the tween starts, as SetAxis is ignored afterwards. The
    // chain's result can be dropped because the settings live in the tween's slot.
    tween.SetAxis(axis).SetSnapping(snapping);
    return Bind(tween, t);
}

// The property is read and written as a quaternion, but the end stays in Euler angles so that
// `mode` still sees the full angle: as orientations, 360 degrees and 0 are the same.
template <typename P> Tween Euler(Transform& t, const Vector3& end, float duration, RotateMode mode) {
    const Ref<Transform> r = Handle(t);
    return Bind(Tweens::ToRotation(Getter<P, Quaternion>(r, Quaternion(1, 0, 0, 0)), Setter<P, Quaternion>(r),
                                   end, duration, mode),
                t);
}

// A quaternion end gives only an orientation, so there is no mode to choose and whole turns cannot
// be asked for.
template <typename P> Tween Quat(Transform& t, const Quaternion& end, float duration) {
    const Ref<Transform> r = Handle(t);
    return Bind(
        Tweens::To(Getter<P, Quaternion>(r, Quaternion(1, 0, 0, 0)), Setter<P, Quaternion>(r), end, duration),
        t);
}

} // namespace

Tween TransformTweens::Move(Transform& t, const Vector3& end, float duration, bool snapping) {
    return Vector<Position>(t, end, duration, TweenAxis::All, snapping);
}
// Only x is animated: the axis argument keeps the zeros from pulling y and z to 0.
Tween TransformTweens::MoveX(Transform& t, float end, float duration, bool snapping) {
    return Vector<Position>(t, Vector3(end, 0, 0), duration, TweenAxis::X, snapping);
}
Tween TransformTweens::MoveY(Transform& t, float end, float duration, bool snapping) {
    return Vector<Position>(t, Vector3(0, end, 0), duration, TweenAxis::Y, snapping);
}
Tween TransformTweens::MoveZ(Transform& t, float end, float duration, bool snapping) {
    return Vector<Position>(t, Vector3(0, 0, end), duration, TweenAxis::Z, snapping);
}
// Works in the parent's space, so the object keeps following a parent that moves meanwhile.
Tween TransformTweens::LocalMove(Transform& t, const Vector3& end, float duration, bool snapping) {
    return Vector<LocalPosition>(t, end, duration, TweenAxis::All, snapping);
}
Tween TransformTweens::LocalMoveX(Transform& t, float end, float duration, bool snapping) {
    return Vector<LocalPosition>(t, Vector3(end, 0, 0), duration, TweenAxis::X, snapping);
}
Tween TransformTweens::LocalMoveY(Transform& t, float end, float duration, bool snapping) {
    return Vector<LocalPosition>(t, Vector3(0, end, 0), duration, TweenAxis::Y, snapping);
}
Tween TransformTweens::LocalMoveZ(Transform& t, float end, float duration, bool snapping) {
    return Vector<LocalPosition>(t, Vector3(0, 0, end), duration, TweenAxis::Z, snapping);
}
Tween TransformTweens::Scale(Transform& t, const Vector3& end, float duration) {
    return Vector<LocalScale>(t, end, duration, TweenAxis::All, false);
}
// Proportions are not kept: a scale of (1, 2, 4) with end 3 finishes at (3, 3, 3).
Tween TransformTweens::Scale(Transform& t, float end, float duration) {
    return Vector<LocalScale>(t, Vector3(end), duration, TweenAxis::All, false);
}
Tween TransformTweens::ScaleX(Transform& t, float end, float duration) {
    return Vector<LocalScale>(t, Vector3(end, 0, 0), duration, TweenAxis::X, false);
}
Tween TransformTweens::ScaleY(Transform& t, float end, float duration) {
    return Vector<LocalScale>(t, Vector3(0, end, 0), duration, TweenAxis::Y, false);
}
Tween TransformTweens::ScaleZ(Transform& t, float end, float duration) {
    return Vector<LocalScale>(t, Vector3(0, 0, end), duration, TweenAxis::Z, false);
}
Tween TransformTweens::Rotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Euler<Rotation>(t, endEuler, duration, mode);
}
Tween TransformTweens::LocalRotate(Transform& t, const Vector3& endEuler, float duration, RotateMode mode) {
    return Euler<LocalRotation>(t, endEuler, duration, mode);
}
Tween TransformTweens::RotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    return Quat<Rotation>(t, end, duration);
}
Tween TransformTweens::LocalRotateQuaternion(Transform& t, const Quaternion& end, float duration) {
    return Quat<LocalRotation>(t, end, duration);
}

} // namespace Engine
