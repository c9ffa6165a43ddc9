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
    .Implements<Korvex::IControlEntity>()
    .Implements<App::Core::Currency::External::IResourceController>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(110))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(110))
    .Field("m_DiamondCurrencyData",
           &App::Core::Currency::External::DiamondCurrencyController::m_DiamondCurrencyData, Tessel::Inject{})
    .Field("m_DataManager", &App::Core::Currency::External::DiamondCurrencyController::m_DataManager,
           Tessel::Inject{})
    .Field("m_EventManager", &App::Core::Currency::External::DiamondCurrencyController::m_EventManager,
           Tessel::Inject{});

namespace App::Core::Currency::External {

namespace {
constexpr const char* kAddOverflow = "[DiamondCurrencyController] Overflow with add operation";
constexpr const char* kSpendOverflow = "[DiamondCurrencyController] Overflow with Spend operation";
constexpr const char* kMissing =
    "[DiamondCurrencyController] unexpected error: m_DiamondCurrencyData is not exist";
} // namespace

DiamondCurrencyController::DiamondCurrencyController()
    : m_CurrencyCalculator(std::make_unique<::Core::Currency::Calculator::Runtime::CurrencyCalculator>()) {}

Korvex::OperationStatus DiamondCurrencyController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void DiamondCurrencyController::Init() {
    m_DiamondCurrencyData =
        CurrencyAccount::FindRecord<DiamondCurrencyData>(m_DataManager, "DiamondCurrencyData", kMissing);
}

int64_t DiamondCurrencyController::GetValue() const {
    return m_DiamondCurrencyData ? m_DiamondCurrencyData->Value() : 0;
}

bool DiamondCurrencyController::Add(int64_t value) {
    return CurrencyAccount::Add(*m_CurrencyCalculator, m_DiamondCurrencyData, value, kAddOverflow);
}

bool DiamondCurrencyController::Spend(int64_t value) {
    if (CurrencyAccount::Spend(*m_CurrencyCalculator, m_DiamondCurrencyData, value, kSpendOverflow)) {
        return true;
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<NotEnoughOpenSignal>();
    }
    return false;
}

bool DiamondCurrencyController::IsEnoughDiamonds(int64_t value) const {
    const bool enough = CurrencyAccount::IsEnough(*m_CurrencyCalculator, m_DiamondCurrencyData, value);
    if (!enough) {
        Engine::Debug::Log("[DiamondCurrencyController] not enough Diamonds.");
    }
    return enough;
}

} // namespace App::Core::Currency::External
