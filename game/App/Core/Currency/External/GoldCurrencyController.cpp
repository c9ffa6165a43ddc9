/*
 * Keeps the gold account, which belongs to one location: a location change sets it to zero. Init
 * subscribes to that change, finds the saved record and announces its amount on the event bus. The
 * reset itself is silent, and OnDestroy ends the subscription, whose callback points at this
 * object.
 */
#include "App/Core/Currency/External/GoldCurrencyController.h"

#include "App/Core/Currency/External/CurrencyAccount.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(App::Core::Currency::External::GoldCurrencyController,
             "App.Core.Currency.External.GoldCurrencyController")
    .Base<App::Core::Currency::External::CurrencyController>()
    .Implements<Korvex::IControlEntity>()
    .Implements<App::Core::Currency::External::IResourceController>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(100))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(100))
    .Field("m_GoldCurrencyData", &App::Core::Currency::External::GoldCurrencyController::m_GoldCurrencyData,
           Tessel::Inject{});

namespace App::Core::Currency::External {

namespace {
// Log texts call this account SoftCurrencyController, here and in the overflow errors built from
// the constructor's name, so search the log for that name.
constexpr const char* kMissing = "[SoftCurrencyController] unexpected error: m_SoftCurrencyData is not exist";
} // namespace

GoldCurrencyController::GoldCurrencyController() : CurrencyController("SoftCurrencyController") {}

void GoldCurrencyController::Init() {
    // Subscribing does not depend on the record, so it happens even when the lookup below fails;
    // the handler checks for null itself. The flag keeps a repeated Init from subscribing twice.
    if (m_EventManager && !m_Subscribed) {
        m_EventManager->Subscribe<::Core::Locations::Signals::OnLocationChange, int32_t>(
            this, [this](const int32_t& id) { OnLocationChange(id); });
        m_Subscribed = true;
    }
    m_GoldCurrencyData =
        CurrencyAccount::FindRecord<GoldCurrencyData>(m_DataManager, "GoldCurrencyData", kMissing);
    // Gives listeners the starting amount, even if it is 0. Without a record nothing is announced.
    if (m_GoldCurrencyData) {
        AnnounceValue();
    }
}

// Sends the full amount held, not the difference, so a listener can show the value as it is.
void GoldCurrencyController::AnnounceValue() {
    if (m_EventManager && m_GoldCurrencyData) {
        m_EventManager->TriggerEvent<OnCurrencyValueChange, int64_t>(m_GoldCurrencyData->Value());
    }
}

void GoldCurrencyController::OnLocationChange(int32_t) {
    // The location's scene loads next; the account announces itself when it starts there.
    if (m_GoldCurrencyData) {
        // Written straight to the record instead of through Spend, so no hook of the base class
        // runs: 500 gold becomes 0 with no event from here. The location id is ignored, so any
        // change signal empties the account.
        m_GoldCurrencyData->SetValue(0);
    }
}

void GoldCurrencyController::OnDestroy() {
    // The live check comes first because the bus may be gone by the time this object is destroyed.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_EventManager->UnSubscribe<::Core::Locations::Signals::OnLocationChange>(this);
        m_Subscribed = false;
    }
}

} // namespace App::Core::Currency::External
