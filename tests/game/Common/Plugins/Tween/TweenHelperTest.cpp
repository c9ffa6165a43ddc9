/*
 * Checks the tween helpers by stepping the global tween list by hand and comparing the target's
 * transform with the expected values. A target may be null or die while its tween runs; then reads
 * fall back, writes are dropped and an error is logged, but the tween still runs to its end. The
 * default step is 0.1 s, so a 0.3 s tween takes three updates, and the expected report counts
 * follow from such sums.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Plugins/Tween/TweenHelper.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

using Common::Plugins::TweenHelper;
using Engine::Quaternion;
using Engine::Tweens;
using Engine::Vector3;

namespace {

// Kept as std::string objects for the whole run because a Case further down stores a reference to
// one of them.
const std::string TransformGone(TweenHelper::TransformGone);
const std::string LocalTransformGone(TweenHelper::LocalTransformGone);

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the absolute value. The arc cosine of the dot product
    // is half the angle: 0.7071 gives 45, doubled to 90 degrees. Rounding can lift the product
    // just above 1, where acos would return NaN, so it is capped.
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return 2.0f * std::acos(std::min(1.0f, d)) * Engine::Math::Rad2Deg;
}

void ExpectVec(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

class TweenHelperTest : public ::testing::Test {
protected:
    // The tween list is shared by all tests, so it is emptied before and after each one. Some
    // tests also call SetUp inside a loop, to start each case from a fresh target at (1, 2, 3)
    // with scale 1.
    void SetUp() override {
        Tweens::Clear();
        object = Engine::Object::CreateDetached("target");
        target = &object->transform();
        target->SetLocalPosition({1, 2, 3});
        target->SetLocalScale({1, 1, 1});
    }
    void TearDown() override { Tweens::Clear(); }

    static void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            Tweens::Update(dt, dt);
        }
    }

    // The fixture owns the object, so object.reset() kills the target in the middle of a tween;
    // the raw target pointer dangles from then on.
    std::unique_ptr<Engine::Object> object;
    Engine::Transform* target = nullptr;
};

} // namespace

TEST_F(TweenHelperTest, EveryPlacementVariantEndsOnItsEndValue) {
    struct Case {
        const char* name;
        std::function<Engine::Tween(TweenHelper::TransformTarget)> make;
        Vector3 position; // local position at the end (no parent: the same as the world position)
        Vector3 scale;
    };
    const std::vector<Case> cases = {
        {"TweenDOMove",
         [](TweenHelper::TransformTarget t) {
             return TweenHelper::TweenDOMove(t, {4, 5, 6}, 0.5f);
         },
         {4, 5, 6},
         {1, 1, 1}},
        {"TweenDOMoveX",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDOMoveX(t, 5, 0.5f); },
         {5, 2, 3},
         {1, 1, 1}},
        {"TweenDOMoveY",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDOMoveY(t, 7, 0.5f); },
         {1, 7, 3},
         {1, 1, 1}},
        {"TweenDOLocalMove vector",
         [](TweenHelper::TransformTarget t) {
             // The explicit Vector3 selects the vector overload; the number overload in the next
             // case writes its value to all three axes.
             return TweenHelper::TweenDOLocalMove(t, Vector3(0, 1, 0), 0.5f);
         },
         {0, 1, 0},
         {1, 1, 1}},
        {"TweenDOLocalMove number",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDOLocalMove(t, 2.0f, 0.5f); },
         {2, 2, 2},
         {1, 1, 1}},
        {"TweenDOLocalMoveX",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDOLocalMoveX(t, -1, 0.5f); },
         {-1, 2, 3},
         {1, 1, 1}},
        {"TweenDoScale vector",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDoScale(t, Vector3(1, 2, 3), 0.5f); },
         {1, 2, 3},
         {1, 2, 3}},
        {"TweenDoScale number",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDoScale(t, 1.2f, 0.3f); },
         {1, 2, 3},
         {1.2f, 1.2f, 1.2f}},
        {"TweenDoScale from start",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDoScale(t, 0.0f, 3.0f, 0.5f); },
         {1, 2, 3},
         {3, 3, 3}},
        {"TweenDOScaleX",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDOScaleX(t, 2, 0.5f); },
         {1, 2, 3},
         {2, 1, 1}},
        {"TweenDOScaleY",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDOScaleY(t, 0.5f, 0.5f); },
         {1, 2, 3},
         {1, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        Engine::Tween t = c.make(target);
        EXPECT_TRUE(t.IsPlaying()) << c.name;
        // Ten steps make 1 s, more than the longest tween of the table (0.5 s), so the end value
        // has been written and the tween is gone.
        Step(10);
        EXPECT_FALSE(t.IsActive()) << c.name;
        ExpectVec(target->localPosition(), c.position, c.name);
        ExpectVec(target->localScale(), c.scale, c.name);
    }
}

TEST_F(TweenHelperTest, TheFixedStartScaleStartsFromItsStartValueNotTheCurrentScale) {
    target->SetLocalScale({5, 5, 5});
    TweenHelper::TweenDoScale(target, 0.0f, 1.0f, 1.0f);
    // After 0.01 s of 1 s the scale is still close to 0; a tween starting from the current scale
    // would be near 5.
    Step(1, 0.01f);
    EXPECT_LT(target->localScale().x, 0.1f);
}

TEST_F(TweenHelperTest, RotationsTurnTheWorldOrLocalRotationToTheGivenAngles) {
    TweenHelper::TweenDORotate(target, {0, 90, 0}, 0.5f);
    Step(10);
    EXPECT_NEAR(AngleBetween(target->rotation(), Engine::Math::Euler({0, 90, 0})), 0.0f, 0.01f);
    TweenHelper::TweenDOLocalRotate(target, {30, 0, 0}, 0.5f);
    Step(10);
    EXPECT_NEAR(AngleBetween(target->localRotation(), Engine::Math::Euler({30, 0, 0})), 0.0f, 0.01f);
}

TEST_F(TweenHelperTest, TheSpinStartsFromItsStartRotationAndEndsBackThere) {
    target->SetRotation(Engine::Math::Euler({0, 45, 0}));
    // Mode 1 turns the full 360 degrees.
    TweenHelper::TweenDORotate(target, Vector3(0, 0, 0), Vector3(0, 360, 0), 1.0f, 1)
        .SetEase(Engine::Ease::Linear);
    // Five steps are half of the 1 s, and with linear ease half of 360 is 180. The 45 degrees set
    // above must leave no trace.
    Step(5);
    EXPECT_NEAR(AngleBetween(target->rotation(), Engine::Math::Euler({0, 180, 0})), 0.0f, 0.05f);
    // Six steps rather than five carry the time past 1 s even if the added 0.1 steps fall slightly
    // short. The quaternion below, w first, is the identity, which is the start rotation.
    Step(6);
    EXPECT_NEAR(AngleBetween(target->rotation(), Quaternion(1, 0, 0, 0)), 0.0f, 0.01f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenHelperTest, KillingATargetsTweensSparesTheTwoFixedStartVariants) {
    Engine::Tween move = TweenHelper::TweenDOMove(target, {9, 9, 9}, 1.0f);
    Engine::Tween rotate = TweenHelper::TweenDORotate(target, {0, 10, 0}, 1.0f);
    Engine::Tween scale = TweenHelper::TweenDoScale(target, 0.0f, 2.0f, 1.0f);
    Engine::Tween spin = TweenHelper::TweenDORotate(target, Vector3(0), Vector3(0, 90, 0), 1.0f);
    // Kill returns how many tweens it ended. The scale and the spin, which were given their start
    // value, are not found by target, so two of the four go on.
    EXPECT_EQ(Tweens::Kill(*target), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(rotate.IsActive());
    EXPECT_TRUE(scale.IsActive());
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TweenHelperTest, ADestroyedTargetIsReportedOnEveryUpdateAndTheTweenStillCompletes) {
    Engine::LogCapture log;
    int completed = 0;
    // A 1 s tween takes ten updates: two with the target alive, then eight that each report once.
    // Of the last ten steps just five still find the tween running, so 3 + 5 = 8.
    TweenHelper::TweenDoScale(target, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    Step(2);
    EXPECT_EQ(log.Count(TransformGone), 0u);
    object.reset();
    Step(3);
    EXPECT_EQ(log.Count(TransformGone), 3u); // one per update, from the setter
    Step(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(log.Count(TransformGone), 8u); // eight updates until the end at 1 s
    EXPECT_TRUE(log.Contains(TransformGone, Engine::LogType::Error));
}

TEST_F(TweenHelperTest, ATargetGoneAtTheStartReadsTheFallbackOnceThenDropsEveryWrite) {
    struct Case {
        const char* name;
        std::function<Engine::Tween(TweenHelper::TransformTarget)> make;
        const std::string& text;
    };
    const std::vector<Case> cases = {
        {"TweenDOScaleX",
         [](TweenHelper::TransformTarget t) { return TweenHelper::TweenDOScaleX(t, 2, 0.3f); },
         TransformGone},
        {"TweenDOMove",
         [](TweenHelper::TransformTarget t) {
             return TweenHelper::TweenDOMove(t, {1, 1, 1}, 0.3f);
         },
         TransformGone},
        {"TweenDORotate",
         [](TweenHelper::TransformTarget t) {
             return TweenHelper::TweenDORotate(t, {0, 1, 0}, 0.3f);
         },
         TransformGone},
        {"TweenDOLocalRotate",
         [](TweenHelper::TransformTarget t) {
             return TweenHelper::TweenDOLocalRotate(t, {0, 1, 0}, 0.3f);
         },
         LocalTransformGone},
    };
    for (const Case& c : cases) {
        for (bool none : {true, false}) {
            // Needed for each run, since the stale case destroys the object; the new LogCapture
            // restarts the counts at zero.
            SetUp();
            Engine::LogCapture log;
            Engine::Tween t;
            if (none) {
                t = c.make(nullptr);
            } else {
                // The handle has to be made while the object lives; destroying the object then
                // leaves it stale, the second way, besides null, of having no target.
                const auto handle = Engine::Ref<Engine::Transform>::FromParts(target, object.get());
                object.reset();
                t = c.make(handle); // stale from the start
            }
            int completed = 0;
            t.OnComplete([&] { ++completed; });
            Step(1);
            EXPECT_EQ(log.Count(c.text), 2u) << c.name; // the getter's fallback, then the setter
            // 0.3 s takes three updates: one fallback read and three writes make 4, and the later
            // steps find no tween.
            Step(5);
            EXPECT_EQ(log.Count(c.text), 4u) << c.name; // the setter on each update until the end
            EXPECT_EQ(completed, 1) << c.name;
        }
    }
}

TEST_F(TweenHelperTest, TheSpinsCompletionReportsADeadTargetInsteadOfTouchingIt) {
    Engine::LogCapture log;
    TweenHelper::TweenDORotate(target, Vector3(0), Vector3(0, 90, 0), 0.2f);
    // Of the two updates in 0.2 s, the first still has its target.
    Step(1);
    object.reset();
    Step(2);
    // The last update writes (setter) and then completes (completion step): two reports.
    EXPECT_EQ(log.Count(TransformGone), 2u);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
