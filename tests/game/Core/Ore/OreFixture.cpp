/*
 * Builds the scene in which the ore tests run: ore spawning, the bag, the sale window, gold and
 * the ad service, joined by one event bus. The constructor registers templates, loads the scene
 * and fills the configurations, but leaves the controllers unwired, so a test can still change
 * configuration or saves. Start then connects the controllers and initialises them. After that a
 * test drives the game with signals, for example through Carry, and reads the result from the
 * recorded signals, the saves or the log.
 */
#include "OreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Ads/GameAdsController.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/OreDatabase.h"
#include "Core/Ore/OreSpawnController.h"
#include "Core/Ore/Sell/OreController.h"
#include "Core/Ore/Sell/SellOresWindow.h"
#include "Core/Tech/UI/UIController.h"
#include "engine/assets/ContentCatalogue.h"
#include "tests/game/Core/Ads/AdsTestScene.h"

namespace Testing {

namespace {
namespace Ev = Core::Ore::Data::Events;
using Engine::Assets::AssetKind;

// The body is kinematic, so gravity does not move an ore away from where it was placed.
const char* kOreTemplate = R"({"name":"Ore","layer":9,"components":[
  {"type":"Engine.SphereCollider","fields":{"m_Radius":0.1}},
  {"type":"Engine.Rigidbody","fields":{"m_IsKinematic":true}},
  {"type":"Core.Ore.LootView","fields":{"m_CheckRadius":{"x":0.4,"y":0.4,"z":0.4}}}]})";

// The field values are paths that begin with the row's own name, so "Row" and its children cannot
// be renamed without changing them too.
const char* kSellRow = R"({"name":"Row","components":[{"type":"Engine.UI.RectTransform"},
  {"type":"Core.Ore.Sell.SellOreElementUI","fields":{"m_Title":"Row/Title","m_Count":"Row/Count",
    "m_Price":"Row/Price","m_Sum":"Row/Sum"}}],
 "children":[
  {"name":"Title","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
  {"name":"Count","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
  {"name":"Price","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
  {"name":"Sum","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]}]})";

// Makes one childless UI object. Extra continues the component list after the RectTransform, so it
// must begin with a comma or be empty.
std::string Ui(const std::string& name, const std::string& extra = "") {
    return R"({"name":")" + name + R"(","components":[{"type":"Engine.UI.RectTransform"})" + extra + "]}";
}

// Joins the scene from raw text and Ui calls. The commas between objects are added by hand, so a
// new object needs its own.
std::string SceneJson() {
    const std::string text = R"(,{"type":"Engine.UI.Text"})";
    const std::string button = R"(,{"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"})";
    std::string json;
    json.reserve(4096);
    // Two separate grounds: a plain box 4 high centred at y -20, which reaches from -22 to -18,
    // and a real voxel terrain 40 to the side, where the two do not overlap.
    json += R"({"objects":[
  {"name":"Terrain","layer":8,"position":{"x":0,"y":-20,"z":0},
   "components":[{"type":"Engine.BoxCollider","fields":{"m_Size":{"x":4,"y":4,"z":4}}}]},
  {"name":"Ground","layer":8,"position":{"x":40,"y":0,"z":0},
   "components":[{"type":"Engine.TerrainRuntime","fields":{"m_VoxelSize":0.5,"m_ExtentMin":{"x":-6,"y":-8,"z":-6},
     "m_ExtentMax":{"x":6,"y":4,"z":6},"m_PersistenceKey":""}}]},
  {"name":"UI","components":[{"type":"Core.Tech.UI.UIController"}]},
  {"name":"Database","components":[{"type":"Core.Ore.OreDatabase"}]},
  {"name":"Spawn","components":[{"type":"Core.Ore.OreSpawnController"}]},
  {"name":"Bag","components":[{"type":"Core.Ore.Inventory.OreInventoryController"}]},
  {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
  {"name":"Ads","components":[{"type":"Core.Ads.GameAdsController"}]},
  )" + std::string(Testing::kAdServiceObject) +
            R"(,
  {"name":"Sale","components":[{"type":"Core.Ore.Sell.OreController"}]},
  {"name":"SellWindow","components":[{"type":"Engine.UI.RectTransform"},
     {"type":"Core.Ore.Sell.SellOresWindow","fields":{"m_Container":"SellWindow/List","m_Sell":"SellWindow/Sell",
       "m_Close":"SellWindow/Close","m_Currency":"SellWindow/Currency","m_TotalTransform":"SellWindow/List/Total",
       "m_Total":"SellWindow/List/Total","m_AdsPanel":"SellWindow/Ads"}}],
   "children":[)";
    // "Total" sits inside the list itself, and the window refers to it as "SellWindow/List/Total".
    json += R"({"name":"List","components":[{"type":"Engine.UI.RectTransform"}],"children":[)";
    json += Ui("Total", text);
    json += "]},";
    json += Ui("Sell", button);
    json += ",";
    json += Ui("Close", button);
    json += ",";
    json += Ui("Currency", text);
    // The ads panel starts inactive, so AdsPanelShown can only become true when something opens
    // it.
    json += R"(,{"name":"Ads","active":false,"components":[{"type":"Engine.UI.RectTransform"},
              {"type":"Core.Ore.Sell.SellOresAdsPanel","fields":{"m_ShortAdsButton":"SellWindow/Ads/Short",
               "m_RewardAdsButton":"SellWindow/Ads/Reward"}}],"children":[)";
    json += Ui("Short", button);
    json += ",";
    json += Ui("Reward", button);
    // Closes three levels from the inside out: the ads panel, the sell window, and the object list
    // with the scene.
    json += "]}]}]}";
    return json;
}
} // namespace

// The order counts: the bus is up and the templates are registered before the scene is loaded, and
// one frame runs before anything is looked up.
OreFixture::OreFixture()
    : loader(std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
             std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()) {
    bus.Init();
    app.AddContent("Templates/Ore/TestOre.json", kOreTemplate);
    app.AddContent("Services/AdsSdk.json", Testing::AdsSdkSettings());
    app.AddContent("Templates/UI/Ore/TestSellRow.json", kSellRow);
    // The catalogue is one instance shared by the whole process, so entries left by an earlier
    // test are removed before new ones are added.
    auto& catalogue = Engine::Assets::ContentCatalogue::Instance();
    catalogue.Reset();
    // Both keys lead to the same file: the two ores differ by key while sharing one template.
    catalogue.Add("Ore/A", "Templates/Ore/TestOre.json", AssetKind::Template);
    catalogue.Add("Ore/B", "Templates/Ore/TestOre.json", AssetKind::Template);
    catalogue.Add("UI/Ore/Sell/Element", "Templates/UI/Ore/TestSellRow.json", AssetKind::Template);
    pools.Init();
    app.LoadScene("Core", SceneJson());
    app.Frames(1);

    main.min_spawn_distance = 1;
    // A fixed seed makes the random choices the same on every run.
    main.random_seed = 7;
    main.default_addressable_key = "Ore/A";
    // Only ids 1 and 2 exist. Tests use another id, such as 7, for an ore without configuration.
    main.Ores = {{1, 1, 10, {{"general", "ore/copper"}, "Ore/A"}},
                 {2, 2, 25, {{"general", "ore/silver"}, "Ore/B"}}};
    // The second layer, at 40, swaps the two ores' numbers: 30 and 20 become 20 and 30.
    layers.layers = {{0, {{1, 30}, {2, 20}}}, {40, {{1, 20}, {2, 30}}}};
    Core::Ore::Inventory::Data::OreInventoryMainConfig bag;
    // There must be as many levels as options; here two, with bag sizes 10 and 20.
    bag.upgrade.levels.resize(2);
    bag.options = {{10}, {20}};
    bagConfig.Main = bag;
    bagUpgrade.m_ConfigController = &bagConfig;
    bagUpgrade.m_Save = &bagSave;
    // Takes the save through the steps of a newly created one. A test that wants other values sets
    // them after the constructor and before Start.
    bagSave.WhenCreateNewData();
    bagSave.AfterDeserialize();

    // The listeners are in place before Start, so signals sent during initialisation are recorded
    // as well. The words all go into one list, which keeps the order between different signals.
    const TemplateEvents::Listener me(&m_Listener);
    bus.Subscribe<Ev::OnTakeOre, int32_t>(me, [this](const int32_t& id) { taken.push_back(id); });
    bus.Subscribe<Ev::OnOreAddedInStorage, int32_t>(me,
                                                    [this](const int32_t&) { signals.push_back("added"); });
    bus.Subscribe<Ev::OnOreDestroy>(me, [this] { signals.push_back("destroy"); });
    bus.Subscribe<Ev::OnSellOres>(me, [this] { signals.push_back("sell"); });
    bus.Subscribe<Ev::OnClearStorage>(me, [this] { signals.push_back("clear"); });
    bus.Subscribe<Ev::OnUncoverTreasure>(me, [this] { signals.push_back("uncover"); });
}

// Leaves the shared catalogue empty, so that no later test finds keys to templates that belonged
// to this one.
OreFixture::~OreFixture() {
    Engine::Assets::ContentCatalogue::Instance().Reset();
}

// To be called once, after the test has adjusted configuration and saves. Until then the component
// pointers are not set and the other methods that use them must not be called.
void OreFixture::Start() {
    // Built here and not in the constructor, so that changes a test makes to main or layers are
    // still taken in.
    ores.Build(main, layers);
    auto* ui = app.Find("UI")->GetComponent<Core::Tech::UI::UIController>();
    ui->SetAssetLoader(&loader);
    database = app.Find("Database")->GetComponent<Core::Ore::OreDatabase>();
    spawn = app.Find("Spawn")->GetComponent<Core::Ore::OreSpawnController>();
    spawn->m_EventManager = &bus;
    spawn->m_OreConfigController = &ores;
    spawn->m_PoolController = &pools;
    spawn->m_AssetLoader = &loader;
    spawn->m_OreDatabase = database;
    spawn->m_Save = &spawnSave;
    bag = app.Find("Bag")->GetComponent<Core::Ore::Inventory::OreInventoryController>();
    bag->m_EventManager = &bus;
    bag->m_ConfigController = &bagConfig;
    bag->m_Upgrade = &bagUpgrade;
    bag->m_OreConfigController = &ores;
    bag->m_Save = &bagSave;
    gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
    gold->m_EventManager = &bus;
    gold->m_GoldCurrencyData = &goldData;
    window = app.Find("SellWindow")->GetComponent<Core::Ore::Sell::SellOresWindow>();
    sale = app.Find("Sale")->GetComponent<Core::Ore::Sell::OreController>();
    sale->m_EventManager = &bus;
    sale->m_OreConfigController = &ores;
    sale->m_UIController = ui;
    sale->m_GoldCurrencyController = gold;
    sale->m_OreInventoryController = bag;
    sale->m_GameAdsController = app.Find("Ads")->GetComponent<Core::Ads::GameAdsController>();
    sale->m_SellOresWindow = window;
    // Initialising starts only when every reference is set. The bag comes before the sale, which
    // works on it.
    spawn->Init();
    bag->Init();
    (void)sale->Initing();
    // The window is opened by hand: there is no window manager here.
    window->SetActive(true);
    // Needs the ads controller that was given to the sale above, so it cannot move further up.
    Testing::StartAdService(app, sale->m_GameAdsController.Get(), adBalance);
    // Drops the messages of the setup, so that Logged answers only for what the test does.
    app.log().Clear();
}

// Sends the take signal directly, so no ore object or player is needed. The fixture listens to the
// same signal, so each of these ids also appears in taken, whether or not the bag had room. A
// count of zero or less sends nothing.
void OreFixture::Carry(int oreId, int count) {
    for (int i = 0; i < count; ++i) {
        bus.TriggerEvent<Ev::OnTakeOre, int32_t>(oreId);
    }
}

// Looks at the panel's own flag only, not at whether the window around it is active.
bool OreFixture::AdsPanelShown() const {
    return window->AdsPanel()->gameObject().activeSelf();
}

// Compares whole words as the constructor records them: "added", "destroy", "sell", "clear" or
// "uncover". Any other word gives 0.
int OreFixture::Count(const std::string& signal) const {
    return static_cast<int>(std::count(signals.begin(), signals.end(), signal));
}

bool OreFixture::Logged(const std::string& text) const {
    return app.log().Contains(text);
}

} // namespace Testing
