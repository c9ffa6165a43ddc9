#pragma once
// The diamond account (the hard currency): announces nothing but a refused spending (NotEnoughOpenSignal).
#include <cstdint>
#include <string>

#include "App/Core/Currency/External/CurrencyController.h"

namespace App::Core::Currency::External {

class DiamondCurrencyController final : public CurrencyController {
public:
    DiamondCurrencyController();

    void Init() override;
    [[nodiscard]] bool IsEnoughDiamonds(int64_t value) const;
    [[nodiscard]] std::string GetCurrencyKey() const override { return "Diamond"; }

    DiamondCurrencyData* m_DiamondCurrencyData = nullptr;

protected:
    [[nodiscard]] CurrencyData* Record() const override { return m_DiamondCurrencyData; }
    void OnRefused() override;
};

} // namespace App::Core::Currency::External
