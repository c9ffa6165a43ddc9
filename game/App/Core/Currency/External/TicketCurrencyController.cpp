/*
 * Ties the ticket record to the event bus, while the arithmetic of adding and spending is left to
 * the base account. Init looks up the record and announces the starting amount; later
 * announcements come through the OnChanged override. Both paths read the same record pointer, so
 * listeners get the amount held at that moment.
 */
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
    .Base<App::Core::Currency::External::CurrencyController>()
    .Implements<Korvex::IControlEntity>()
    .Implements<App::Core::Currency::External::IResourceController>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(100))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100))
    .Field("m_TicketCurrencyData",
           &App::Core::Currency::External::TicketCurrencyController::m_TicketCurrencyData, Tessel::Inject{});

namespace App::Core::Currency::External {

namespace {
constexpr const char* kMissing =
    "[TicketCurrencyController] unexpected error: m_TicketCurrencyData is not exist";
} // namespace

TicketCurrencyController::TicketCurrencyController() : CurrencyController("TicketCurrencyController") {}

void TicketCurrencyController::Init() {
    // Replaces whatever the field held before; if the result is null, Record() hands null to the
    // base account as well.
    m_TicketCurrencyData =
        CurrencyAccount::FindRecord<TicketCurrencyData>(m_DataManager, "TicketCurrencyData", kMissing);
    if (m_TicketCurrencyData) {
        // Nothing has changed yet, but this gives listeners already subscribed their starting
        // amount without waiting for a first change.
        AnnounceValue();
    }
}

void TicketCurrencyController::TestAdd() {
    (void)Add(1);
}

void TicketCurrencyController::AnnounceValue() {
    // With the bus or the record missing no event goes out, rather than one carrying a made-up 0.
    if (m_EventManager && m_TicketCurrencyData) {
        m_EventManager->TriggerEvent<OnTicketCurrencyValueChange, int64_t>(m_TicketCurrencyData->Value());
    }
}

} // namespace App::Core::Currency::External
