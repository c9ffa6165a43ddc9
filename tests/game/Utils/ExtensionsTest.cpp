/*
 * Checks the null, empty and index tests on vectors, the extraction of rows and columns from a
 * two-dimensional array, and the text lookup behind LocalizeStub. The lookup is static state
 * shared by the whole process, so the last test installs it, uses it and clears it again; left
 * installed, it would change what later tests read.
 */
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/Extensions/ArrayExtentions.h"
#include "Utils/Extensions/LocalizeStub.h"

namespace {

using Utils::Extensions::Array2D;
using Utils::Extensions::ArrayExtentions;
using Utils::Extensions::LocalizeStub;

TEST(ArrayExtentions, NullOrEmptyAndIndexValidation) {
    const std::vector<int>* none = nullptr;
    const std::vector<int> empty;
    const std::vector<int> three = {1, 2, 3};
    EXPECT_TRUE(ArrayExtentions::IsNullOrEmpty(none));
    EXPECT_TRUE(ArrayExtentions::IsNullOrEmpty(&empty));
    EXPECT_TRUE(ArrayExtentions::IsNullOrEmpty(empty));
    EXPECT_FALSE(ArrayExtentions::IsNullOrEmpty(three));
    EXPECT_TRUE(ArrayExtentions::ValidateIndex(three, 0));
    EXPECT_TRUE(ArrayExtentions::ValidateIndex(three, 2));
    EXPECT_FALSE(ArrayExtentions::ValidateIndex(three, 3));
    EXPECT_FALSE(ArrayExtentions::ValidateIndex(three, -1));
}

TEST(ArrayExtentions, RowsAndColumns) {
    Array2D<int> m(2, 3);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Each cell encodes its own place, so swapped indices show in the result: cell (1, 2)
            // holds 12, and row 1 reads 10, 11, 12.
            m(r, c) = r * 10 + c;
        }
    }
    EXPECT_EQ(ArrayExtentions::GetRow(m, 1), (std::vector<int>{10, 11, 12}));
    EXPECT_EQ(ArrayExtentions::GetColumn(m, 2), (std::vector<int>{2, 12}));
    // A row or column outside the matrix fails with an out-of-range error.
    for (const int row : {-1, 2, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        EXPECT_THROW((void)ArrayExtentions::GetRow(m, row), std::out_of_range) << row;
    }
    for (const int column : {-1, 3, std::numeric_limits<int>::max()}) {
        EXPECT_THROW((void)ArrayExtentions::GetColumn(m, column), std::out_of_range) << column;
    }
}

TEST(LocalizeStub, KeysReadAsThemselvesUntilALookupIsInstalled) {
    EXPECT_EQ(LocalizeStub::Localize("time/d"), "time/d");
    LocalizeStub::SetLookup(
        [](std::string_view key) { return "T(" + std::string(key) + ")"; },
        [](std::string_view tag, std::string_view key) { return std::string(tag) + ":" + std::string(key); });
    EXPECT_EQ(LocalizeStub::Localize("time/d"), "T(time/d)");
    EXPECT_EQ(LocalizeStub::LocalizeFast("time/d"), "T(time/d)");
    // A tag as second argument selects the two-argument lookup, which receives the tag first and
    // the key second.
    EXPECT_EQ(LocalizeStub::LocalizeFast("ok", "ui"), "ui:ok");
    // Two empty functions uninstall both lookups; a tagged key then reads as the bare key, without
    // its tag.
    LocalizeStub::SetLookup({}, {});
    EXPECT_EQ(LocalizeStub::LocalizeFast("ok", "ui"), "ok");
}

} // namespace
