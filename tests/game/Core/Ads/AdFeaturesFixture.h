#pragma once
// The core scene's ad features over the shipped HUD: the main canvas and the HUD, the ad service on the
// ads stand-in (ads that end at the next frame) with the game's facade, the upgrade controller holding
// the tutorial flag, the boost controller and the reward buttons. The shovel's upgrade entity is the
// fixture's own, as the global bean outlives the scene.
#include <memory>
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Shovel/ShovelConfig.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "Core/Upgrades/Data/UpgradeSave.h"
#include "HeadlessApp.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace Core::UI {
class MainWindowController;
}
namespace Core::Upgrades {
class UpgradeController;
}
namespace Core::Ads {
class RewardButtonsController;
class TemporaryUpgradeShovelAdsController;
class TemporaryUpgradeShovelAdsView;
} // namespace Core::Ads

namespace Testing {

class AdFeaturesFixture {
public:
    // The shovel of seven levels (0 to 6) saved at `shovelLevel`; `sdk` adds keys of the ads stand-in.
    AdFeaturesFixture(int shovelLevel, bool tutorialOver, const std::string& sdk = "");
    ~AdFeaturesFixture();
    AdFeaturesFixture(const AdFeaturesFixture&) = delete;
    AdFeaturesFixture& operator=(const AdFeaturesFixture&) = delete;

    // The boost controller's start in the core scene's init phase.
    void StartBoost();
    // The reward buttons' start; each frame then runs their OnUpdate as the lifecycle does.
    void StartButtons();
    // Runs frames (and the reward buttons' update, once started).
    void Frames(int count);
    void Seconds(double seconds);
    // Runs frames until the ad service has a rewarded ad ready (at most `seconds`).
    bool WaitForReward(double seconds = 2);
    void ClickBoost();
    // Another feature's rewarded ad, watched to its reward.
    void WatchOtherAd();
    // An upgrade event as the upgrade controller raises it after the shovel rose a level.
    void UpgradeShovel();

    [[nodiscard]] Core::Ads::TemporaryUpgradeShovelAdsView* View() const;
    // "hidden", or the shown state: "available", "progress", "cooldown".
    [[nodiscard]] std::string BoostState() const;
    // The fill of the in-progress and cooldown images, which move together.
    [[nodiscard]] float Fill() const;
    [[nodiscard]] size_t Shows() const;

    TemplateEvents::EventManager bus;
    HeadlessApp app;
    AdBalanceSource adBalance;
    std::unique_ptr<ResourceManager::AssetLoader> loader;
    App::Core::Currency::External::GoldCurrencyData goldData;
    Core::Shovel::ShovelConfigController shovelConfig;
    Core::Shovel::Data::Save::ShovelSave shovelSave;
    Core::Shovel::ShovelUpgradeController shovel;
    Core::Upgrades::Data::UpgradeSave upgradeSave;

    Core::UI::MainWindowController* hud = nullptr;
    Core::Ads::GameAdsController* ads = nullptr;
    Common::Advertisement::AdsController* service = nullptr;
    Core::Upgrades::UpgradeController* upgrades = nullptr;
    Core::Ads::TemporaryUpgradeShovelAdsController* boost = nullptr;
    Core::Ads::RewardButtonsController* buttons = nullptr;
    // The ad-watch events of the facade, as "type:placement".
    std::vector<std::string> watched;

private:
    bool m_ButtonsStarted = false;
    Engine::ScopedConnection m_Watch;
};

} // namespace Testing
