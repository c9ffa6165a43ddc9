#pragma once
// Collection helpers over one process-wide random generator that is never reseeded.
#include <cstddef>
#include <random>
#include <utility>

namespace Common::Utils {

class CollectionUtils {
public:
    // Fisher-Yates (Durstenfeld) from the end: for i = n-1 down to 1, swap i with a k drawn from 0..i.
    // Fewer than two elements: nothing changes and nothing is drawn.
    template <typename List> static void Shuffle(List& list) {
        ShuffleWith(list, [](int bound) { return NextBelow(bound); });
    }

    // The same with a given source of integers: `nextBelow(n)` returns a value in [0, n).
    template <typename List, typename NextBelow> static void ShuffleWith(List& list, NextBelow&& nextBelow) {
        const auto n = static_cast<int>(list.size());
        for (int i = n - 1; i >= 1; --i) {
            const int k = nextBelow(i + 1);
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(i)]);
        }
    }

    // The shared generator's next integer in [0, bound); main thread only.
    [[nodiscard]] static int NextBelow(int bound);
};

} // namespace Common::Utils
