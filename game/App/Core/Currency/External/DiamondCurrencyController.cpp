/*
 * Ties the diamond record to the shared account logic. Init finds the record, the base class adds
 * and spends over it through Record(), and a refused spend comes back to OnRefused, which signals
 * it on the event bus. Until a record is held, the account reads as 0 and refuses every operation.
 */
#include "App/Core/Currency/External/DiamondCurrencyController.h"

#include "App/Core/Currency/External/CurrencyAccount.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(App::Core::Currency::External::DiamondCurrencyController,
             "App.Core.Currency.External.DiamondCurrencyController")
    .Base<App::Core::Currency::External::CurrencyController>()
    .Implements<Korvex::IControlEntity>()
    .Implements<App::Core::Currency::External::IResourceController>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(110))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(110))
    .Field("m_DiamondCurrencyData",
           &App::Core::Currency::External::DiamondCurrencyController::m_DiamondCurrencyData,
           Tessel::Inject{});

namespace App::Core::Currency::External {

namespace {
constexpr const char* kMissing =
    "[DiamondCurrencyController] unexpected error: m_DiamondCurrencyData is not exist";
} // namespace

DiamondCurrencyController::DiamondCurrencyController() : CurrencyController("DiamondCurrencyController") {}

// Replaces whatever the field held, with null if the lookup fails. The pointer is not owned here:
// the record comes from the data manager.
void DiamondCurrencyController::Init() {
    m_DiamondCurrencyData =
        CurrencyAccount::FindRecord<DiamondCurrencyData>(m_DataManager, "DiamondCurrencyData", kMissing);
}

// Only asks and logs; unlike a refused Spend it sends no signal. A negative value or a missing
// record also gives false, with the same log text as a real shortage.
bool DiamondCurrencyController::IsEnoughDiamonds(int64_t value) const {
    const bool enough = IsEnough(value);
    if (!enough) {
        Engine::Debug::Log("[DiamondCurrencyController] not enough Diamonds.");
    }
    return enough;
}

// The signal carries no amount, so a listener learns only that a spend was refused, not by how
// much it fell short.
void DiamondCurrencyController::OnRefused() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<NotEnoughOpenSignal>();
    }
}

} // namespace App::Core::Currency::External
