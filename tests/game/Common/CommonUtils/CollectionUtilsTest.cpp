/*
 * Checks the shuffle in two ways: with a scripted draw function, where the drawn bounds and the
 * resulting order are exact, and with the shared random generator, where only properties that hold
 * for every order can be tested.
 */
#include <algorithm>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>

#include "Common/CommonUtils/CollectionUtils.h"

namespace {

using Common::Utils::CollectionUtils;

TEST(CollectionUtils, DrawsFromTheEndDownToOne) {
    struct Case {
        size_t size;
        std::vector<int> bounds;
    };
    // For five elements the bounds are 5, 4, 3, 2; sizes 0 and 1 ask for no draw at all. Returning
    // 0 is valid for each of these bounds.
    const Case cases[] = {{0, {}}, {1, {}}, {2, {2}}, {5, {5, 4, 3, 2}}};
    for (const auto& c : cases) {
        std::vector<int> list(c.size);
        std::iota(list.begin(), list.end(), 0);
        std::vector<int> bounds;
        CollectionUtils::ShuffleWith(list, [&](int bound) {
            bounds.push_back(bound);
            return 0;
        });
        EXPECT_EQ(bounds, c.bounds) << c.size;
    }
}

TEST(CollectionUtils, SwapsEachPlaceWithTheDrawnIndex) {
    std::vector<char> list = {'a', 'b', 'c', 'd'};
    // i = 3 swaps with 0, i = 2 with 2 (itself), i = 1 with 0.
    std::vector<int> draws = {0, 2, 0};
    // Traced: abcd becomes dbca, stays dbca, then becomes bdca.
    size_t next = 0;
    CollectionUtils::ShuffleWith(list, [&](int) { return draws[next++]; });
    EXPECT_EQ(list, (std::vector<char>{'b', 'd', 'c', 'a'}));
}

TEST(CollectionUtils, SharedGeneratorKeepsTheElements) {
    std::vector<int> list(50);
    std::iota(list.begin(), list.end(), 0);
    CollectionUtils::Shuffle(list);
    // The order is random, so a sorted copy is compared: nothing may be lost or doubled.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(sorted, expected);
    for (int i = 0; i < 100; ++i) {
        const int v = CollectionUtils::NextBelow(3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
    }
}

} // namespace
