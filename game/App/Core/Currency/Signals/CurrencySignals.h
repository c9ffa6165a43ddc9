#pragma once
// The currency accounts' signals on the event bus.
namespace App::Core::Currency::External {

// The new gold amount (int64_t) after every change of the gold account.
struct OnCurrencyValueChange {};
// The new ticket amount (int64_t) after every change of the ticket account.
struct OnTicketCurrencyValueChange {};
// A diamond spending was refused.
struct NotEnoughOpenSignal {};
struct NotEnoughCloseButtonSignal {};
struct NotEnoughEnergySignal {};

} // namespace App::Core::Currency::External
