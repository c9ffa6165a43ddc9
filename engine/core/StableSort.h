#pragma once
// A stable sort that needs no buffer (std::stable_sort asks the heap for one), for the short lists sorted
// on every frame: equal elements keep their order. Quadratic in the worst case; keep it to short lists.
#include <iterator>
#include <utility>

namespace Engine {

template <typename It, typename Less> void StableSortInPlace(It first, It last, Less less) {
    if (first == last) {
        return;
    }
    for (It i = std::next(first); i != last; ++i) {
        auto value = std::move(*i);
        It j = i;
        for (; j != first && less(value, *std::prev(j)); --j) {
            *j = std::move(*std::prev(j));
        }
        *j = std::move(value);
    }
}

} // namespace Engine
