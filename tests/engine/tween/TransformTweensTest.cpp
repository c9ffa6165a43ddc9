/*
 * Checks that transform tweens reach their targets, leave the other axes alone and stop once the
 * object behind the transform is gone. The tests build a detached object, start tweens on its
 * transform and move time on with the fixture's Step, 0.1 seconds a frame by default. Results are
 * read back from the transform, or from the tween handles once the transform no longer exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TweenFixture.h"
#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

using Engine::Object;
using Engine::TransformTweens;
using Engine::Tweens;
using Engine::Vector3;

namespace TweenTest {

namespace {

float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // Rounding can lift the dot product just above 1, where acos gives NaN, hence the cap.
    return 2.0f * std::acos(std::min(1.0f, d)) * Engine::Math::Rad2Deg;
}

void ExpectVec(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5);
    EXPECT_NEAR(actual.y, expected.y, 1e-5);
    EXPECT_NEAR(actual.z, expected.z, 1e-5);
}

} // namespace

using TransformTweensTest = TweenFixture;

TEST_F(TransformTweensTest, MovesScalesAndRotationsEndOnTheirTargets) {
    auto o = Object::CreateDetached("o");
    Engine::Transform& t = o->transform();
    t.SetPosition({1, 2, 3});
    TransformTweens::MoveX(t, 5, 1.0f);
    TransformTweens::Scale(t, 1.2f, 0.3f);
    TransformTweens::Rotate(t, {0, 90, 0}, 1.0f);
    Step(10);
    ExpectVec(t.position(), {5, 2, 3});
    ExpectVec(t.localScale(), {1.2f, 1.2f, 1.2f});
    EXPECT_NEAR(AngleBetween(t.rotation(), Engine::Math::Euler({0, 90, 0})), 0.0f, 0.01f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TransformTweensTest, AxisVariantsKeepTheOtherAxesAndLocalMovesStayLocal) {
    auto o = Object::CreateDetached("o");
    Engine::Transform& c = o->transform();
    c.SetLocalPosition({1, 1, 1});
    c.SetLocalScale({2, 3, 4});
    TransformTweens::LocalMoveY(c, 7, 0.5f);
    TransformTweens::ScaleZ(c, 8, 0.5f);
    Step(5);
    ExpectVec(c.localPosition(), {1, 7, 1});
    ExpectVec(c.localScale(), {2, 3, 8});
}

TEST_F(TransformTweensTest, TweensOfADestroyedObjectAreDroppedAndReachableByTransform) {
    auto o = Object::CreateDetached("o");
    Engine::Transform& t = o->transform();
    Engine::Tween move = TransformTweens::Move(t, {10, 0, 0}, 1.0f);
    Engine::Tween scale = TransformTweens::Scale(t, 2.0f, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // Both tweens are found although neither was given a target here: the transform tweens set it
    // themselves.
    EXPECT_EQ(Tweens::Pause(t), 2);
    EXPECT_EQ(Tweens::Play(t), 2);
    Step(1);
    // The object owns its transform, so t dangles from here on and just the two handles may be
    // used.
    o.reset();
    Step(1); // must not touch the freed transform
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
}

TEST_F(TransformTweensTest, ATransformTweenInsideASequenceSkipsADeadTarget) {
    auto o = Object::CreateDetached("o");
    Engine::Sequence s = Tweens::NewSequence().AppendInterval(0.5f).Append(
        TransformTweens::LocalMove(o->transform(), {1, 1, 1}, 0.5f));
    // 0.1 of the 0.5 second interval has passed, so the nested move has not begun when its object
    // dies.
    Step(1);
    o.reset();
    Step(10); // the nested tween starts on a dead transform: read and written as nothing
    EXPECT_FALSE(s.IsActive());
}

} // namespace TweenTest
