#pragma once
// One tween per call for a move, scale or rotation of a transform, a UI rectangle's position, size or
// pivot, or the fade or colour of a UI group, image, text, world sprite or material, built from a guarded
// getter and setter rather than
// from the engine's own shortcuts: a tween whose target has been destroyed keeps running to its end (its
// completion still fires), logging an error on every access instead of touching the dead object. Killing
// tweens together with their target is the caller's business, through the target id
// (Engine::Tweens::Kill(target)), which every variant except the two fixed-start ones registers.
//
// Header only: the tween library builds tweens from templates. Users link engine_tween (and engine_ui
// for the UI variants, engine_render for the sprite and material ones).
#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Common/Plugins/EngineObjectTools.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Common::Plugins {

class TweenHelper {
public:
    // The object to animate: a pointer to a live one (or none), or a handle, which may already be stale.
    // A target that is none or destroyed counts as gone from the start.
    template <typename T> class Target {
    public:
        Target(std::nullptr_t) {}
        Target(T* t) {
            if (!t) {
                return;
            }
            if constexpr (std::is_same_v<T, Engine::Transform>) {
                m_Ref = Engine::Ref<T>::FromParts(t, &t->gameObject()); // a transform lives with its object
            } else {
                m_Ref = Engine::Ref<T>(t);
            }
        }
        Target(T& t) : Target(&t) {}
        Target(const Engine::Ref<T>& ref) : m_Ref(ref) {}
        [[nodiscard]] const Engine::Ref<T>& Ref() const { return m_Ref; }

    private:
        Engine::Ref<T> m_Ref;
    };
    using TransformTarget = Target<Engine::Transform>;
    using RectTarget = Target<Engine::UI::RectTransform>;
    using GroupTarget = Target<Engine::UI::CanvasGroup>;
    using ImageTarget = Target<Engine::UI::Image>;
    using TextTarget = Target<Engine::UI::Text>;
    using SpriteTarget = Target<Engine::SpriteRenderer>;
    // A material is a shared asset, not a scene object: it is gone once its last owner lets it go. Its
    // tweens are reachable through Engine::TweenTarget::Key of the material.
    class MaterialTarget {
    public:
        MaterialTarget(std::nullptr_t) {}
        MaterialTarget(const Engine::MaterialPtr& material) : m_Material(material), m_Key(material.get()) {}
        [[nodiscard]] Engine::MaterialPtr Lock() const { return m_Material.lock(); }
        [[nodiscard]] const void* Key() const { return m_Key; }

    private:
        std::weak_ptr<Engine::Material> m_Material;
        const void* m_Key = nullptr;
    };

    // Error texts of the target kinds.
    static constexpr std::string_view TransformGone = "опять трансформ кто-то убил, а твину нет";
    static constexpr std::string_view LocalTransformGone = "опять Transform кто-то убил, а твину нет";
    static constexpr std::string_view RectTransformGone = "опять RectTransform кто-то убил, а твину нет";
    static constexpr std::string_view CanvasGroupGone = "опять CanvasGroup кто-то убил, а твину нет";
    static constexpr std::string_view ImageGone = "опять Image кто-то убил, а твину нет";
    static constexpr std::string_view TextGone = "опять Text кто-то убил, а твину нет";
    static constexpr std::string_view SpriteRendererGone = "опять SpriteRenderer кто-то убил, а твину нет";
    static constexpr std::string_view MaterialGone = "опять material кто-то убил, а твину нет";

    // `gone` must outlive the tween (one of the texts above).
    template <typename T, typename V, typename Get>
    static auto GuardedGetter(const Engine::Ref<T>& ref, V fallback, const std::string_view& gone, Get get) {
        return [ref, fallback, gone = &gone, get]() -> V {
            if (EngineObjectTools::IsNull(ref)) {
                Engine::Debug::LogError(*gone);
                return fallback;
            }
            return get(*ref.Get());
        };
    }
    template <typename T, typename V, typename Set>
    static auto GuardedSetter(const Engine::Ref<T>& ref, const std::string_view& gone, Set set) {
        return [ref, gone = &gone, set](const V& value) {
            if (EngineObjectTools::IsNull(ref)) {
                Engine::Debug::LogError(*gone);
                return;
            }
            set(*ref.Get(), value);
        };
    }

private:
    struct Position {
        static Engine::Vector3 Get(Engine::Transform& t) { return t.position(); }
        static void Set(Engine::Transform& t, const Engine::Vector3& v) { t.SetPosition(v); }
    };
    struct LocalPosition {
        static Engine::Vector3 Get(Engine::Transform& t) { return t.localPosition(); }
        static void Set(Engine::Transform& t, const Engine::Vector3& v) { t.SetLocalPosition(v); }
    };
    struct LocalScale {
        static Engine::Vector3 Get(Engine::Transform& t) { return t.localScale(); }
        static void Set(Engine::Transform& t, const Engine::Vector3& v) { t.SetLocalScale(v); }
    };
    struct Rotation {
        static Engine::Quaternion Get(Engine::Transform& t) { return t.rotation(); }
        static void Set(Engine::Transform& t, const Engine::Quaternion& q) { t.SetRotation(q); }
    };
    struct LocalRotation {
        static Engine::Quaternion Get(Engine::Transform& t) { return t.localRotation(); }
        static void Set(Engine::Transform& t, const Engine::Quaternion& q) { t.SetLocalRotation(q); }
    };

    struct AnchoredPosition {
        static Engine::Vector2 Get(Engine::UI::RectTransform& r) { return r.anchoredPosition(); }
        static void Set(Engine::UI::RectTransform& r, const Engine::Vector2& v) { r.SetAnchoredPosition(v); }
    };
    struct SizeDelta {
        static Engine::Vector2 Get(Engine::UI::RectTransform& r) { return r.sizeDelta(); }
        static void Set(Engine::UI::RectTransform& r, const Engine::Vector2& v) { r.SetSizeDelta(v); }
    };
    struct Pivot {
        static Engine::Vector2 Get(Engine::UI::RectTransform& r) { return r.pivot(); }
        static void Set(Engine::UI::RectTransform& r, const Engine::Vector2& v) { r.SetPivot(v); }
    };
    struct GroupAlpha {
        static float Get(Engine::UI::CanvasGroup& g) { return g.alpha(); }
        static void Set(Engine::UI::CanvasGroup& g, const float& a) { g.SetAlpha(a); }
    };

    struct GraphicColor {
        static Engine::Color Get(Engine::UI::Graphic& g) { return g.color(); }
        static void Set(Engine::UI::Graphic& g, const Engine::Color& c) { g.SetColor(c); }
    };
    struct SpriteColor {
        static Engine::Color Get(Engine::SpriteRenderer& r) { return r.color(); }
        static void Set(Engine::SpriteRenderer& r, const Engine::Color& c) { r.SetColor(c); }
    };

    template <typename T> static Engine::Ref<T> Handle(const Target<T>& t) { return t.Ref(); }

    // The alpha of a colour property: red, green and blue stay as the getter gave them at the start.
    template <typename P, typename T>
    static Engine::Tween Alpha(const Target<T>& target, float endAlpha, float duration,
                               const std::string_view& gone) {
        const Engine::Ref<T> ref = target.Ref();
        Engine::Tween tween = Engine::Tweens::ToAlpha(
            GuardedGetter(ref, Engine::Color(0, 0, 0, endAlpha), gone, [](T& t) { return P::Get(t); }),
            GuardedSetter<T, Engine::Color>(ref, gone, [](T& t, const Engine::Color& v) { P::Set(t, v); }),
            endAlpha, duration);
        if (ref.Get()) {
            tween.SetTarget(Engine::TweenTarget(ref));
        }
        return tween;
    }

    // A guarded tween of property P of a component target, with the component as its id.
    template <typename P, typename T, typename V>
    static Engine::Tween Property(const Target<T>& target, const V& end, const V& fallback, float duration,
                                  Engine::TweenAxis axis, bool snapping, const std::string_view& gone) {
        const Engine::Ref<T> ref = target.Ref();
        Engine::Tween tween = Engine::Tweens::To(
            GuardedGetter(ref, fallback, gone, [](T& t) { return P::Get(t); }),
            GuardedSetter<T, V>(ref, gone, [](T& t, const V& v) { P::Set(t, v); }), end, duration);
        tween.SetAxis(axis).SetSnapping(snapping);
        if (ref.Get()) {
            tween.SetTarget(Engine::TweenTarget(ref));
        }
        return tween;
    }

    static Engine::RotateMode ToMode(int mode) {
        return mode >= 0 && mode <= 3 ? static_cast<Engine::RotateMode>(mode) : Engine::RotateMode::Fast;
    }

    template <typename P>
    static auto Setter(const Engine::Ref<Engine::Transform>& ref, const std::string_view& gone) {
        using V = decltype(P::Get(std::declval<Engine::Transform&>()));
        return GuardedSetter<Engine::Transform, V>(ref, gone,
                                                   [](Engine::Transform& t, const V& v) { P::Set(t, v); });
    }

    // The target id is the transform (nothing when it is already gone).
    static Engine::Tween WithId(Engine::Tween tween, const Engine::Ref<Engine::Transform>& ref) {
        if (Engine::Transform* t = ref.Get()) {
            tween.SetTarget(Engine::TweenTarget(*t));
        }
        return tween;
    }

    template <typename P>
    static Engine::Tween Placement(TransformTarget target, const Engine::Vector3& end,
                                   const Engine::Vector3& fallback, float duration, Engine::TweenAxis axis,
                                   bool snapping) {
        const Engine::Ref<Engine::Transform> ref = Handle(target);
        Engine::Tween tween = Engine::Tweens::To(
            GuardedGetter(ref, fallback, TransformGone, [](Engine::Transform& t) { return P::Get(t); }),
            Setter<P>(ref, TransformGone), end, duration);
        tween.SetAxis(axis).SetSnapping(snapping);
        return WithId(tween, ref);
    }

    template <typename P>
    static Engine::Tween Turn(TransformTarget target, const Engine::Vector3& endValue, float duration,
                              int mode, const std::string_view& gone) {
        const Engine::Ref<Engine::Transform> ref = Handle(target);
        return WithId(
            Engine::Tweens::ToRotation(GuardedGetter(ref, Engine::Quaternion(1, 0, 0, 0), gone,
                                                     [](Engine::Transform& t) { return P::Get(t); }),
                                       Setter<P>(ref, gone), endValue, duration, ToMode(mode)),
            ref);
    }

public:
    static Engine::Tween TweenDOMove(TransformTarget target, const Engine::Vector3& endValue, float duration,
                                     bool snapping = false) {
        return Placement<Position>(target, endValue, endValue, duration, Engine::TweenAxis::All, snapping);
    }
    static Engine::Tween TweenDOMoveX(TransformTarget target, float endValue, float duration,
                                      bool snapping = false) {
        const Engine::Vector3 end(endValue, 0, 0);
        return Placement<Position>(target, end, end, duration, Engine::TweenAxis::X, snapping);
    }
    static Engine::Tween TweenDOMoveY(TransformTarget target, float endValue, float duration,
                                      bool snapping = false) {
        const Engine::Vector3 end(0, endValue, 0);
        return Placement<Position>(target, end, end, duration, Engine::TweenAxis::Y, snapping);
    }
    static Engine::Tween TweenDOLocalMove(TransformTarget target, const Engine::Vector3& endValue,
                                          float duration, bool snapping = false) {
        return Placement<LocalPosition>(target, endValue, endValue, duration, Engine::TweenAxis::All,
                                        snapping);
    }
    static Engine::Tween TweenDOLocalMove(TransformTarget target, float endValue, float duration,
                                          bool snapping = false) {
        const Engine::Vector3 end(endValue);
        return Placement<LocalPosition>(target, end, end, duration, Engine::TweenAxis::All, snapping);
    }
    static Engine::Tween TweenDOLocalMoveX(TransformTarget target, float endValue, float duration,
                                           bool snapping = false) {
        const Engine::Vector3 end(endValue, 0, 0);
        return Placement<LocalPosition>(target, end, end, duration, Engine::TweenAxis::X, snapping);
    }
    static Engine::Tween TweenDoScale(TransformTarget tweenTransform, const Engine::Vector3& endValue,
                                      float duration) {
        return Placement<LocalScale>(tweenTransform, endValue, endValue, duration, Engine::TweenAxis::All,
                                     false);
    }
    static Engine::Tween TweenDoScale(TransformTarget tweenTransform, float endValue, float duration) {
        const Engine::Vector3 end(endValue);
        return Placement<LocalScale>(tweenTransform, end, end, duration, Engine::TweenAxis::All, false);
    }
    // Always from startValue; not reachable through the target id.
    static Engine::Tween TweenDoScale(TransformTarget tweenTransform, float startValue, float endValue,
                                      float duration) {
        const Engine::Ref<Engine::Transform> ref = Handle(tweenTransform);
        const Engine::Vector3 start(startValue);
        return Engine::Tweens::To(
            [ref, start]() {
                if (EngineObjectTools::IsNull(ref)) {
                    Engine::Debug::LogError(TransformGone);
                }
                return start;
            },
            Setter<LocalScale>(ref, TransformGone), Engine::Vector3(endValue), duration);
    }
    static Engine::Tween TweenDOScaleX(TransformTarget target, float endValue, float duration) {
        return Placement<LocalScale>(target, Engine::Vector3(endValue, 0, 0), Engine::Vector3(endValue),
                                     duration, Engine::TweenAxis::X, false);
    }
    static Engine::Tween TweenDOScaleY(TransformTarget target, float endValue, float duration) {
        return Placement<LocalScale>(target, Engine::Vector3(0, endValue, 0), Engine::Vector3(endValue),
                                     duration, Engine::TweenAxis::Y, false);
    }
    // `mode` is the library's rotation mode: 0 the shortest way, 1 the angles as given, 2 and 3 added
    // about the world or local axes.
    static Engine::Tween TweenDORotate(TransformTarget target, const Engine::Vector3& endValue,
                                       float duration, int mode = 0) {
        return Turn<Rotation>(target, endValue, duration, mode, TransformGone);
    }
    // Turns from the rotation of startValue by rotateValue (angles in degrees) and, on completion, puts
    // the world rotation back to the start rotation. Not reachable through the target id.
    static Engine::Tween TweenDORotate(TransformTarget target, const Engine::Vector3& startValue,
                                       const Engine::Vector3& rotateValue, float duration, int mode = 0) {
        const Engine::Ref<Engine::Transform> ref = Handle(target);
        const Engine::Quaternion start = Engine::Math::Euler(startValue);
        return Engine::Tweens::ToRotation(
                   [ref, start]() {
                       if (EngineObjectTools::IsNull(ref)) {
                           Engine::Debug::LogError(TransformGone);
                       }
                       return start;
                   },
                   Setter<Rotation>(ref, TransformGone), startValue + rotateValue, duration, ToMode(mode))
            .OnComplete([ref, start] {
                // Goes through the same guard as the setter: a dead target is reported, never touched.
                if (Engine::Transform* t = ref.Get()) {
                    t->SetRotation(start);
                } else {
                    Engine::Debug::LogError(TransformGone);
                }
            });
    }
    static Engine::Tween TweenDOLocalRotate(TransformTarget target, const Engine::Vector3& endValue,
                                            float duration, int mode = 0) {
        return Turn<LocalRotation>(target, endValue, duration, mode, LocalTransformGone);
    }

    // The guard every wrapper uses: reads the property while the target lives, else logs `gone` and
    // answers `fallback`; writes it while the target lives, else logs and drops the value.

    static Engine::Tween TweenDOAnchorPos(RectTarget target, const Engine::Vector2& endValue, float duration,
                                          bool snapping = false) {
        return Property<AnchoredPosition>(target, endValue, endValue, duration, Engine::TweenAxis::All,
                                          snapping, RectTransformGone);
    }
    static Engine::Tween TweenDOAnchorPosX(RectTarget target, float endValue, float duration,
                                           bool snapping = false) {
        const Engine::Vector2 end(endValue, 0);
        return Property<AnchoredPosition>(target, end, end, duration, Engine::TweenAxis::X, snapping,
                                          RectTransformGone);
    }
    static Engine::Tween TweenDOAnchorPosY(RectTarget target, float endValue, float duration,
                                           bool snapping = false) {
        const Engine::Vector2 end(0, endValue);
        return Property<AnchoredPosition>(target, end, end, duration, Engine::TweenAxis::Y, snapping,
                                          RectTransformGone);
    }
    static Engine::Tween TweenDOSizeDelta(RectTarget target, const Engine::Vector2& endValue, float duration,
                                          bool snapping = false) {
        return Property<SizeDelta>(target, endValue, endValue, duration, Engine::TweenAxis::All, snapping,
                                   RectTransformGone);
    }
    // Also logs the error "TweenDOPivotX" on every call.
    static Engine::Tween TweenDOPivotX(RectTarget target, float endValue, float duration) {
        Engine::Debug::LogError("TweenDOPivotX");
        const Engine::Vector2 end(endValue, 0);
        return Property<Pivot>(target, end, end, duration, Engine::TweenAxis::X, false, RectTransformGone);
    }
    static Engine::Tween TweenDOFade(GroupTarget target, float endValue, float duration) {
        return Property<GroupAlpha>(target, endValue, endValue, duration, Engine::TweenAxis::All, false,
                                    CanvasGroupGone);
    }
    static Engine::Tween TweenDOFade(ImageTarget target, float endValue, float duration) {
        return Alpha<GraphicColor>(target, endValue, duration, ImageGone);
    }
    static Engine::Tween TweenDOFade(TextTarget target, float endValue, float duration) {
        return Alpha<GraphicColor>(target, endValue, duration, TextGone);
    }
    static Engine::Tween TweenDOFade(SpriteTarget target, float endValue, float duration) {
        return Alpha<SpriteColor>(target, endValue, duration, SpriteRendererGone);
    }
    // The material's main colour, alpha only.
    static Engine::Tween TweenDOFade(const MaterialTarget& target, float endValue, float duration) {
        Engine::Tween tween = Engine::Tweens::ToAlpha(
            [target, endValue]() -> Engine::Color {
                if (const Engine::MaterialPtr material = target.Lock()) {
                    return material->color();
                }
                Engine::Debug::LogError(MaterialGone);
                return Engine::Color(0, 0, 0, endValue);
            },
            [target](const Engine::Color& value) {
                if (const Engine::MaterialPtr material = target.Lock()) {
                    material->SetColor(value);
                } else {
                    Engine::Debug::LogError(MaterialGone);
                }
            },
            endValue, duration);
        if (target.Lock()) {
            tween.SetTarget(Engine::TweenTarget::Key(target.Key()));
        }
        return tween;
    }
    static Engine::Tween TweenDOColor(SpriteTarget target, const Engine::Color& endValue, float duration) {
        return Property<SpriteColor>(target, endValue, endValue, duration, Engine::TweenAxis::All, false,
                                     SpriteRendererGone);
    }
    static Engine::Tween TweenDOColor(ImageTarget target, const Engine::Color& endValue, float duration) {
        return Property<GraphicColor>(target, endValue, endValue, duration, Engine::TweenAxis::All, false,
                                      ImageGone);
    }
};

} // namespace Common::Plugins
