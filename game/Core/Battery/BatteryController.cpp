/*
 * Holds the battery's charge in the saved record and keeps the bar, the ad button and the gold
 * price in step with it. Init loads the record, checks the configuration, reads the capacity and
 * subscribes to the bus. After that, drains come in through TryDecreaseValue, while purchases,
 * rewarded ads, deaths, upgrades and location changes come in as callbacks. The paths that change
 * the charge then call RefreshView and UpdatePrice. A drain larger than the charge goes to
 * PlayerDeadController, whose callbacks return here to raise OnPlayerDead or restore charge.
 */
#include "Core/Battery/BatteryController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/Battery/Signals/BatterySignals.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/PlayerDead/PlayerDeadController.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Tech/UI/Elements/ProgressUI.h"
#include "Korvex/Scripts/Stage.h"
#include "Localization/Runtime/LocalizedString.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/AliveCallback.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Battery::BatteryController;

DIGSITE_TYPE(Core::Battery::BatteryController, "Core.Battery.BatteryController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(350))
    .Field("m_Config", &BatteryController::m_Config, Tessel::InjectConfig{})
    .Field("m_EventManager", &BatteryController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &BatteryController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_Upgrade", &BatteryController::m_Upgrade, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &BatteryController::m_GoldCurrencyController, Tessel::Inject{})
    .Field("m_GameAdsController", &BatteryController::m_GameAdsController, Tessel::Inject{})
    .Field("m_PlayerDeadController", &BatteryController::m_PlayerDeadController, Tessel::Inject{});

namespace Core::Battery {

namespace {
using namespace Core::Battery::Signals;
using Core::Health::Data::Events::BuyInteractiveObject;
using Core::Health::Data::Events::OnBuyComplete;

// Equal within the relative tolerance 1e-6 and the absolute 8 × the smallest positive float.
bool Approximately(float a, float b) {
    // The absolute part matters when both values are 0: the relative part is then 0, and the
    // strict comparison below would call equal values different.
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8 * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}
} // namespace

// The order matters: the record must exist before ReadCapacity, which may read its level, and the
// capacity must be known before SetValue clamps to it.
void BatteryController::Init() {
    m_View = Engine::Ref<BatteryView>(Engine::FindObjectOfType<BatteryView>(true));
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::BatterySave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[BatteryController] no BatterySave: the charge is kept for this run only");
        // Pointing m_Save at the member record lets the rest of the code work unchanged, with the
        // charge held in this component.
        m_Save = &m_Fallback;
        m_Fallback.is_first_launch = true;
    }
    if (m_Config) {
        if (const std::string why = m_Config->Validate(); !why.empty()) {
            Engine::Debug::LogError("[BatteryController] \"Config/Battery\" refused: " + why);
            // Without a configuration ReadCapacity falls back to the default options, a capacity
            // of 100, and RestoreByAds does nothing.
            m_Config.reset();
        }
    }
    ReadCapacity();
    // A new record holds a charge of 0, so the first launch fills the battery instead. Clearing
    // the flag makes later starts use the saved charge.
    if (m_Save->is_first_launch) {
        m_Save->is_first_launch = false;
        SetValue(Capacity());
    } else {
        // A hand-edited record can hold anything: keep it inside 0..capacity.
        SetValue(m_Save->current_value);
    }
    // The buy object and the full label must be set before the first UpdatePrice below, which uses
    // both.
    m_BuyObject = BuyInteractiveObject::Find("battery");
    m_FullText = TarnPlugins::Localization::LocalizedString("general", "world/Full").ToString();
    const float share = m_Config ? m_Config->restore_by_ads_percent : 0;
    if (m_View && m_View->Restore) {
        // The cast cuts off the fraction: a share of 0.25 shows "+25%", and 0.255 shows the same.
        m_View->Restore->SetText("+" + std::to_string(static_cast<int32_t>(share * 100)) + "%");
        m_OnRestore = m_View->Restore->OnClick.Connect([this] { OnRestoreClick(); });
    }
    RefreshView();
    UpdatePrice();
    if (m_Upgrade) {
        m_OnUpgrade = m_Upgrade->OnUpdate.Connect([this] { OnUpgrade(); });
    }
    // The flag keeps a repeated Init from subscribing twice, and tells OnDestroy whether there is
    // anything to unsubscribe.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Core::Health::Data::Events::OnBuy, std::string>(
            this, [this](const std::string& key) { OnBuy(key); });
        m_EventManager->Subscribe<Core::PlayerDead::OnPlayerDead>(this, [this] { OnPlayerDead(); });
        m_EventManager->Subscribe<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(
            this, [this](const int64_t&) { UpdatePrice(); });
        m_EventManager->Subscribe<Core::PlayerDead::OnDeathbed, bool>(this,
                                                                      [this](const bool& open) { m_IsDeathbed = open; });
        m_EventManager->Subscribe<Core::Locations::Signals::OnLocationChange, int32_t>(
            this, [this](const int32_t&) { OnLocationChange(); });
    }
}

void BatteryController::OnDestroy() {
    // Both handlers capture this, so they are cut before the component goes away.
    m_OnUpgrade.Disconnect();
    m_OnRestore.Disconnect();
    // At shutdown the bus may be gone before the scene.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Core::Health::Data::Events::OnBuy>(this);
        m_EventManager->UnSubscribe<Core::PlayerDead::OnPlayerDead>(this);
        m_EventManager->UnSubscribe<App::Core::Currency::External::OnCurrencyValueChange>(this);
        m_EventManager->UnSubscribe<Core::PlayerDead::OnDeathbed>(this);
        m_EventManager->UnSubscribe<Core::Locations::Signals::OnLocationChange>(this);
    }
}

// Copies the options row of the current level into m_Options. A configuration still present here
// must have passed Validate: an empty table would make last -1 and the clamp range invalid.
void BatteryController::ReadCapacity() {
    if (!m_Config) {
        m_Options = Data::BatteryOptionsConfig{};
        return;
    }
    const int32_t last = static_cast<int32_t>(m_Config->options.size()) - 1;
    // With 3 rows last is 2, so a saved level of 5 reads row 2 and a level of -1 reads row 0. The
    // upgrade entity, when present, takes precedence over the level in the record.
    const int32_t level = m_Upgrade ? m_Upgrade->GetActualLevel() : std::clamp(m_Save->current_level, 0, last);
    m_Options = m_Config->options[static_cast<size_t>(std::clamp(level, 0, last))];
}

float BatteryController::Value() const {
    return m_Save ? m_Save->current_value : 0;
}

void BatteryController::SetValue(float value) {
    if (!m_Save) {
        return;
    }
    // The finite test comes first because clamp would let NaN through. NaN and infinity both
    // become 0; with a capacity of 100, a value of 130 becomes 100.
    m_Save->current_value = std::isfinite(value) ? std::clamp(value, 0.0f, Capacity()) : 0.0f;
}

bool BatteryController::IsFull() const {
    // At or above the capacity counts as full: a negative gap has no price.
    return Value() >= Capacity() || Approximately(Capacity(), Value());
}

// Without a currency controller the player counts as having no gold.
int64_t BatteryController::Gold() const {
    return m_GoldCurrencyController ? m_GoldCurrencyController->GetValue() : 0;
}

void BatteryController::RefreshView() {
    if (!m_View) {
        return;
    }
    // The bar shows whole units: a drain every frame redraws it only when they change.
    const float shownValue = std::floor(Value());
    const float shownCapacity = std::floor(Capacity());
    // Going from 57.9 to 57.2 leaves the bar alone; going on to 56.9 redraws it. The capacity is
    // compared too, so an upgrade shows even if the whole units of charge stay the same.
    if (m_View->Progress && (shownValue != m_ShownValue || shownCapacity != m_ShownCapacity)) {
        m_ShownValue = shownValue;
        m_ShownCapacity = shownCapacity;
        m_View->Progress->SetCurrentAndMax(Value(), Capacity());
    }
    if (m_View->Restore) {
        m_View->Restore->SetActive(IsWarning());
    }
}

// Sends false on both signals, telling listeners that neither the low nor the critical state holds
// any more.
void BatteryController::RaiseCleared() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnBatteryLowValue, bool>(false);
        m_EventManager->TriggerEvent<OnBatteryCriticalValue, bool>(false);
    }
}

// Returns true only when the charge covers the whole drain. With 5 left, a drain of 5 succeeds and
// leaves 0, while a drain of 8 empties the battery and returns false.
bool BatteryController::TryDecreaseValue(float value) {
    // While the deathbed is open drains are refused, so they cannot ask for a second one.
    if (m_IsDeathbed || !m_Save) {
        return false;
    }
    if (!std::isfinite(value) || value < 0) {
        Engine::Debug::LogError("[BatteryController] refused a drain of " + std::to_string(value));
        return false;
    }
    const float left = Value() - value;
    if (left >= 0) {
        // Written without SetValue: the drain is not negative and the remainder is at least 0, so
        // the charge can only fall or stay.
        m_Save->current_value = left;
        RefreshView();
        UpdatePrice();
        if (m_EventManager) {
            // Critical is tested first, so a charge that meets both conditions raises just the
            // critical signal. The signal is sent on each successful drain in that state, not only
            // on entering it.
            if (IsCritical()) {
                m_EventManager->TriggerEvent<OnBatteryCriticalValue, bool>(true);
            } else if (IsWarning()) {
                m_EventManager->TriggerEvent<OnBatteryLowValue, bool>(true);
            }
        }
        return true;
    }
    m_Save->current_value = 0;
    RefreshView();
    UpdatePrice();
    if (m_PlayerDeadController) {
        // The callback can outlive this component, so it holds a Ref and tests it before use;
        // WhileAlive guards the second callback. The event raised here also reaches this
        // controller's own OnPlayerDead.
        Engine::Ref<BatteryController> self(this);
        m_PlayerDeadController->Deathbed(
            [self] {
                if (self && self->m_EventManager) {
                    self->m_EventManager->TriggerEvent<Core::PlayerDead::OnPlayerDead>();
                }
            },
            Engine::WhileAlive(this, &BatteryController::RestoreByAds), "battery");
    }
    return false;
}

void BatteryController::UpdatePrice() {
    // When full, m_Price keeps its old value; OnBuy tests IsFull before it spends, so that stale
    // price is not charged.
    if (IsFull()) {
        m_CostText = m_FullText;
    } else {
        // Rounds up, so a gap of 2.5 times kEnergyPerGold costs 3. The price is capped while still
        // a double, before the conversion to an integer.
        const double gap = std::ceil(static_cast<double>(Capacity() - Value()) / kEnergyPerGold);
        m_Price = static_cast<int64_t>(std::min(gap, static_cast<double>(std::numeric_limits<int32_t>::max())));
        const int64_t gold = Gold();
        // With no gold the label asks for 1 instead of offering a refill for 0. With less gold
        // than the full price, the price drops to what the player has and buys a partial refill: a
        // price of 5 with 2 gold becomes 2.
        if (gold == 0) {
            m_Price = 1;
        } else if (m_Price > gold) {
            m_Price = gold;
        }
        m_CostText = std::to_string(m_Price) + "$";
    }
    // Pushed only when it changes: the drill drains the battery every frame.
    if (m_BuyObject && m_BuyObject->CostText() != m_CostText) {
        Core::Health::Data::Events::DynamicBuyButtonInfo info;
        info.SetKey("battery").SetCostText(m_CostText);
        m_BuyObject->UpdateInfo(info);
    }
}

void BatteryController::OnBuy(const std::string& key) {
    // The signal carries the key of whatever is being bought, so other keys are ignored. A full
    // battery is turned away before any gold is spent.
    if (key != "battery" || IsFull()) {
        return;
    }
    // A refused payment leaves the charge as it was and raises no OnBuyComplete.
    if (!m_GoldCurrencyController || !m_GoldCurrencyController->Spend(m_Price)) {
        return;
    }
    SetValue(Value() + static_cast<float>(m_Price) * kEnergyPerGold);
    RefreshView();
    UpdatePrice();
    RaiseCleared();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnBuyComplete, std::string>(std::string("battery"));
    }
}

void BatteryController::OnRestoreClick() {
    // The same condition shows the button in RefreshView, so a click that arrives after the charge
    // has recovered starts no ad.
    if (!IsWarning()) {
        return;
    }
    if (!m_GameAdsController) {
        Engine::Debug::LogError("[BatteryController] no ads controller: nothing restored");
        return;
    }
    m_GameAdsController->ShowRewarded("RestoreEnergy",
                                      Engine::WhileAlive(this, &BatteryController::RestoreByAds));
}

// Serves both the restore button and the deathbed, which pass it the outcome of the ad. An
// unsuccessful ad changes nothing.
void BatteryController::RestoreByAds(bool success) {
    if (!success || !m_Config) {
        return;
    }
    // The share is taken of the capacity, not of the charge: with a capacity of 100 and a share of
    // 0.25, 10 becomes 35, and 90 stops at 100.
    SetValue(Value() + m_Config->restore_by_ads_percent * Capacity());
    RefreshView();
    UpdatePrice();
    RaiseCleared();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnBuyComplete, std::string>(std::string("ads"));
    }
}

void BatteryController::OnPlayerDead() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnBatteryCriticalValue, bool>(false);
    }
    // After a death the charge restarts at the WarningCapacity share of the capacity, whatever was
    // left before.
    SetValue(Capacity() * WarningCapacity);
    RefreshView();
    UpdatePrice();
}

void BatteryController::OnUpgrade() {
    // The new capacity has to be read first, or the refill would stop at the old one.
    ReadCapacity();
    SetValue(Capacity());
    RefreshView();
    UpdatePrice();
    RaiseCleared();
}

void BatteryController::OnLocationChange() {
    // Every location starts at 100, whatever the level; the capacity of level 0 is at least that.
    if (m_Upgrade) {
        ReadCapacity();
    }
    if (m_Save) {
        m_Save->current_value = kLocationChargeValue;
    }
    RefreshView();
    UpdatePrice();
}

// Fills the battery to the current capacity without spending gold or showing an ad.
void BatteryController::CheatReset() {
    SetValue(Capacity());
    RefreshView();
    UpdatePrice();
}

} // namespace Core::Battery
