#pragma once
// The ore road in a small scene: two configured ore kinds (ids 1 and 2, prices 10 and 25, pools "Ore/A" and
// "Ore/B"), the spawner with its database and pools, the bag (capacity 10, then 20 after an upgrade), the
// gold account, the ads, the sale with its sell window, a box of terrain around (0, -20, 0), and a
// carvable ground whose surface is at y = 0 around (40, 0, 0).
#include <memory>
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Ore/Inventory/OreInventoryConfig.h"
#include "Core/Ore/OreConfig.h"
#include "Core/Ore/OreSpawnSave.h"
#include "Core/Pool/PoolController.h"
#include "HeadlessApp.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace App::Core::Currency::External {
class GoldCurrencyController;
}
namespace Core::Ore {
class OreDatabase;
class OreSpawnController;
namespace Inventory {
class OreInventoryController;
}
namespace Sell {
class OreController;
class SellOresWindow;
} // namespace Sell
} // namespace Core::Ore

namespace Testing {

class OreFixture {
public:
    OreFixture();
    ~OreFixture();

    // Wires and starts every controller; `main` and `layers` default to the fixture's tables.
    void Start();
    // Carries `count` pieces of the ore.
    void Carry(int oreId, int count);
    [[nodiscard]] int64_t Gold() const { return goldData.m_Value; }
    [[nodiscard]] bool AdsPanelShown() const;
    [[nodiscard]] int Count(const std::string& signal) const;
    [[nodiscard]] bool Logged(const std::string& text) const;

    // The app's beans outlive the scene, as the container's do.
    ResourceManager::AssetLoader loader;
    Core::Pool::PoolController pools;
    HeadlessApp app;
    AdBalanceSource adBalance;
    TemplateEvents::EventManager bus;
    Core::Ore::OreConfigController ores;
    Core::Ore::Data::OreMainConfig main;
    Core::Ore::Data::OreLayersConfig layers;
    Core::Ore::Data::OreSpawnSave spawnSave;
    Core::Ore::Inventory::OreInventoryConfigController bagConfig;
    Core::Ore::Inventory::OreInventoryUpgradeController bagUpgrade;
    Core::Ore::Inventory::Data::OreInventorySave bagSave;
    App::Core::Currency::External::GoldCurrencyData goldData;

    Core::Ore::OreDatabase* database = nullptr;
    Core::Ore::OreSpawnController* spawn = nullptr;
    Core::Ore::Inventory::OreInventoryController* bag = nullptr;
    Core::Ore::Sell::OreController* sale = nullptr;
    Core::Ore::Sell::SellOresWindow* window = nullptr;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;

    // Heard on the bus, in order.
    std::vector<std::string> signals;
    std::vector<int> taken;

private:
    int m_Listener = 0;
};

} // namespace Testing
