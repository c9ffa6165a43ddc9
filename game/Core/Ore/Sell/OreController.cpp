/*
 * Runs the ore sale between the event bus, the bag, the gold account, the ads and the sell window.
 * Initing wires up the window, the bus and the HUD button; after that, control arrives through
 * events, clicks and ad callbacks, until OnDestroy undoes the wiring. The sale routes all end in
 * Sell, which pays, then empties the bag, then refreshes the views, so a caller must work out the
 * payout before calling it. The bag's tutorial flag and the ad timer decide whether a click in the
 * window sells at once or offers ads first.
 */
#include "Core/Ore/Sell/OreController.h"

#include <string>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/Currency/Signals/CurrencySignals.h"
#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/UI/MainWindowController.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "Common/EventManager/IEventManager.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/OreConfig.h"
#include "Core/Ore/Sell/OrePayout.h"
#include "Core/Ore/Sell/SellOresWindow.h"
#include "Core/Tech/UI/UIController.h"
#include "Core/Upgrades/UpgradeController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Utils/Timer/RefSkipableTimer.h"
#include "Utils/Timer/TweenTimer.h"
#include "engine/core/AliveCallback.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "libs/windows/Runtime/IWindowsManager.h"

using Core::Ore::Sell::OreController;

DIGSITE_TYPE(Core::Ore::Sell::OreController, "Core.Ore.Sell.OreController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase,
                              App::Core::Investment::WindowService::ProxyWindowFeaturesController>(200))
    .Field("m_EventManager", &OreController::m_EventManager, Tessel::Inject{})
    .Field("m_WindowsManager", &OreController::m_WindowsManager, Tessel::Inject{})
    .Field("m_OreConfigController", &OreController::m_OreConfigController, Tessel::Inject{})
    .Field("m_UIController", &OreController::m_UIController, Tessel::Inject{})
    .Field("m_GoldCurrencyController", &OreController::m_GoldCurrencyController, Tessel::Inject{})
    .Field("m_OreInventoryController", &OreController::m_OreInventoryController, Tessel::Inject{})
    .Field("m_GameAdsController", &OreController::m_GameAdsController, Tessel::Inject{})
    .Field("m_MainWindowController", &OreController::m_MainWindowController, Tessel::Inject{})
    .Field("m_UpgradeController", &OreController::m_UpgradeController, Tessel::Inject{})
    .Field("m_SellOresWindow", &OreController::m_SellOresWindow,
           App::Core::Investment::WindowService::FastWindow(OreController::m_SellOreWindowName));

namespace Core::Ore::Sell {

namespace Ev = Core::Ore::Data::Events;
using App::Core::Windows::Custom::WindowsExtensions;

// Defined here because the header only forward-declares TweenTimer, and the unique_ptr that owns
// one needs the complete type to destroy it.
OreController::OreController() = default;
OreController::~OreController() = default;

// Each dependency is checked on its own, so a missing one skips its part of the wiring and the
// stage still reports success.
Korvex::OperationStatus OreController::Initing() {
    if (auto* window = m_SellOresWindow.Get()) {
        window->Configure(m_UIController.Get(), m_OreConfigController);
        if (auto* panel = window->AdsPanel()) {
            panel->SetActions([this] { ShowInterstitial(); }, [this] { ShowReward(); });
        }
        m_OnClose = window->ClickClose.Connect([this] { OnClickClose(); });
    }
    // The flag keeps a second Initing from subscribing twice, and tells OnDestroy whether there is
    // anything to undo.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        // The handlers capture this and are registered under this, which is the key OnDestroy uses
        // to remove them. An event added here needs its matching UnSubscribe there.
        m_EventManager->Subscribe<Ev::OnTakeOre, int32_t>(this, [this](const int32_t& id) { OnTakeOre(id); });
        m_EventManager->Subscribe<Ev::OnSellOresOpen>(this, [this] { OpenSellOresWindow(); });
        m_EventManager->Subscribe<Ev::OnSellAllOresButtonClick>(this, [this] { SellAllOresButtonClick(); });
        m_EventManager->Subscribe<App::Core::Currency::External::OnCurrencyValueChange, int64_t>(
            this, [this](const int64_t& gold) { UpdateMoneyView(gold); });
        m_EventManager->Subscribe<Ev::OnClearStorage>(this, [this] { OnClearStorage(); });
    }
    if (auto* button = SaleInventoryButton()) {
        m_OnSaleButton = button->onClick().AddListener([this] { SaleOresReward(); });
    }
    auto* bag = m_OreInventoryController.Get();
    // When the bag asks for the check, a player who has an upgrade or any gold counts as past the
    // tutorial. This must run before the button test below, which reads the same tutorial flag.
    if (bag && bag->IsNeedCheked()) {
        const bool upgraded = m_UpgradeController && m_UpgradeController->GetIsLevelUpgrade();
        const bool hasGold = m_GoldCurrencyController && m_GoldCurrencyController->GetValue() > 0;
        if (upgraded || hasGold) {
            bag->SetIsTutorialEnd();
        }
    }
    // A bag that is already full at start would otherwise show no sale button, because OnTakeOre
    // shows it only after a successful add.
    if (!GetIsInventoryFullTutorial() && GetIsInventoryFull()) {
        SetSaleButtonActive(true);
    }
    return Korvex::OperationStatus::Success();
}

void OreController::OnDestroy() {
    m_OnClose.Disconnect();
    // The HUD may be gone first; a connection to a destroyed button is already dead.
    m_OnSaleButton.Disconnect();
    m_AdsTimer.reset();
    // The manager is a raw pointer, so IsLive is asked before anything is called through it.
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Ev::OnTakeOre>(this);
        m_EventManager->UnSubscribe<Ev::OnSellOresOpen>(this);
        m_EventManager->UnSubscribe<Ev::OnSellAllOresButtonClick>(this);
        m_EventManager->UnSubscribe<App::Core::Currency::External::OnCurrencyValueChange>(this);
        m_EventManager->UnSubscribe<Ev::OnClearStorage>(this);
    }
}

// True while the tutorial is still running. A missing bag also gives true, which keeps the ad
// offer and the HUD sale button off.
bool OreController::GetIsInventoryFullTutorial() const {
    const auto* bag = m_OreInventoryController.Get();
    return !(bag && bag->IsTutorialEnd());
}

void OreController::SetIsTutorialEnd() {
    if (auto* bag = m_OreInventoryController.Get()) {
        bag->SetIsTutorialEnd();
    }
}

bool OreController::GetIsInventoryFull() const {
    const auto* bag = m_OreInventoryController.Get();
    return bag && bag->GetIsFullInventory();
}

// The timer is null until the first ad sale, so a new controller starts with ads allowed.
bool OreController::IsAdsAvailable() const {
    return !m_AdsTimer || m_AdsTimer->Timer().IsCompleted();
}

// Looks at the counts and not at the size of the map, since a slot can stay with a count of zero:
// {4: 0} carries nothing, {4: 0, 7: 2} does.
bool OreController::HasCarriedOre() const {
    const auto* bag = m_OreInventoryController.Get();
    if (!bag) {
        return false;
    }
    for (const auto& slot : bag->Ores()) {
        if (slot.second > 0) {
            return true;
        }
    }
    return false;
}

// The full qualification is needed: inside the class the plain name finds this member and not the
// free function.
int32_t OreController::CalculateMoneyCount() const {
    const auto* bag = m_OreInventoryController.Get();
    return bag ? Core::Ore::Sell::CalculateMoneyCount(bag->Ores(), m_OreConfigController) : 0;
}

// Walks from the HUD to its input block to the button on each call and gives null if any link is
// missing, so callers have to test the result.
Engine::UI::Button* OreController::SaleInventoryButton() const {
    auto* hud = m_MainWindowController.Get();
    auto* block = hud ? hud->GetPlayerInputBlock() : nullptr;
    return block ? block->SaleInventory.Get() : nullptr;
}

void OreController::SetSaleButtonActive(bool active) {
    if (auto* button = SaleInventoryButton()) {
        button->gameObject().SetActive(active);
    }
}

// The result of Add decides the outcome: an accepted piece is announced with its id, while a
// refused one, or one taken without a bag, is reported as destroyed. Fullness is tested after the
// add, so the very piece that fills the bag brings up the sale button.
void OreController::OnTakeOre(int32_t oreId) {
    auto* bag = m_OreInventoryController.Get();
    if (bag && bag->Add(oreId)) {
        if (m_EventManager) {
            m_EventManager->TriggerEvent<Ev::OnOreAddedInStorage, int32_t>(oreId);
        }
        if (!GetIsInventoryFullTutorial() && bag->GetIsFullInventory()) {
            SetSaleButtonActive(true);
        }
        return;
    }
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Ev::OnOreDestroy>();
    }
}

// Gold and rows are filled in before the window opens, so it appears with current values. Without
// a gold account the view shows 0.
void OreController::OpenSellOresWindow() {
    if (auto* window = m_SellOresWindow.Get()) {
        window->UpdateCurrencyView(m_GoldCurrencyController ? m_GoldCurrencyController->GetValue() : 0);
        if (auto* bag = m_OreInventoryController.Get()) {
            window->Reconfigure(bag->Ores());
        }
    }
    WindowsExtensions::SafeOpen(m_WindowsManager, m_SellOreWindowName);
}

void OreController::OnClickClose() {
    WindowsExtensions::SafeClose(m_WindowsManager, m_SellOreWindowName);
}

// With an empty bag the click simply closes the window. Otherwise it either shows the ad panel and
// leaves the sale to the panel's buttons, or sells straight away.
void OreController::SellAllOresButtonClick() {
    if (!HasCarriedOre()) {
        WindowsExtensions::SafeClose(m_WindowsManager, m_SellOreWindowName);
        return;
    }
    const bool adsLoaded = m_GameAdsController && m_GameAdsController->IsAllAdsAvailable();
    // All three must hold for an offer: tutorial over, ads loaded, cooldown finished. If the panel
    // itself is missing, the code falls through to the plain sale.
    if (!GetIsInventoryFullTutorial() && adsLoaded && IsAdsAvailable()) {
        if (auto* panel = m_SellOresWindow ? m_SellOresWindow->AdsPanel() : nullptr) {
            panel->gameObject().SetActive(true);
            return;
        }
    }
    Sell(CalculateMoneyCount());
}

void OreController::AddGold(int64_t amount) {
    if (auto* gold = m_GoldCurrencyController.Get()) {
        // A negative payout (wrapped past the 32-bit range) is refused by the account.
        (void)gold->Add(amount);
    }
}

// The amount is passed in because the bag can no longer be priced once it is cleared. OnSell comes
// last so that the window is rebuilt from the emptied bag.
void OreController::Sell(int64_t amount) {
    AddGold(amount);
    if (auto* bag = m_OreInventoryController.Get()) {
        bag->ClearStorage();
    }
    OnSell();
}

void OreController::HideAdsPanel() {
    if (auto* panel = m_SellOresWindow ? m_SellOresWindow->AdsPanel() : nullptr) {
        panel->gameObject().SetActive(false);
    }
}

// Assigning a new timer discards the old one and restarts the full wait. The completion callback
// is empty because IsAdsAvailable polls the timer instead.
void OreController::StartCooldown() {
    m_AdsTimer = std::make_unique<Utils::Timer::TweenTimer>(
        std::make_shared<Utils::Timer::RefSkipableTimer>(m_Time), [] {});
}

// Unlike the rewarded routes, this one does not wait for an ad result: the sale follows the
// request directly, and goes ahead even without an ads controller.
void OreController::ShowInterstitial() {
    // The panel can outlive the ore it was offered for; an ad sale of an empty bag sells nothing.
    if (!HasCarriedOre()) {
        return;
    }
    if (auto* ads = m_GameAdsController.Get()) {
        ads->ShowInterstitial("sellOresInter");
    }
    const int32_t payout = CalculateMoneyCount();
    HideAdsPanel();
    Sell(payout);
    StartCooldown();
}

// Nothing is sold here. The bag and the panel stay as they are until OnShowX2Reward reports
// success.
void OreController::ShowReward() {
    if (!HasCarriedOre()) {
        return;
    }
    auto* ads = m_GameAdsController.Get();
    if (!ads) {
        return;
    }
    // The ad finishes later, possibly after this controller is gone, hence the callback bound
    // through WhileAlive.
    ads->ShowRewarded("OresX2", Engine::WhileAlive(this, &OreController::OnShowX2Reward));
}

void OreController::OnShowX2Reward(bool success) {
    // The bag may have been emptied (death) while the ad ran.
    if (!success || !HasCarriedOre()) {
        return;
    }
    // Priced when the ad ends, so it reflects what the bag holds then. Widening before doubling
    // avoids signed overflow: 120 gives 240, while 1,200,000,000 gives 2,400,000,000, which wraps
    // to -1,894,967,296.
    const int32_t doubled = WrapToInt32(static_cast<int64_t>(CalculateMoneyCount()) * 2);
    HideAdsPanel();
    Sell(doubled);
    StartCooldown();
}

// The HUD route neither checks nor starts the ad cooldown, so it is independent of the offers in
// the sell window.
void OreController::SaleOresReward() {
    auto* ads = m_GameAdsController.Get();
    if (!ads || !HasCarriedOre()) {
        return;
    }
    ads->ShowRewarded("SaleInventory", Engine::WhileAlive(this, &OreController::OnShowReward));
}

// Pays the normal price, not the double one; here the ad buys the sale away from the station.
void OreController::OnShowReward(bool success) {
    if (!success || !HasCarriedOre()) {
        return;
    }
    Sell(CalculateMoneyCount());
}

// Expects the bag to be cleared already: Reconfigure then hides the old rows and sets the total to
// 0.
void OreController::OnSell() {
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Ev::OnSellOres>();
    }
    if (auto* window = m_SellOresWindow.Get()) {
        if (auto* bag = m_OreInventoryController.Get()) {
            window->Reconfigure(bag->Ores());
        }
    }
    SetSaleButtonActive(false);
}

// The bag can also be emptied without a sale, and the button must not stay up with nothing to
// sell.
void OreController::OnClearStorage() {
    SetSaleButtonActive(false);
}

void OreController::UpdateMoneyView(int64_t gold) {
    if (auto* window = m_SellOresWindow.Get()) {
        window->UpdateCurrencyView(gold);
    }
}

} // namespace Core::Ore::Sell
