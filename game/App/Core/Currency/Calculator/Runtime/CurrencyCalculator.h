#pragma once
// Account arithmetic on signed 64-bit amounts that never wraps and says why it refused.
#include <cstdint>

namespace Core::Currency::Calculator::Runtime {

enum class CalculationErrors : int32_t {
    Success = 0,
    // The exact result does not fit in 64 bits; the value is the largest amount.
    Overflow = 1,
    // The sum passes the cap; the value is the cap.
    BiggerThanMax = 2,
    // A negative amount to add or subtract; the value is the amount held.
    ValueBelowZero = 3,
    // The subtraction would leave less than nothing; the value is the amount held.
    CurrencyNotEnough = 4,
};

struct CalculationResult {
    CalculationResult(int64_t value, CalculationErrors result) : Value(value), Result(result) {}
    int64_t Value;
    CalculationErrors Result;
};

class ICurrencyCalculator {
public:
    virtual ~ICurrencyCalculator() = default;
    [[nodiscard]] virtual CalculationResult Add(int64_t value1, int64_t value2, int64_t maxValue) const = 0;
    [[nodiscard]] virtual CalculationResult Subtract(int64_t value1, int64_t value2) const = 0;
};

class CurrencyCalculator final : public ICurrencyCalculator {
public:
    [[nodiscard]] CalculationResult Add(int64_t value1, int64_t value2, int64_t maxValue) const override;
    [[nodiscard]] CalculationResult Subtract(int64_t value1, int64_t value2) const override;
};

} // namespace Core::Currency::Calculator::Runtime
