#pragma once
// The gold account (the soft currency): announces every change with OnCurrencyValueChange and is reset
// to 0, silently, when the player moves to another location.
#include <cstdint>
#include <string>

#include "App/Core/Currency/External/CurrencyController.h"

namespace App::Core::Currency::External {

class GoldCurrencyController final : public CurrencyController {
public:
    GoldCurrencyController();

    void Init() override;
    [[nodiscard]] bool IsEnoughGold(int64_t value) const { return IsEnough(value); }
    [[nodiscard]] std::string GetCurrencyKey() const override { return "Gold"; }
    // Announces the amount again (the daily bonus asks for it after granting gold elsewhere).
    void AnnounceValue();
    void OnLocationChange(int32_t locationId);

    GoldCurrencyData* m_GoldCurrencyData = nullptr;

    void OnDestroy() override;

protected:
    [[nodiscard]] CurrencyData* Record() const override { return m_GoldCurrencyData; }
    void OnChanged() override { AnnounceValue(); }

private:
    bool m_Subscribed = false;
};

} // namespace App::Core::Currency::External
