/*
 * Checks the range and random helpers: mapping between a fraction and a value in a range, the JSON
 * form of a range, and drawing an element from a list. The functions are called directly; the
 * random test seeds the engine's shared generator first.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Common/Serialization/JsonMemorySerializer.h"
#include "Core/Tech/Extensions/RandomExtensions.h"
#include "Core/Tech/Extensions/RangeExtensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

using Core::Tech::Config::Custom::RangeConfig;
using Core::Tech::Extensions::RandomExtensions;
using Core::Tech::Extensions::RangeExtensions;

// Denormalize gives min + n * (max - min), so in the range 2 to 4 the fraction 0.5 gives 3. A
// fraction of 1.5 gives 5, beyond the maximum, because callers may extrapolate.
TEST(RangeExtensionsTest, DenormalizeAndNormalizeAreInverseWithoutClamping) {
    const RangeConfig<float> range(2, 4);
    EXPECT_EQ(RangeExtensions::Denormalize(range, 0), 2.0f);
    EXPECT_EQ(RangeExtensions::Denormalize(range, 1), 4.0f);
    EXPECT_EQ(RangeExtensions::Denormalize(range, 0.5f), 3.0f);
    EXPECT_EQ(RangeExtensions::Normalize(range, 3), 0.5f);
    EXPECT_EQ(RangeExtensions::Denormalize(range, 1.5f), 5.0f);
    for (float n : {0.0f, 0.25f, 0.8f}) {
        // Compared with a tolerance, as 0.8 has no exact float form and the way there and back may
        // round.
        EXPECT_FLOAT_EQ(RangeExtensions::Normalize(range, RangeExtensions::Denormalize(range, n)), n);
    }
}

TEST(RangeExtensionsTest, ARangeIsWrittenAsMinAndMax) {
    Common::Serialization::JsonMemorySerializer serializer;
    // The whole text is compared, so the member names, their order and the indentation are all
    // part of what is checked.
    EXPECT_EQ(serializer.Save(RangeConfig<float>(0.5f, 2)), "{\n  \"min\": 0.5,\n  \"max\": 2.0\n}");
    // The members come in the opposite order here: reading goes by name, not by position.
    auto read = serializer.Load<RangeConfig<float>>(R"({"max": 3, "min": 1})");
    ASSERT_TRUE(read.IsExist());
    EXPECT_EQ(read.Object().Min, 1.0f);
    EXPECT_EQ(read.Object().Max, 3.0f);
}

TEST(RandomExtensionsTest, EveryElementCanBeDrawnAndAnEmptyListIsRefused) {
    // The fixed seed makes the draws the same on every run, so the test cannot fail by chance.
    Engine::Random::InitState(7);
    const std::vector<int> ids = {3, 5, 8};
    std::set<int> seen;
    // With three elements, 200 draws are far more than needed to meet each one, including the
    // first and last, where an index error would show.
    for (int i = 0; i < 200; ++i) {
        seen.insert(RandomExtensions::GetRandom(ids));
    }
    EXPECT_EQ(seen, (std::set<int>{3, 5, 8}));
    Engine::LogCapture log;
    // An empty list gives a default-constructed element together with a logged error, not an
    // exception or a read past the end.
    EXPECT_EQ(RandomExtensions::GetRandom(std::vector<std::string>{}), "");
    EXPECT_TRUE(log.Contains("the list is empty", Engine::LogType::Error));
}

} // namespace
