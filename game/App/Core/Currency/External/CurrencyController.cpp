/*
 * Runs adding and spending for an account whose record the derived class supplies through
 * Record(). CurrencyAccount decides and stores; this class then calls the hook that lets the
 * account announce the outcome.
 */
#include "App/Core/Currency/External/CurrencyController.h"

#include "App/Core/Currency/External/CurrencyAccount.h"
#include "Common/Data/IDataManager.h"
#include "Common/EventManager/IEventManager.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(App::Core::Currency::External::CurrencyController,
             "App.Core.Currency.External.CurrencyController")
    .Field("m_DataManager", &App::Core::Currency::External::CurrencyController::m_DataManager,
           Tessel::Inject{})
    .Field("m_EventManager", &App::Core::Currency::External::CurrencyController::m_EventManager,
           Tessel::Inject{});

namespace App::Core::Currency::External {

// The error texts are built once here, as each operation passes its text along whether or not it
// fails.
CurrencyController::CurrencyController(const std::string& logName)
    : m_CurrencyCalculator(std::make_unique<::Core::Currency::Calculator::Runtime::CurrencyCalculator>()),
      m_AddOverflow("[" + logName + "] Overflow with add operation"),
      m_SpendOverflow("[" + logName + "] Overflow with Spend operation") {}

int64_t CurrencyController::GetValue() const {
    // Reads as 0 when there is no record, so a zero alone does not prove an empty account.
    const CurrencyData* record = Record();
    return record ? record->Value() : 0;
}

bool CurrencyController::Add(int64_t value) {
    if (!CurrencyAccount::Add(*m_CurrencyCalculator, Record(), value, m_AddOverflow)) {
        return false;
    }
    // Called after the new amount is stored, so an override can read it with GetValue(). Adding 0
    // succeeds and gets here too.
    OnChanged();
    return true;
}

bool CurrencyController::Spend(int64_t value) {
    if (!CurrencyAccount::Spend(*m_CurrencyCalculator, Record(), value, m_SpendOverflow)) {
        // Runs for each refusal, which includes a negative amount and a missing record as well as
        // a shortage.
        OnRefused();
        return false;
    }
    OnChanged();
    return true;
}

bool CurrencyController::IsEnough(int64_t value) const {
    return CurrencyAccount::IsEnough(*m_CurrencyCalculator, Record(), value);
}

} // namespace App::Core::Currency::External
