/*
 * Builds a small treasure scene from JSON and connects its parts by hand: the accounts to their
 * data, the collectors to the accounts, and the treasure controller to the container, database,
 * window and record. A collected treasure goes from the controller to the window, and a button
 * press there pays through the container into goldData and ticketData, while two bus subscriptions
 * count the signals. The constructor leaves the controller without a configuration, so Start must
 * be called before treasures are collected.
 */
#include "TreasureFixture.h"

#include "Core/Treasure/Signals/TreasureSignals.h"

namespace Testing {

namespace {
// The objects array is left open on purpose. The constructor appends the extra objects and then
// the closing brackets, so this text is not valid JSON by itself.
const char* kScene = R"({"objects":[
  {"name":"Accounts","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"},
                                   {"type":"App.Core.Currency.External.TicketCurrencyController"}]},
  {"name":"Collectors","components":[{"type":"Core.Reward.GoldCurrencyRewardCollector"},
                                     {"type":"Core.Reward.TicketCurrencyRewardCollector"},
                                     {"type":"Core.Reward.RewardCollectorContainer"}]},
  {"name":"Database","components":[{"type":"Core.Treasure.TreasureDatabase"}]},
  {"name":"Window","components":[{"type":"Core.Treasure.FindTreasureWindow","fields":{
      "m_TextTitle":"Window/Title","m_TextReward":"Window/Reward",
      "m_ButtonTake":"Window/Take","m_Close":"Window/Close"}}],
   "children":[
     {"name":"Title","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
     {"name":"Reward","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text","fields":{"m_Text":"-"}}]},
     {"name":"Take","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
        {"type":"Core.Tech.UI.Elements.ButtonUI","fields":{"m_Button":"Window/Take"}}]},
     {"name":"Close","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
        {"type":"Core.Tech.UI.Elements.ButtonUI","fields":{"m_Button":"Window/Close"}}]}]},
  {"name":"Treasures","components":[{"type":"Core.Treasure.TreasureController"}]})";
} // namespace

TreasureFixture::TreasureFixture(const std::string& extraObjects) {
    // Loaded before the scene, so the English table is there when the first title is resolved.
    LoadEnglishTexts();
    bus.Init();
    // An empty extraObjects closes the list directly. Anything else must begin with a comma,
    // because it follows the last object of kScene.
    app.LoadScene("Core", std::string(kScene) + extraObjects + "]}");
    auto* accounts = app.Find("Accounts");
    gold = accounts->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
    tickets = accounts->GetComponent<App::Core::Currency::External::TicketCurrencyController>();
    gold->m_GoldCurrencyData = &goldData;
    gold->m_EventManager = &bus;
    tickets->m_TicketCurrencyData = &ticketData;
    tickets->m_EventManager = &bus;
    auto* collectors = app.Find("Collectors");
    auto* goldCollector = collectors->GetComponent<Core::Reward::GoldCurrencyRewardCollector>();
    auto* ticketCollector = collectors->GetComponent<Core::Reward::TicketCurrencyRewardCollector>();
    goldCollector->m_GoldCurrencyController = gold;
    ticketCollector->m_TicketCurrencyController = tickets;
    container = collectors->GetComponent<Core::Reward::RewardCollectorContainer>();
    // There are collectors for gold and tickets only, so a reward of another class finds nobody
    // here to pay it.
    container->m_RewardCollectors = {goldCollector, ticketCollector};
    database = app.Find("Database")->GetComponent<Core::Treasure::TreasureDatabase>();
    window = app.Find("Window")->GetComponent<Core::Treasure::FindTreasureWindow>();
    treasures = app.Find("Treasures")->GetComponent<Core::Treasure::TreasureController>();
    treasures->m_EventManager = &bus;
    treasures->m_RewardCollectorContainer = container;
    treasures->m_TreasureDatabase = database;
    treasures->m_FindTreasureWindow = window;
    treasures->m_Save = &save;
    // The address of m_Listener serves only as the identity of these subscriptions; its value is
    // not used. The handlers capture this, so the fixture has to stay at one address.
    const TemplateEvents::Listener me(&m_Listener);
    bus.Subscribe<Core::Treasure::Signals::OnTakeTreasure>(me, [this] { ++takes; });
    bus.Subscribe<Core::Treasure::Signals::OnCollectTreasure>(me, [this] { ++collects; });
}

// The translation manager is static, so its table would otherwise stay loaded for the next test.
// Of two fixtures alive at once, the first to be destroyed also takes the texts from the other.
TreasureFixture::~TreasureFixture() {
    TarnPlugins::Localization::TranslationManager::Reset();
}

// Separate from the constructor so that a test can fill the record first. Init reads the
// configuration and the record, so both must be set by then.
void TreasureFixture::Start(Core::Treasure::Data::TreasureMainConfig config) {
    treasures->m_Config = std::move(config);
    treasures->Init();
}

// The object must exist and carry a TreasureMark, since the result is dereferenced without a
// check.
Core::Treasure::TreasureMark& TreasureFixture::Mark(const std::string& name) {
    return *app.Find(name)->GetComponent<Core::Treasure::TreasureMark>();
}

} // namespace Testing
