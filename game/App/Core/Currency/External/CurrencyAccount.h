#pragma once
// The arithmetic steps the three account controllers share: add with the largest amount as the cap,
// spend that never goes below zero, the enough test, and finding the saved record at start.
#include <cstdint>
#include <string>
#include <string_view>

#include "App/Core/Currency/Calculator/Runtime/CurrencyCalculator.h"
#include "App/Core/Currency/External/CurrencyData.h"
#include "Common/Data/IDataManager.h"

namespace App::Core::Currency::External {

class CurrencyAccount {
public:
    // Stores the saturated sum (logging `overflowError` when it passed the largest amount) and returns true;
    // a negative value or a missing record changes nothing and returns false.
    static bool Add(const ::Core::Currency::Calculator::Runtime::ICurrencyCalculator& calculator,
                    CurrencyData* data, int64_t value, std::string_view overflowError);
    // Stores the difference and returns true, or changes nothing and returns false (logging
    // `overflowError` on an arithmetic overflow).
    static bool Spend(const ::Core::Currency::Calculator::Runtime::ICurrencyCalculator& calculator,
                      CurrencyData* data, int64_t value, std::string_view overflowError);
    // Whether Spend(value) would succeed; changes nothing.
    [[nodiscard]] static bool IsEnough(const ::Core::Currency::Calculator::Runtime::ICurrencyCalculator& calculator,
                                       const CurrencyData* data, int64_t value);
    // The manager's record under `name` when it is a T, else none with `missingError` logged. A fresh
    // record's created-now flag is cleared.
    template <typename T>
    [[nodiscard]] static T* FindRecord(Common::Data::IDataManager* manager, const std::string& name,
                                       std::string_view missingError) {
        T* record = nullptr;
        if (manager) {
            auto found = manager->GetData(name);
            record = found.IsExist() ? dynamic_cast<T*>(found.Object()) : nullptr;
        }
        return Started(record, missingError) ? record : nullptr;
    }

private:
    static bool Started(CurrencyData* record, std::string_view missingError);
};

} // namespace App::Core::Currency::External
