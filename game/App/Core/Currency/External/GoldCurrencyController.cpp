#include "App/Core/Currency/External/GoldCurrencyController.h"

#include "App/Core/Currency/External/CurrencyAccount.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Core/EventBus/LiveBus.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(App::Core::Currency::External::GoldCurrencyController,
             "App.Core.Currency.External.GoldCurrencyController")
    .Implements<Korvex::IControlEntity>()
    .Implements<App::Core::Currency::External::IResourceController>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(100))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100))
    .Field("m_GoldCurrencyData", &App::Core::Currency::External::GoldCurrencyController::m_GoldCurrencyData,
           Tessel::Inject{})
    .Field("m_DataManager", &App::Core::Currency::External::GoldCurrencyController::m_DataManager,
           Tessel::Inject{})
    .Field("m_EventManager", &App::Core::Currency::External::GoldCurrencyController::m_EventManager,
           Tessel::Inject{});

namespace App::Core::Currency::External {

namespace {
constexpr const char* kAddOverflow = "[SoftCurrencyController] Overflow with add operation";
constexpr const char* kSpendOverflow = "[SoftCurrencyController] Overflow with Spend operation";
constexpr const char* kMissing = "[SoftCurrencyController] unexpected error: m_SoftCurrencyData is not exist";
} // namespace

GoldCurrencyController::GoldCurrencyController()
    : m_CurrencyCalculator(std::make_unique<::Core::Currency::Calculator::Runtime::CurrencyCalculator>()) {}

Korvex::OperationStatus GoldCurrencyController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

void GoldCurrencyController::Init() {
    if (m_EventManager && !m_Subscribed) {
        m_EventManager->Subscribe<::Core::Locations::Signals::OnLocationChange, int32_t>(
            this, [this](const int32_t& id) { OnLocationChange(id); });
        m_Subscribed = true;
    }
    m_GoldCurrencyData = CurrencyAccount::FindRecord<GoldCurrencyData>(m_DataManager, "GoldCurrencyData", kMissing);
    if (m_GoldCurrencyData) {
        AnnounceValue();
    }
}

int64_t GoldCurrencyController::GetValue() const {
    return m_GoldCurrencyData ? m_GoldCurrencyData->Value() : 0;
}

bool GoldCurrencyController::Add(int64_t value) {
    if (!CurrencyAccount::Add(*m_CurrencyCalculator, m_GoldCurrencyData, value, kAddOverflow)) {
        return false;
    }
    AnnounceValue();
    return true;
}

bool GoldCurrencyController::Spend(int64_t value) {
    if (!CurrencyAccount::Spend(*m_CurrencyCalculator, m_GoldCurrencyData, value, kSpendOverflow)) {
        return false;
    }
    AnnounceValue();
    return true;
}

bool GoldCurrencyController::IsEnoughGold(int64_t value) const {
    return CurrencyAccount::IsEnough(*m_CurrencyCalculator, m_GoldCurrencyData, value);
}

void GoldCurrencyController::AnnounceValue() {
    if (m_EventManager && m_GoldCurrencyData) {
        m_EventManager->TriggerEvent<OnCurrencyValueChange, int64_t>(m_GoldCurrencyData->Value());
    }
}

void GoldCurrencyController::OnLocationChange(int32_t) {
    // The location's scene loads next; the account announces itself when it starts there.
    if (m_GoldCurrencyData) {
        m_GoldCurrencyData->SetValue(0);
    }
}

void GoldCurrencyController::OnDestroy() {
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_EventManager->UnSubscribe<::Core::Locations::Signals::OnLocationChange>(this);
        m_Subscribed = false;
    }
}

} // namespace App::Core::Currency::External
