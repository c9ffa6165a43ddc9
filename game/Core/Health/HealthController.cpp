/*
 * Owns the player's health: it takes damage from falls, bombs and lava, and gives health back
 * through gold, ads, death and location changes. Signals come in over the event bus and end in
 * SetHealth, the one place here that writes the value and keeps it in range. After a change the
 * HUD and the stand's price must be refreshed, because purchases are charged at the stored price.
 * At 0 health the deathbed opens, and damage is ignored while it is open. The lava coroutine and
 * its two flags add damage over time.
 */
#include "Core/Health/HealthController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/Barrier/Signals/LavaSignals.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Health/Signals/HealthSignals.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/PlayerDead/PlayerDeadController.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Tech/UI/Elements/ProgressUI.h"
#include "Korvex/Scripts/Stage.h"
#include "Localization/Runtime/LocalizedString.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/InjectConfig.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/AliveCallback.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Health::HealthController;

DIGSITE_TYPE(Core::Health::HealthController, "Core.Health.HealthController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(550))
    .Field("m_Config", &HealthController::m_Config, Tessel::InjectConfig{})
    .Field("m_EventManager", &HealthController::m_EventManager, Tessel::Inject{})
    .Field("m_SaveLoadController", &HealthController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_GameAdsController", &HealthController::m_GameAdsController, Tessel::Inject{})
    .Field("m_MainWindowController", &HealthController::m_MainWindowController, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &HealthController::m_GoldCurrencyController, Tessel::Inject{})
    .Field("m_PlayerDeadController", &HealthController::m_PlayerDeadController, Tessel::Inject{});

namespace Core::Health {

namespace {
using Core::Health::Data::Events::BuyInteractiveObject;
using Core::Health::Data::Events::OnBuyComplete;

// Converting a double that does not fit into int32_t is undefined, so the value is limited first:
// 3e9 becomes 2147483647.
int32_t ClampToInt(double value) {
    return static_cast<int32_t>(std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}
} // namespace

void HealthController::Init() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::HealthSave>();
    }
    // SetHealth does nothing without a record, so the fallback has to be in place before the first
    // call below.
    if (!m_Save) {
        Engine::Debug::LogError("[HealthController] no HealthSave: health is kept for this run only");
        m_Save = &m_Fallback;
    }
    // A hand-edited record can hold anything: keep it inside 0..100.
    SetHealth(m_Save->health);
    if (m_Config) {
        if (const std::string why = m_Config->Validate(); !why.empty()) {
            Engine::Debug::LogError("[HealthController] \"Config/Health\" refused: " + why);
            // Without a configuration, falls, bombs and ad restores do nothing, lava ticks cost 0
            // and the warning stays off. Buying with gold still works.
            m_Config.reset();
        }
    }
    if (auto* hud = m_MainWindowController.Get()) {
        m_View = Engine::Ref<HealthView>(hud->GetHealthView());
        m_Tint.SetView(hud->GetHealthDamageView());
    }
    if (auto* view = m_View.Get()) {
        if (view->Progress) {
            view->Progress->SetMax(m_FullHp);
        }
        view->gameObject().SetActive(true);
        if (view->Restore) {
            // The label reads "+0%" when there is no configuration.
            const int32_t restore = m_Config ? m_Config->restore_by_ads : 0;
            view->Restore->SetText("+" + std::to_string(restore) + "%");
            m_OnRestore = view->Restore->OnClick.Connect([this] { OnRestoreClick(); });
        }
    }
    // The stand and the localized text are fetched before UpdatePrice, which uses both.
    // Subscribing comes last, so a signal finds the record, the view and the price ready.
    m_BuyObject = BuyInteractiveObject::Find("health");
    m_FullText = TarnPlugins::Localization::LocalizedString("general", "world/Full").ToString();
    RefreshHud();
    UpdatePrice();
    Subscribe();
}

void HealthController::Subscribe() {
    // The flag prevents double subscriptions, which could count one fall or bomb twice.
    if (!m_EventManager || m_Subscribed) {
        return;
    }
    m_Subscribed = true;
    auto& bus = *m_EventManager;
    bus.Subscribe<Trevik::Lunvar::OnFloatingEnd, float>(this, [this](const float& h) { OnFloatingEnd(h, false); });
    bus.Subscribe<Core::Items::OnBombDamage>(this, [this] { OnBombDamage(); });
    bus.Subscribe<Trevik::Lunvar::OnFloatingBarrierEnd, float>(this,
                                                               [this](const float& h) { OnFloatingEnd(h, true); });
    bus.Subscribe<Core::Barrier::OnLavaEnter>(this, [this] { OnLavaEnter(); });
    bus.Subscribe<Core::Barrier::OnLavaExit>(this, [this] { OnLavaExit(); });
    bus.Subscribe<Core::Health::Data::Events::OnBuy, std::string>(this,
                                                                  [this](const std::string& key) { OnBuy(key); });
    bus.Subscribe<Core::PlayerDead::OnPlayerDead>(this, [this] { OnPlayerDead(); });
    // The deathbed's state is known only through this signal; Decrease and PostInit rely on it.
    bus.Subscribe<Core::PlayerDead::OnDeathbed, bool>(this, [this](const bool& open) { m_IsDeathbed = open; });
    bus.Subscribe<Core::Locations::Signals::OnLocationChange, int32_t>(this,
                                                                       [this](const int32_t&) { OnLocationChange(); });
}

void HealthController::OnDestroy() {
    m_OnRestore.Disconnect();
    m_Tint.Kill();
    // The other owners may be torn down first, so the bare bus pointer is used only once IsLive
    // has confirmed it.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        auto& bus = *m_EventManager;
        bus.UnSubscribe<Trevik::Lunvar::OnFloatingEnd>(this);
        bus.UnSubscribe<Core::Items::OnBombDamage>(this);
        bus.UnSubscribe<Trevik::Lunvar::OnFloatingBarrierEnd>(this);
        bus.UnSubscribe<Core::Barrier::OnLavaEnter>(this);
        bus.UnSubscribe<Core::Barrier::OnLavaExit>(this);
        bus.UnSubscribe<Core::Health::Data::Events::OnBuy>(this);
        bus.UnSubscribe<Core::PlayerDead::OnPlayerDead>(this);
        bus.UnSubscribe<Core::PlayerDead::OnDeathbed>(this);
        bus.UnSubscribe<Core::Locations::Signals::OnLocationChange>(this);
    }
}

// Returns 0 without a record, which looks like an empty bar; a caller that must tell the two apart
// tests m_Save too, as PostInit does.
int32_t HealthController::Health() const {
    return m_Save ? m_Save->health : 0;
}

void HealthController::SetHealth(int32_t value) {
    if (m_Save) {
        m_Save->health = std::clamp(value, 0, m_FullHp);
    }
}

// The level itself counts: with a warning level of 30, health 30 shows the button and 31 hides it.
bool HealthController::IsHealthWarningActive() const {
    return m_Config && m_Config->warning_level >= Health();
}

void HealthController::RefreshHud() {
    auto* view = m_View.Get();
    if (!view) {
        return;
    }
    if (view->Progress) {
        view->Progress->SetCurrent(Health());
    }
    if (view->Restore) {
        view->Restore->SetActive(IsHealthWarningActive());
    }
}

void HealthController::UpdatePrice() {
    if (Health() == m_FullHp) {
        // m_Price keeps its old value here. That does no harm because OnBuy turns away a full bar
        // before it reads the price.
        m_CostText = m_FullText;
    } else {
        // Rounds up, so even one missing health point costs a whole coin: (1 + kHealthPerGold - 1)
        // / kHealthPerGold is 1.
        m_Price = (m_FullHp - Health() + kHealthPerGold - 1) / kHealthPerGold;
        m_CostText = std::to_string(m_Price) + "$";
    }
    if (m_BuyObject) {
        Core::Health::Data::Events::DynamicBuyButtonInfo info;
        info.SetKey("health").SetCostText(m_CostText);
        m_BuyObject->UpdateInfo(info);
    }
}

// The deathbed gets two ways out: OnDead when the death is accepted and RestoreByAds for an ad.
// Both answers arrive later, so they are bound through WhileAlive and not a bare this.
void HealthController::OpenDeathbed() {
    if (auto* deathbed = m_PlayerDeadController.Get()) {
        deathbed->Deathbed(Engine::WhileAlive(this, &HealthController::OnDead),
                           Engine::WhileAlive(this, &HealthController::RestoreByAds), "health");
    }
}

Korvex::OperationStatus HealthController::PostInit() {
    // Health can be loaded as 0 when the game was left on the deathbed. No damage would come to
    // open it again, so it is done here, unless it is already open.
    if (m_Save && Health() <= 0 && !m_IsDeathbed) {
        Engine::Debug::Log("[HealthController] saved at 0 health: the deathbed opens again");
        OpenDeathbed();
    }
    return Korvex::OperationStatus::Success();
}

// Negative damage counts as 0, so it can't heal. With 25 health and 30 damage, left is -5: health
// becomes 0 and the deathbed opens. With 40 health, 10 stays.
void HealthController::Decrease(int32_t damage) {
    if (m_IsDeathbed || !m_Save) {
        return;
    }
    const int64_t left = static_cast<int64_t>(Health()) - std::max(damage, 0);
    if (left <= 0) {
        // Health is 0 before the deathbed opens, so a death taken at once leaves the after-death value.
        SetHealth(0);
        OpenDeathbed();
    } else {
        SetHealth(static_cast<int32_t>(left));
    }
    RefreshHud();
    UpdatePrice();
    if (m_EventManager) {
        // Raised after the record, the HUD and the price are updated, so listeners see the new
        // health. Damage of 0 raises it as well.
        m_EventManager->TriggerEvent<OnDamage>();
    }
}

// Only whole steps count. With a divider of 5, a height of 12 gives 2.4, cut to 2 steps: 20 damage
// at 10 per step, or 30 on a barrier at 15. A height below 5, or a negative one, costs nothing and
// does not flash.
void HealthController::OnFloatingEnd(float height, bool onBarrier) {
    if (!m_Config || !std::isfinite(height)) {
        return;
    }
    const double steps = static_cast<double>(height) / m_Config->heightDivider;
    if (steps < 1) {
        return;
    }
    m_Tint.Flash();
    const int32_t perStep = onBarrier ? m_Config->floatingBarrierDamage : m_Config->floatingDamage;
    // The product is worked out in double and limited afterwards, so a huge height gives the
    // largest int32_t instead of overflowing.
    Decrease(ClampToInt(static_cast<double>(perStep) * std::trunc(steps)));
    if (onBarrier) {
        RefreshHud();
    }
}

void HealthController::OnBombDamage() {
    if (!m_Config) {
        return;
    }
    m_Tint.Flash();
    Decrease(m_Config->bombDamage);
    RefreshHud();
}

// Repeated enter signals are dropped while the player is already in lava, so the tint starts once
// per visit.
void HealthController::OnLavaEnter() {
    if (m_IsLavaEnter) {
        return;
    }
    m_IsLavaEnter = true;
    m_Tint.Lava();
    // After a quick exit and return, the earlier coroutine may still be in its wait. It will find
    // m_IsLavaEnter true again and go on, so starting a second one would double the damage.
    if (!m_LavaRoutineRunning) {
        m_LavaRoutineRunning = true;
        StartCoroutine(LavaTicks());
    }
}

void HealthController::OnLavaExit() {
    // The movement raises the exit on every frame on terrain: only an exit from lava ends the lava tint,
    // or each grounded frame would cut a hit flash short before it shows.
    if (!m_IsLavaEnter) {
        return;
    }
    m_IsLavaEnter = false;
    m_Tint.LavaEnd();
}

// Damage comes before the wait, so the first tick does not take a full interval to arrive. An exit
// during the wait ends the loop at its next test, without another tick.
Engine::Routine HealthController::LavaTicks() {
    while (m_IsLavaEnter) {
        Decrease(m_Config ? m_Config->lavaDamage : 0);
        co_await Engine::WaitForSeconds{kLavaTickSeconds};
    }
    // Cleared only when the loop has ended, which lets the next lava entry start a new coroutine.
    m_LavaRoutineRunning = false;
}

void HealthController::OnBuy(const std::string& key) {
    // Stands share this signal, so other keys are left to their own listeners. A full bar is
    // refused before any gold is touched.
    if (key != "health" || Health() == m_FullHp) {
        return;
    }
    auto* gold = m_GoldCurrencyController.Get();
    // Charges the price from the last UpdatePrice, so any code that changes health must call it,
    // or the player pays for an older value. Spend is the last condition, and a false result
    // leaves health as it was.
    if (!gold || !gold->Spend(m_Price)) {
        return;
    }
    SetHealth(m_FullHp);
    UpdatePrice();
    RefreshHud();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnBuyComplete, std::string>(std::string("health"));
    }
}

void HealthController::OnRestoreClick() {
    // Health may have risen since the button was last refreshed, so the condition is tested again
    // before an ad is shown.
    if (!IsHealthWarningActive()) {
        return;
    }
    auto* ads = m_GameAdsController.Get();
    if (!ads) {
        Engine::Debug::LogError("[HealthController] no ads controller: nothing restored");
        return;
    }
    ads->ShowRewarded("RestoreHealth", Engine::WhileAlive(this, &HealthController::RestoreByAds));
}

// Serves both the HUD's restore button and the deathbed. With 30 to restore, 25 health becomes 55,
// while 85 stops at the full 100. An ad that did not succeed changes nothing.
void HealthController::RestoreByAds(bool success) {
    if (!success || !m_Config) {
        return;
    }
    SetHealth(std::min(Health() + m_Config->restore_by_ads, m_FullHp));
    RefreshHud();
    UpdatePrice();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<OnBuyComplete, std::string>(std::string("ads"));
    }
}

// The price is not updated here: the OnPlayerDead signal raised below also reaches this object's
// own handler, which does that.
void HealthController::OnDead() {
    SetHealth(kAfterDeathHp);
    RefreshHud();
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Core::PlayerDead::OnPlayerDead>();
    }
}

// Also runs when some other code raises the signal, so it sets the after-death health itself;
// after OnDead, this just repeats the same value.
void HealthController::OnPlayerDead() {
    SetHealth(kAfterDeathHp);
    RefreshHud();
    // The price follows the new health (20 health costs 4 coins, not the 5 of an empty bar).
    UpdatePrice();
}

// A new location starts with full health, whichever one it is; the index sent with the signal is
// not used.
void HealthController::OnLocationChange() {
    SetHealth(m_FullHp);
    RefreshHud();
    UpdatePrice();
}

// Refills for free: no gold is spent and no OnBuyComplete is raised.
void HealthController::CheatReset() {
    SetHealth(m_FullHp);
    RefreshHud();
    UpdatePrice();
}

} // namespace Core::Health
