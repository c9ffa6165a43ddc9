#include "App/Core/Currency/Calculator/Runtime/CurrencyCalculator.h"

#include <limits>

namespace Core::Currency::Calculator::Runtime {

CalculationResult CurrencyCalculator::Add(int64_t value1, int64_t value2, int64_t maxValue) const {
    if (value2 < 0) {
        return {value1, CalculationErrors::ValueBelowZero};
    }
    int64_t sum = 0;
    if (__builtin_add_overflow(value1, value2, &sum)) {
        return {std::numeric_limits<int64_t>::max(), CalculationErrors::Overflow};
    }
    if (sum > maxValue) {
        return {maxValue, CalculationErrors::BiggerThanMax};
    }
    return {sum, CalculationErrors::Success};
}

CalculationResult CurrencyCalculator::Subtract(int64_t value1, int64_t value2) const {
    if (value2 < 0) {
        return {value1, CalculationErrors::ValueBelowZero};
    }
    // With value2 >= 0 the exact difference is negative exactly when value1 < value2, and a non-negative
    // difference always fits, so the test comes before any arithmetic.
    if (value1 < value2) {
        return {value1, CalculationErrors::CurrencyNotEnough};
    }
    int64_t difference = 0;
    if (__builtin_sub_overflow(value1, value2, &difference)) {
        return {value1, CalculationErrors::Overflow};
    }
    return {difference, CalculationErrors::Success};
}

} // namespace Core::Currency::Calculator::Runtime
