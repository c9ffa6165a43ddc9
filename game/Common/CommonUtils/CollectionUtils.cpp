/*
 * Draws bounded integers from a single generator that is seeded from the random device on first
 * use.
 */
#include "Common/CommonUtils/CollectionUtils.h"

namespace Common::Utils {

namespace {
std::mt19937& Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}
} // namespace

int CollectionUtils::NextBelow(int bound) {
    if (bound <= 1) {
        return 0;
    }
    // Both ends of the distribution are inclusive, so a bound of 6 gives 0 to 5. Bounds of 1 or
    // less were answered above, which keeps the upper end from falling below 0.
    std::uniform_int_distribution<int> dist(0, bound - 1);
    return dist(Rng());
}

} // namespace Common::Utils
