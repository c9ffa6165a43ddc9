/*
 * Checks the easing functions against reference formulas computed in double, then checks that
 * tweens really use them. The reference functions feed StandardCases, a table pairing each ease
 * with its formula, which one test samples at the shared Points and another uses for the exact
 * ends, clamping and NaN. A separate table covers the eases that take parameters. The curve tests
 * evaluate EaseCurve directly, and the last test runs tweens through the fixture to see which ease
 * each one picks up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/Ease.h"

using Engine::Ease;
using Engine::EaseEvaluate;

namespace {

constexpr double Pi = std::numbers::pi;

// The classic closed forms with start 0, change 1 and duration 1, written out independently.
double OutBounceRef(double t) {
    // Four parabolas share the factor 7.5625 = 2.75 * 2.75, so the first reaches 1 exactly at t =
    // 1 / 2.75. Each later piece is shifted to its own centre and lifted so that it starts and
    // ends at 1: the second has a half width of 0.5 / 2.75, giving 0.25 + 0.75 = 1.
    if (t < 1 / 2.75) {
        return 7.5625 * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Returns the phase shift that makes the sine equal -1/a at t = 0, so the out form starts at a *
// (-1/a) + 1 = 0. The amplitude is passed by reference because raising it to 1 must also reach the
// caller's formula, and asin(1/a) is undefined below 1. For a = 2 and p = 0.5 the shift is 0.5 /
// 12, about 0.0417.
double ElasticShiftRef(double& a, double p) {
    if (a < 1) {
        a = 1;
        return p / 4;
    }
    return p / (2 * Pi) * std::asin(1 / a);
}

double InElasticRef(double t, double a, double p) {
    // The formula does not land on the ends by itself: with a = 1 and p = 0.3 it gives about
    // -0.0005 at t = 0, far outside the tolerance of the tests.
    if (t == 0 || t == 1) {
        return t;
    }
    const double s = ElasticShiftRef(a, p);
    t -= 1;
    return -(a * std::pow(2, 10 * t) * std::sin((t - s) * (2 * Pi) / p));
}

double OutElasticRef(double t, double a, double p) {
    if (t == 0 || t == 1) {
        return t;
    }
    // Has to run before a is used below, since it may raise a.
    const double s = ElasticShiftRef(a, p);
    return a * std::pow(2, -10 * t) * std::sin((t - s) * (2 * Pi) / p) + 1;
}

double InOutElasticRef(double t, double a, double p) {
    if (t == 0 || t == 1) {
        return t;
    }
    const double s = ElasticShiftRef(a, p);
    // Doubling t gives each half its own run of 0 to 1 at half height. At t = 0.5 the second
    // branch yields -0.5 + 1 = 0.5, where the halves meet.
    t *= 2;
    if (t < 1) {
        t -= 1;
        return -0.5 * a * std::pow(2, 10 * t) * std::sin((t - s) * (2 * Pi) / p);
    }
    t -= 1;
    return a * std::pow(2, -10 * t) * std::sin((t - s) * (2 * Pi) / p) * 0.5 + 1;
}

double InBackRef(double t, double s) {
    // Negative while t is below s / (s + 1), about 0.63 for s = 1.70158. With s = 0 this is a
    // plain cubic.
    return t * t * ((s + 1) * t - s);
}
double OutBackRef(double t, double s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
double InOutBackRef(double t, double s) {
    // The overshoot is enlarged before the curve is split into halves, so 1.70158 becomes about
    // 2.5949.
    s *= 1.525;
    t *= 2;
    if (t < 1) {
        return 0.5 * (t * t * ((s + 1) * t - s));
    }
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

struct EaseCase {
    Ease ease;
    std::function<double(double)> reference;
};

std::vector<EaseCase> StandardCases() {
    // The lambdas capture s by value because they outlive this function inside the returned
    // vector.
    const double s = 1.70158;
    return {
        {Ease::Linear, [](double t) { return t; }},
        {Ease::InSine, [](double t) { return -std::cos(t * Pi / 2) + 1; }},
        {Ease::OutSine, [](double t) { return std::sin(t * Pi / 2); }},
        {Ease::InOutSine, [](double t) { return -0.5 * (std::cos(Pi * t) - 1); }},
        {Ease::InQuad, [](double t) { return t * t; }},
        {Ease::OutQuad, [](double t) { return -t * (t - 2); }},
        {Ease::InOutQuad,
         [](double t) {
             // For t = 0.75 the doubled value 1.5 takes the second branch as 0.5, giving -0.5 *
             // (0.5 * -1.5 - 1) = 0.875.
             t *= 2;
             if (t < 1) {
                 return 0.5 * t * t;
             }
             t -= 1;
             return -0.5 * (t * (t - 2) - 1);
         }},
        {Ease::InCubic, [](double t) { return t * t * t; }},
        {Ease::OutCubic, [](double t) { return std::pow(t - 1, 3) + 1; }},
        {Ease::InOutCubic,
         [](double t) {
             t *= 2;
             return t < 1 ? 0.5 * t * t * t : 0.5 * (std::pow(t - 2, 3) + 2);
         }},
        {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
        {Ease::OutQuart, [](double t) { return -(std::pow(t - 1, 4) - 1); }},
        {Ease::InOutQuart,
         [](double t) {
             t *= 2;
             return t < 1 ? 0.5 * std::pow(t, 4) : -0.5 * (std::pow(t - 2, 4) - 2);
         }},
        {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
        {Ease::OutQuint, [](double t) { return std::pow(t - 1, 5) + 1; }},
        {Ease::InOutQuint,
         [](double t) {
             t *= 2;
             return t < 1 ? 0.5 * std::pow(t, 5) : 0.5 * (std::pow(t - 2, 5) + 2);
         }},
        {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }},
        {Ease::OutExpo, [](double t) { return t == 1 ? 1 : -std::pow(2, -10 * t) + 1; }},
        {Ease::InOutExpo,
         [](double t) {
             // Without this, t = 0 would give 0.5 * 2^-10, about 0.0005, instead of 0.
             if (t == 0 || t == 1) {
                 return t;
             }
             t *= 2;
             return t < 1 ? 0.5 * std::pow(2, 10 * (t - 1)) : 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
         }},
        {Ease::InCirc, [](double t) { return -(std::sqrt(1 - t * t) - 1); }},
        {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
        {Ease::InOutCirc,
         [](double t) {
             t *= 2;
             if (t < 1) {
                 return -0.5 * (std::sqrt(1 - t * t) - 1);
             }
             t -= 2;
             return 0.5 * (std::sqrt(1 - t * t) + 1);
         }},
        {Ease::InBack, [s](double t) { return InBackRef(t, s); }},
        {Ease::OutBack, [s](double t) { return OutBackRef(t, s); }},
        {Ease::InOutBack, [s](double t) { return InOutBackRef(t, s); }},
        {Ease::InElastic, [](double t) { return InElasticRef(t, 1, 0.3); }},
        {Ease::OutElastic, [](double t) { return OutElasticRef(t, 1, 0.3); }},
        {Ease::InOutElastic, [](double t) { return InOutElasticRef(t, 1, 0.45); }},
        {Ease::InBounce, [](double t) { return 1 - OutBounceRef(1 - t); }},
        {Ease::OutBounce, [](double t) { return OutBounceRef(t); }},
        {Ease::InOutBounce,
         [](double t) {
             // The first half is the bounce mirrored in time and value. At t = 0.25 it takes
             // OutBounceRef(0.5) = 0.765625 and returns (1 - 0.765625) * 0.5 = 0.1171875.
             return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) * 0.5 : OutBounceRef(2 * t - 1) * 0.5 + 0.5;
         }},
    };
}

// The points put at least two samples in each of the four bounce arcs, and 0.5 sits on the switch
// between the halves of the in-out eases.
const double Points[] = {0.0, 0.05, 0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9, 0.97, 1.0};

} // namespace

TEST(EaseTest, EveryStandardEaseMatchesItsClosedFormAcrossTheRange) {
    for (const EaseCase& c : StandardCases()) {
        for (double t : Points) {
            // The ease works on a float and the reference on a double, so the tolerance has to
            // cover float rounding.
            EXPECT_NEAR(EaseEvaluate(c.ease, static_cast<float>(t)), c.reference(t), 2e-5)
                << Engine::EaseName(c.ease) << " at " << t;
        }
    }
}

TEST(EaseTest, StandardEasesHitTheEndsExactlyAndClampOutsideZeroToOne) {
    for (const EaseCase& c : StandardCases()) {
        // Compared exactly, not with a tolerance, so a tween finishes on its precise end value.
        EXPECT_EQ(EaseEvaluate(c.ease, 0.0f), 0.0f) << Engine::EaseName(c.ease);
        EXPECT_EQ(EaseEvaluate(c.ease, 1.0f), 1.0f) << Engine::EaseName(c.ease);
        EXPECT_EQ(EaseEvaluate(c.ease, -0.5f), 0.0f) << Engine::EaseName(c.ease);
        EXPECT_EQ(EaseEvaluate(c.ease, 2.0f), 1.0f) << Engine::EaseName(c.ease);
        // NaN fails every ordered comparison, so a clamp that only tests below 0 and above 1 would
        // let it through.
        EXPECT_EQ(EaseEvaluate(c.ease, std::nanf("")), 0.0f) << Engine::EaseName(c.ease);
    }
}

TEST(EaseTest, BackOvershootAndElasticAmplitudeAndPeriodAreSettable) {
    struct ParamCase {
        Ease ease;
        // p1 is the overshoot for the back eases and the amplitude for the elastic ones. p2 is the
        // elastic period; the back rows pass -1 and their references take no second parameter.
        float p1;
        float p2;
        std::function<double(double)> reference;
    };
    // The OutBack row with overshoot 0 shows that zero counts as a real setting and does not
    // select the default: the result must be the plain cubic.
    const std::vector<ParamCase> cases = {
        {Ease::InBack, 2.5f, -1, [](double t) { return InBackRef(t, 2.5); }},
        {Ease::OutBack, 0.0f, -1, [](double t) { return OutBackRef(t, 0.0); }},
        {Ease::InOutBack, 4.0f, -1, [](double t) { return InOutBackRef(t, 4.0); }},
        {Ease::OutElastic, 2.0f, 0.5f, [](double t) { return OutElasticRef(t, 2.0, 0.5); }},
        {Ease::InElastic, 1.5f, 0.2f, [](double t) { return InElasticRef(t, 1.5, 0.2); }},
        // An amplitude below 1 is raised to 1 and shifts by a quarter period.
        {Ease::InOutElastic, 0.5f, 0.6f, [](double t) { return InOutElasticRef(t, 0.5, 0.6); }},
    };
    for (const ParamCase& c : cases) {
        for (double t : Points) {
            EXPECT_NEAR(EaseEvaluate(c.ease, static_cast<float>(t), c.p1, c.p2), c.reference(t), 2e-5)
                << Engine::EaseName(c.ease) << " at " << t;
        }
    }
    // The default overshoot really overshoots.
    EXPECT_LT(EaseEvaluate(Ease::InBack, 0.3f), 0.0f);
    // OutBack(0.7) is 1 + 0.09 * (1.70158 - 0.3 * 2.70158), about 1.08.
    EXPECT_GT(EaseEvaluate(Ease::OutBack, 0.7f), 1.0f);
}

TEST(EaseCurveTest, LinearCurvePassesThroughItsPointsAndIsStraightBetweenThem) {
    const Engine::EaseCurve curve = Engine::EaseCurve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.0f);
    // 0.875 is three quarters of the way along the falling segment from 1 to 0.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.875f), 0.25f);
    // Flat outside the keys.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(3.0f), 0.0f);
}

TEST(EaseCurveTest, KeysAreSortedAndHermiteTangentsShapeTheSegment) {
    // Unsorted keys; zero tangents make a smooth step: 3u^2 - 2u^3.
    const Engine::EaseCurve curve({{1.0f, 1.0f, 0, 0}, {0.0f, 0.0f, 0, 0}});
    // The expected value is 0.15625, well away from the 0.25 a straight segment would give.
    EXPECT_NEAR(curve.Evaluate(0.25f), 3 * 0.0625 - 2 * 0.015625, 1e-6);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5, 1e-6);
    const Engine::EaseCurve smooth = Engine::EaseCurve::Smooth({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}});
    // The smooth curve still passes through its middle key, and halfway to it stays between the
    // values of the two neighbouring keys.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.8f);
    EXPECT_GT(smooth.Evaluate(0.25f), 0.0f);
    EXPECT_LT(smooth.Evaluate(0.25f), 0.8f);
    // No keys: the identity.
    EXPECT_FLOAT_EQ(Engine::EaseCurve().Evaluate(0.3f), 0.3f);
}

namespace TweenTest {

using EaseInTweenTest = TweenFixture;

TEST_F(EaseInTweenTest, TweensUseTheDefaultEaseTheSetEaseAndCustomCurves) {
    float a = 0, b = 0, c = 0, d = 0;
    Engine::Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    Engine::Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::InCubic);
    Engine::Tweens::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f).SetEase([](float t) {
        return t * t * t * t;
    });
    Engine::Tweens::To([&] { return d; }, [&](float v) { d = v; }, 1.0f, 1.0f)
        .SetEase(Engine::EaseCurve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}}));
    // A quarter of the way through, the default OutQuad gives 0.4375, the cubic 0.25^3, the lambda
    // 0.25^4, and the curve is halfway up its first segment.
    Step(1, 0.25f);
    EXPECT_NEAR(a, EaseEvaluate(Ease::OutQuad, 0.25f), 1e-6);
    EXPECT_NEAR(b, 0.015625f, 1e-6);
    EXPECT_NEAR(c, 0.00390625f, 1e-6);
    EXPECT_NEAR(d, 0.5f, 1e-6);

    // e is created after the change and sets no ease of its own, so it must follow the new default
    // and read 0.25.
    Engine::Tweens::SetDefaultEase(Ease::Linear);
    float e = 0;
    Engine::Tweens::To([&] { return e; }, [&](float v) { e = v; }, 1.0f, 1.0f);
    Step(1, 0.25f);
    EXPECT_NEAR(e, 0.25f, 1e-6);
}

} // namespace TweenTest
