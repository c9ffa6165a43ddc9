/*
 * Carries the calculator's verdicts over to a saved record: the calculator works on plain numbers,
 * and only the results accepted here are written back. Every step accepts a null record and
 * reports failure for it.
 */
#include "App/Core/Currency/External/CurrencyAccount.h"

#include <limits>

#include "engine/core/Log.h"

namespace App::Core::Currency::External {

using ::Core::Currency::Calculator::Runtime::CalculationErrors;

bool CurrencyAccount::Add(const ::Core::Currency::Calculator::Runtime::ICurrencyCalculator& calculator,
                          CurrencyData* data, int64_t value, std::string_view overflowError) {
    if (!data) {
        return false;
    }
    // With the largest 64-bit amount as the cap, CurrencyCalculator reports a sum that is too big
    // as Overflow, never as BiggerThanMax.
    const auto result = calculator.Add(data->Value(), value, std::numeric_limits<int64_t>::max());
    switch (result.Result) {
    // An overflow is logged and then stored like a success: 9223372036854775800 plus 100 leaves
    // 9223372036854775807 and returns true.
    case CalculationErrors::Overflow:
        Engine::Debug::LogError(overflowError);
        [[fallthrough]];
    case CalculationErrors::Success:
    case CalculationErrors::BiggerThanMax:
        data->SetValue(result.Value);
        return true;
    default:
        return false;
    }
}

bool CurrencyAccount::Spend(const ::Core::Currency::Calculator::Runtime::ICurrencyCalculator& calculator,
                            CurrencyData* data, int64_t value, std::string_view overflowError) {
    if (!data) {
        return false;
    }
    const auto result = calculator.Subtract(data->Value(), value);
    if (result.Result == CalculationErrors::Success) {
        data->SetValue(result.Value);
        return true;
    }
    // A shortage or a negative amount is refused without a log line: spending 80 from 50 returns
    // false and leaves 50.
    if (result.Result == CalculationErrors::Overflow) {
        Engine::Debug::LogError(overflowError);
    }
    return false;
}

bool CurrencyAccount::IsEnough(const ::Core::Currency::Calculator::Runtime::ICurrencyCalculator& calculator,
                               const CurrencyData* data, int64_t value) {
    return data && calculator.Subtract(data->Value(), value).Result == CalculationErrors::Success;
}

bool CurrencyAccount::Started(CurrencyData* record, std::string_view missingError) {
    if (!record) {
        Engine::Debug::LogError(missingError);
        return false;
    }
    // From here on the record no longer reads as fresh, so code that needs the flag must look at
    // it before the account starts.
    if (record->WasCreatedJustNow()) {
        record->SetWasCreatedJustNow(false);
    }
    return true;
}

} // namespace App::Core::Currency::External
