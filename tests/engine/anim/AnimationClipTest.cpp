// Keyframed curves: sampling at and between keys, and clip documents good and bad.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"

using Engine::AnimationClip;
using Engine::CurveInterpolation;
using Engine::Keyframe;
using Engine::TransformCurve;
using Engine::Vector3;
using Json = nlohmann::ordered_json;

namespace {

// Path and property stay at their defaults because Sample needs neither. The keys are kept in the
// order given, with no sorting as in FromJson, so callers must list them by rising time.
TransformCurve Curve(CurveInterpolation interpolation, std::vector<Keyframe> keys) {
    TransformCurve c;
    c.interpolation = interpolation;
    c.keys = std::move(keys);
    return c;
}

// The tolerance is absolute and applied per component, which suits the small values used here. A
// failure is reported at these lines and not at the caller, so table-driven callers add a
// SCOPED_TRACE to tell which case failed.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST(AnimationCurveTest, SamplesHitKeysAndBlendBetweenThem) {
    const std::vector<Keyframe> twoKeys = {{0, {0, 0, 0}}, {1, {2, -4, 8}}};
    // Three keys: the middle one's slope comes from its neighbours, (4 - 0) / (2 - 0) = 2 on x.
    const std::vector<Keyframe> threeKeys = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {4, 0, 0}}};
    // The keys are held by pointer, so both vectors must be declared before the table and outlive
    // it.
    struct Case {
        const char* name;
        CurveInterpolation interpolation;
        const std::vector<Keyframe>* keys;
        float time;
        Vector3 expected;
    };
    // Times outside the keys clamp to the nearest end: -3 gives the first value, 7 the last. With
    // the weights noted in the rows, 1.5 on three keys gives 0.5 * 1 + 0.125 * 2 + 0.5 * 4 = 2.75,
    // and 0.5 gives 0.5 * 1 - 0.125 * 2 = 0.25. A NaN time has no place among the keys and must
    // come out as the first key, not as NaN.
    const Case cases[] = {
        {"linear at the first key", CurveInterpolation::Linear, &twoKeys, 0, {0, 0, 0}},
        {"linear at the last key", CurveInterpolation::Linear, &twoKeys, 1, {2, -4, 8}},
        {"linear halfway", CurveInterpolation::Linear, &twoKeys, 0.5f, {1, -2, 4}},
        {"linear a quarter in", CurveInterpolation::Linear, &twoKeys, 0.25f, {0.5f, -1, 2}},
        {"before the first key", CurveInterpolation::Linear, &twoKeys, -3, {0, 0, 0}},
        {"after the last key", CurveInterpolation::Smooth, &twoKeys, 7, {2, -4, 8}},
        // Flat ends: a smooth two-key curve eases in and out, 3u^2 - 2u^3 of the way.
        {"smooth a quarter in", CurveInterpolation::Smooth, &twoKeys, 0.25f, Vector3(2, -4, 8) * 0.15625f},
        {"smooth halfway", CurveInterpolation::Smooth, &twoKeys, 0.5f, {1, -2, 4}},
        {"smooth at the middle key", CurveInterpolation::Smooth, &threeKeys, 1, {1, 0, 0}},
        // u = 0.5 in [1, 2]: h00 0.5, h10 0.125, h01 0.5, h11 -0.125; slopes 2 at 1 and 0 at 2.
        {"smooth after the middle key", CurveInterpolation::Smooth, &threeKeys, 1.5f, {2.75f, 0, 0}},
        // u = 0.5 in [0, 1]: slopes 0 at 0 and 2 at 1.
        {"smooth before the middle key", CurveInterpolation::Smooth, &threeKeys, 0.5f, {0.25f, 0, 0}},
        {"linear on three keys", CurveInterpolation::Linear, &threeKeys, 1.5f, {2.5f, 0, 0}},
        {"NaN time", CurveInterpolation::Linear, &twoKeys, std::numeric_limits<float>::quiet_NaN(), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Curve(c.interpolation, *c.keys).Sample(c.time), c.expected);
    }
}

TEST(AnimationCurveTest, KeysAtOneTimeStepWithoutDividingByZero) {
    // Two keys at time 1 form a step from 1 to 5 over a segment of no width. Just before it the
    // curve is still close to 1; at time 1 itself the later key wins.
    const auto c = Curve(CurveInterpolation::Smooth, {{0, {0, 0, 0}}, {1, {1, 1, 1}}, {1, {5, 5, 5}}, {2, {5, 5, 5}}});
    EXPECT_NEAR(c.Sample(0.999f).x, 1.0f, 0.01f);
    // With each key at the same time there is no segment to blend in: the last key holds from time
    // 1 on, the first one before it.
    const auto stacked = Curve(CurveInterpolation::Smooth, {{1, {1, 1, 1}}, {1, {2, 2, 2}}, {1, {3, 3, 3}}});
    ExpectNear(stacked.Sample(1.0f), {3, 3, 3});
    ExpectNear(stacked.Sample(0.0f), {1, 1, 1});
    ExpectNear(c.Sample(1.0f), {5, 5, 5});
    // The step must not leak into the flat part after it. A slope taken across the step, (5 - 1) /
    // (2 - 1) = 4, would lift this sample to 5 + 0.125 * 4 = 5.5.
    ExpectNear(c.Sample(1.5f), {5, 5, 5});
}

TEST(AnimationClipTest, ReadsCurvesSortedWithTheirPathsAndLength) {
    // The capture must exist before the clip is read, or the check for an empty log would prove
    // nothing.
    Engine::LogCapture log;
    // The blade's keys stand in reverse time order, and its values use both accepted forms, an
    // array and an object with x, y and z. The scale curve leaves out its path and interpolation,
    // which is allowed and logs nothing.
    const auto clip = AnimationClip::FromJson(Json::parse(R"({"curves": [
        {"path": "Model/Blade", "property": "rotation", "interpolation": "smooth",
         "keys": [{"time": 0.5, "value": [90, 0, 0]}, {"time": 0, "value": {"x": 0, "y": 0, "z": 0}}]},
        {"property": "scale", "keys": [{"time": 0.25, "value": [1, 2, 1]}]}]})"),
                                              "Test");
    EXPECT_TRUE(log.Lines().empty());
    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(clip->curves().size(), 2u);
    const TransformCurve& blade = clip->curves()[0];
    EXPECT_EQ(blade.path, "Model/Blade");
    EXPECT_EQ(blade.property, Engine::CurveProperty::Rotation);
    EXPECT_EQ(blade.interpolation, CurveInterpolation::Smooth);
    ASSERT_EQ(blade.keys.size(), 2u);
    // The key written second in the document comes first once sorted.
    EXPECT_EQ(blade.keys[0].time, 0.0f);
    EXPECT_EQ(blade.keys[1].value, Vector3(90, 0, 0));
    EXPECT_EQ(clip->curves()[1].path, "");
    EXPECT_EQ(clip->length(), 0.5f); // the last key of any curve
    // An explicit length stands by itself, even with no curve to derive one from.
    EXPECT_EQ(AnimationClip::FromJson(Json::parse(R"({"length": 2, "curves": []})"), "Long")->length(), 2.0f);
}

TEST(AnimationClipTest, UnusablePartsAreLoggedAndLeftOut) {
    // `logged` is a part of the expected line; `curves` and `length` are what must survive once
    // the unusable parts are dropped.
    struct Case {
        const char* document;
        const char* logged;
        size_t curves;
        float length;
    };
    // Each document is valid JSON, so the fault is left for FromJson to find. Losses stay as small
    // as possible: in the row with five keys, 1e300 is a valid double but too large for a float,
    // one value has two numbers and one time is a string, so only the key at 0.5 stays and sets
    // the length. An unusable "length" falls back to the last key's time, 0.4 in its row, or 0
    // without curves.
    const Case cases[] = {
        {R"([1, 2])", "AnimationClip 'Bad': not a JSON object", 0, 0},
        {R"({})", "AnimationClip 'Bad': no \"curves\" array", 0, 0},
        {R"({"curves": 5})", "no \"curves\" array", 0, 0},
        {R"({"curves": [7]})", "a curve is not an object", 0, 0},
        {R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
         "has no property", 0, 0},
        {R"({"curves": [{"path": 3, "property": "scale", "keys": []}]})", "\"path\" is not a string", 0, 0},
        {R"({"curves": [{"property": "scale", "keys": "none"}]})", "has no \"keys\" array", 0, 0},
        {R"({"curves": [{"property": "scale", "keys": [{"time": -1, "value": [0, 0, 0]}]}]})",
         "has no usable key", 0, 0},
        {R"({"curves": [{"property": "scale", "keys": [{"time": 1e300, "value": [0, 0, 0]},
            {"time": 1, "value": [1e300, 0, 0]}, {"time": 1, "value": [0, 0]}, {"time": "1", "value": [0, 0, 0]},
            {"time": 0.5, "value": [1, 1, 1]}]}]})",
         "has a key without a usable time and value", 1, 0.5f},
        {R"({"curves": [{"property": "position", "interpolation": "bouncy", "keys": [{"time": 1, "value": [0, 0, 0]}]}]})",
         "has interpolation 'bouncy'; using linear", 1, 1},
        {R"({"length": "NaN", "curves": [{"property": "scale", "keys": [{"time": 0.4, "value": [1, 1, 1]}]}]})",
         "length \"NaN\" is not usable; using 0.4", 1, 0.4f},
        {R"({"length": -2, "curves": []})", "length -2 is not usable; using 0", 0, 0},
        {R"({"length": 1e300, "curves": []})", "length 1e+300 is not usable", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // A fresh capture for each case, so that a line from an earlier document can't satisfy
        // this one.
        Engine::LogCapture log;
        const auto clip = AnimationClip::FromJson(Json::parse(c.document), "Bad");
        // Even a document that is no object yields an empty clip, not null.
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines()[0]);
        EXPECT_EQ(clip->curves().size(), c.curves);
        EXPECT_EQ(clip->length(), c.length);
        // A curve left without keys is dropped whole, so code that samples a clip's curves can
        // count on at least one key.
        for (const auto& curve : clip->curves()) {
            EXPECT_FALSE(curve.keys.empty());
        }
    }
}
