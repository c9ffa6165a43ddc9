#pragma once
// The ticket account, spent on the next location: announces every change with OnTicketCurrencyValueChange.
#include <cstdint>
#include <string>

#include "App/Core/Currency/External/CurrencyController.h"

namespace App::Core::Currency::External {

class TicketCurrencyController final : public CurrencyController {
public:
    TicketCurrencyController();

    void Init() override;
    [[nodiscard]] bool IsEnoughTickets(int64_t value) const { return IsEnough(value); }
    [[nodiscard]] std::string GetCurrencyKey() const override { return "Ticket"; }
    // Adds one ticket (for a test control).
    void TestAdd();

    TicketCurrencyData* m_TicketCurrencyData = nullptr;

protected:
    [[nodiscard]] CurrencyData* Record() const override { return m_TicketCurrencyData; }
    void OnChanged() override { AnnounceValue(); }

private:
    void AnnounceValue();
};

} // namespace App::Core::Currency::External
