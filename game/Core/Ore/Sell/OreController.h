#pragma once
// The ore sale: every taken piece goes into the bag (or is reported lost when it doesn't fit); the sell
// station opens the sell window, whose sell button pays count times price of every carried ore into the
// gold account and empties the bag. After the first-sale tutorial a sale may offer an interstitial (the
// normal payout) or a rewarded ad (twice the payout), then no ads for 300 s of wall-clock time; the HUD's
// sale button sells a full bag from anywhere for a rewarded ad.
#include <cstdint>
#include <memory>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace TemplateEvents {
class IEventManager;
}
namespace App::Core::Windows::Runtime {
class IWindowsManager;
}
namespace App::Core::Currency::External {
class GoldCurrencyController;
}
namespace Core::Tech::UI {
class UIController;
}
namespace Core::Ads {
class GameAdsController;
}
namespace Core::UI {
class MainWindowController;
}
namespace Core::Upgrades {
class UpgradeController;
}
namespace Core::Ore {
class OreConfigController;
}
namespace Core::Ore::Inventory {
class OreInventoryController;
}
namespace Engine::UI {
class Button;
}
namespace Utils::Timer {
class TweenTimer;
}

namespace Core::Ore::Sell {

class SellOresWindow;

class OreController final : public Engine::Component, public Korvex::IControlEntity {
public:
    static constexpr const char* m_SellOreWindowName = "UI/Ore/Sell/Window";
    // The ad cooldown, wall-clock seconds.
    static constexpr float m_Time = 300.0f;

    OreController();
    ~OreController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void OnDestroy() override;

    [[nodiscard]] bool GetIsInventoryFullTutorial() const;
    void SetIsTutorialEnd();
    [[nodiscard]] bool GetIsInventoryFull() const;
    // No cooldown, or its timer is over.
    [[nodiscard]] bool IsAdsAvailable() const;

    void OnTakeOre(int32_t oreId);
    void OpenSellOresWindow();
    void SellAllOresButtonClick();
    void ShowInterstitial();
    void ShowReward();
    void SaleOresReward();
    void OnClearStorage();
    void UpdateMoneyView(int64_t gold);
    void OnClickClose();
    // Count times price of the carried ore (32-bit, see OrePayout.h).
    [[nodiscard]] int32_t CalculateMoneyCount() const;

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    App::Core::Windows::Runtime::IWindowsManager* m_WindowsManager = nullptr;
    Core::Ore::OreConfigController* m_OreConfigController = nullptr;
    Engine::Ref<Core::Tech::UI::UIController> m_UIController;
    Engine::Ref<App::Core::Currency::External::GoldCurrencyController> m_GoldCurrencyController;
    Engine::Ref<Core::Ore::Inventory::OreInventoryController> m_OreInventoryController;
    Engine::Ref<Core::Ads::GameAdsController> m_GameAdsController;
    Engine::Ref<Core::UI::MainWindowController> m_MainWindowController;
    Engine::Ref<Core::Upgrades::UpgradeController> m_UpgradeController;
    Engine::Ref<SellOresWindow> m_SellOresWindow;

private:
    [[nodiscard]] bool HasCarriedOre() const;
    [[nodiscard]] Engine::UI::Button* SaleInventoryButton() const;
    void SetSaleButtonActive(bool active);
    void AddGold(int64_t amount);
    // Pays `amount`, empties the bag and finishes the sale.
    void Sell(int64_t amount);
    void OnSell();
    void HideAdsPanel();
    void StartCooldown();
    void OnShowX2Reward(bool success);
    void OnShowReward(bool success);

    std::unique_ptr<Utils::Timer::TweenTimer> m_AdsTimer;
    bool m_Subscribed = false;
    Engine::ScopedConnection m_OnClose;
    Engine::ScopedConnection m_OnSaleButton;
};

} // namespace Core::Ore::Sell
