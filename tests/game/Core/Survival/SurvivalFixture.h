#pragma once
// A core scene with the gold account, the ads face, the UI factory, the deathbed, the in-world health stand,
// health and the battery, wired to one bus. The deathbed's window and overlay come from the shipped
// templates.
#include <memory>
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/Battery/BatteryController.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/Health/HealthController.h"
#include "Core/PlayerDead/PlayerDeadController.h"
#include "Core/Tech/UI/UIController.h"
#include "HeadlessApp.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace Testing {

// The shipped translation tables in the translation manager (reset by the caller when done).
void LoadShippedTranslations();

class SurvivalFixture {
public:
    SurvivalFixture();
    ~SurvivalFixture();
    SurvivalFixture(const SurvivalFixture&) = delete;
    SurvivalFixture& operator=(const SurvivalFixture&) = delete;
    // Health starts at `health` with `coins` gold; the battery full at 100.
    void Start(int32_t health, int64_t coins);
    // The ad stand-in's answer for every rewarded ad shown from now on.
    void SetAdsWatched(bool watched);
    // Clicks a deathbed button by name ("Dead" or "Revive").
    void Click(const std::string& button);
    [[nodiscard]] std::vector<std::string> Errors() const;

    TemplateEvents::EventManager bus;
    HeadlessApp app;
    AdBalanceSource adBalance;
    std::unique_ptr<ResourceManager::AssetLoader> loader;
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    Core::PlayerDead::PlayerDeadController* dead = nullptr;
    Core::Health::Data::Events::BuyInteractiveObject* stand = nullptr;
    Core::Health::HealthController* health = nullptr;
    Core::Health::Data::HealthSave healthSave;
    Core::Battery::BatteryController* battery = nullptr;
    Core::Battery::BatteryUpgradeController batteryUpgrade;
    Core::Battery::Data::BatterySave batterySave;
    // What the bus carried, in order: "deathbed:1", "dead", "deathbed:0", "damage", "complete:<key>".
    std::vector<std::string> events;

private:
    int m_Listener = 0;
};

} // namespace Testing
