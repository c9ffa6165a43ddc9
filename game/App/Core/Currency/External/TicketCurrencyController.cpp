#include "App/Core/Currency/External/TicketCurrencyController.h"

#include "App/Core/Currency/External/CurrencyAccount.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(App::Core::Currency::External::TicketCurrencyController,
             "App.Core.Currency.External.TicketCurrencyController")
    .Implements<Korvex::IControlEntity>()
    .Implements<App::Core::Currency::External::IResourceController>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(100))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100))
    .Field("m_TicketCurrencyData",
           &App::Core::Currency::External::TicketCurrencyController::m_TicketCurrencyData, Tessel::Inject{})
    .Field("m_DataManager", &App::Core::Currency::External::TicketCurrencyController::m_DataManager,
           Tessel::Inject{})
    .Field("m_EventManager", &App::Core::Currency::External::TicketCurrencyController::m_EventManager,
           Tessel::Inject{});

namespace App::Core::Currency::External {

namespace {
constexpr const char* kAddOverflow = "[TicketCurrencyController] Overflow with add operation";
constexpr const char* kSpendOverflow = "[TicketCurrencyController] Overflow with Spend operation";
constexpr const char* kMissing =
    "[TicketCurrencyController] unexpected error: m_TicketCurrencyData is not exist";
} // namespace

TicketCurrencyController::TicketCurrencyController()
    : m_CurrencyCalculator(std::make_unique<::Core::Currency::Calculator::Runtime::CurrencyCalculator>()) {}

Korvex::OperationStatus TicketCurrencyController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void TicketCurrencyController::Init() {
    m_TicketCurrencyData =
        CurrencyAccount::FindRecord<TicketCurrencyData>(m_DataManager, "TicketCurrencyData", kMissing);
    if (m_TicketCurrencyData) {
        AnnounceValue();
    }
}

int64_t TicketCurrencyController::GetValue() const {
    return m_TicketCurrencyData ? m_TicketCurrencyData->Value() : 0;
}

bool TicketCurrencyController::Add(int64_t value) {
    if (!CurrencyAccount::Add(*m_CurrencyCalculator, m_TicketCurrencyData, value, kAddOverflow)) {
        return false;
    }
    AnnounceValue();
    return true;
}

bool TicketCurrencyController::Spend(int64_t value) {
    if (!CurrencyAccount::Spend(*m_CurrencyCalculator, m_TicketCurrencyData, value, kSpendOverflow)) {
        return false;
    }
    AnnounceValue();
    return true;
}

bool TicketCurrencyController::IsEnoughTickets(int64_t value) const {
    return CurrencyAccount::IsEnough(*m_CurrencyCalculator, m_TicketCurrencyData, value);
}

void TicketCurrencyController::TestAdd() {
    (void)Add(1);
}

void TicketCurrencyController::AnnounceValue() {
    if (m_EventManager && m_TicketCurrencyData) {
        m_EventManager->TriggerEvent<OnTicketCurrencyValueChange, int64_t>(m_TicketCurrencyData->Value());
    }
}

} // namespace App::Core::Currency::External
