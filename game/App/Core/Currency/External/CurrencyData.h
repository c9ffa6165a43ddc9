#pragma once
// The saved currency records: the amount held and whether the record was made fresh in this run.
#include <cstdint>
#include <string>

#include "Common/Data/IData.h"

namespace App::Core::Currency::External {

class CurrencyData : public Common::Data::IData {
public:
    void WhenCreateNewData() override { m_WasCreatedJustNow = true; }
    void BeforeSerialize() override {}

    [[nodiscard]] int64_t Value() const { return m_Value; }
    void SetValue(int64_t value) { m_Value = value; }
    [[nodiscard]] bool WasCreatedJustNow() const { return m_WasCreatedJustNow; }
    void SetWasCreatedJustNow(bool value) { m_WasCreatedJustNow = value; }

    // Public for the registration, which names them as the save's JSON keys.
    int64_t m_Value = 0;
    bool m_WasCreatedJustNow = false;
};

class GoldCurrencyData final : public CurrencyData {
public:
    [[nodiscard]] std::string Name() const override { return "GoldCurrencyData"; }
};

class TicketCurrencyData final : public CurrencyData {
public:
    [[nodiscard]] std::string Name() const override { return "TicketCurrencyData"; }
};

class DiamondCurrencyData final : public CurrencyData {
public:
    [[nodiscard]] std::string Name() const override { return "DiamondCurrencyData"; }
};

} // namespace App::Core::Currency::External
