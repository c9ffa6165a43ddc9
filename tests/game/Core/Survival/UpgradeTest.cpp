// Upgrades: the entity map and its duplicate refusal, buying and refusing a level, the rows of the window
// (order, price, progress, tip), the money text, the tutorial flag and its migration, the location reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/Tech/UI/Elements/ButtonUI.h"
#include "Core/Tech/UI/UIController.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "Core/Upgrades/Data/UpgradeSave.h"
#include "Core/Upgrades/Signals/UpgradeSignals.h"
#include "Core/Upgrades/UpgradeController.h"
#include "Core/Upgrades/UpgradeElementUI.h"
#include "Core/Upgrades/UpgradeWindow.h"
#include "Core/Upgrades/UpgradeWindowActivator.h"
#include "HeadlessApp.h"
#include "Localization/Runtime/TranslationManager.h"
#include "engine/core/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Core::Upgrades::UpgradeController;
using Core::Upgrades::Data::UpgradeLevelConfig;

// An item of `levels` levels whose record i costs 100 × (i + 1) and shows the tip values i and i + 1.
class FakeEntity final : public Core::Upgrades::Data::Interfaces::IUpgradeEntity {
public:
    FakeEntity(int32_t index, std::string analytics, int32_t levels)
        : m_Index(index), m_Analytics(std::move(analytics)), m_Levels(levels) {}
    int32_t Index() const override { return m_Index; }
    std::string Analytics() const override { return m_Analytics; }
    std::string IconName() const override { return "icon_" + m_Analytics; }
    // Levels count from 0, so an item of 7 levels stops at level 6 and one of 4 levels at level 3.
    bool CanBeUpdated() const override { return level < m_Levels - 1; }
    int32_t CurrentLevel() const override { return level; }
    bool IsTemporaryUpgrade() const override { return false; }
    // Built afresh from the current level on each call, so a purchase shows up in the next read.
    // Level 2 gives a price of 300 and tip values 20 and 30. The last level still returns a price,
    // although it can't be bought.
    UpgradeLevelConfig CurrentConfig() const override {
        UpgradeLevelConfig row;
        row.m_Price = 100 * (level + 1);
        row.m_TitleKey = "upgrade/test/title";
        row.m_TipKey = "upgrade/test/tip";
        row.m_From = level * 10;
        row.m_To = (level + 1) * 10;
        // The icon key is set by the test and doesn't follow the level, so a test that wants a new
        // icon changes it by hand.
        row.m_IconKey = iconKey;
        return row;
    }
    UpgradeLevelConfig CurrentUpgradeWindowConfig() const override { return CurrentConfig(); }
    // Does nothing at the last level, so the level never passes the end of the item's range.
    void UpgradeCurrentLevel() override {
        if (CanBeUpdated()) {
            ++level;
        }
    }
    int32_t GetActualLevel() const override { return level; }
    void Reset() override { level = 0; }

    int32_t level = 0;
    std::string iconKey;

private:
    int32_t m_Index;
    std::string m_Analytics;
    int32_t m_Levels;
};

// Runs the real upgrade controller and the window template against fake items. The constructor
// wires everything except the item list; Start supplies that together with the gold and then
// initialises the controller, so each test sets levels, icons and save flags before calling it.
class UpgradeTest : public ::testing::Test {
protected:
    UpgradeTest() {
        bus.Init();
        using TarnPlugins::Localization::TranslationManager;
        TranslationManager::Reset();
        TranslationManager::SetSystemLanguage(TarnPlugins::Localization::SystemLanguage::English);
        // An unreadable language config falls back to an empty JSON object, so the fixture can
        // still be built.
        TranslationManager::Initialize(nullptr, TranslationManager::GetOrCreateTranslationConfig(
                                                    Engine::Paths::ReadContent("Localization/config.json").value_or("{}")));
        // A tiny table replaces the shipped one, so the expected strings don't depend on the
        // game's wording. The tip takes the two level values, as in "From 20 to 30", and the money
        // line turns 350 into "+350".
        TranslationManager::AddFile("KEY,EN\nupgrade/test/title,Tool\nupgrade/test/tip,From {0} to {1}\n"
                                    "sellOreWindow/money,+{0}\n",
                                    "general");
        app.LoadScene("Core", R"({"objects":[
          {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
          {"name":"UI","components":[{"type":"Core.Tech.UI.UIController"}]},
          {"name":"Garage","components":[{"type":"Core.Upgrades.UpgradeWindowActivator"}]},
          {"name":"Upgrades","components":[{"type":"Core.Upgrades.UpgradeController"}]}]})");
        // The frame passes before the components are wired, and the controller is initialised only
        // later, in Start.
        app.Frames(1);
        gold = app.Find("Gold")->GetComponent<App::Core::Currency::External::GoldCurrencyController>();
        gold->m_EventManager = &bus;
        gold->m_GoldCurrencyData = &goldData;
        ui = app.Find("UI")->GetComponent<Core::Tech::UI::UIController>();
        ui->SetAssetLoader(&loader);
        // Created synchronously, so the window is ready to be handed to the controller below.
        // GoogleTest's ASSERT macros can't be used in a constructor, so the null check sits in the
        // first test.
        window = loader.InstantiateSync<Core::Upgrades::UpgradeWindow>(
            ResourceManager::Runtime::StringKeyEvaluator("UI/Upgrade/Window"), nullptr, std::nullopt);
        upgrades = app.Find("Upgrades")->GetComponent<UpgradeController>();
        upgrades->m_UIController = ui;
        upgrades->m_GoldCurrencyController = gold;
        upgrades->m_EventManager = &bus;
        upgrades->m_AssetLoader = &loader;
        upgrades->m_Save = &save;
        upgrades->m_UpgradeWindow = window;
        const TemplateEvents::Listener me(&listener);
        // Recorded as item name and level after the purchase: a battery going from 2 to 3 gives
        // "battery:3".
        bus.Subscribe<Core::Upgrades::Data::Events::OnUpgrade, Core::Upgrades::Data::Events::UpgradeEvent>(
            me, [this](const Core::Upgrades::Data::Events::UpgradeEvent& e) {
                bought.push_back(e.Instrument + ":" + std::to_string(e.Level));
            });
        bus.Subscribe<Core::Upgrades::OnUpgradeTutorialEnd>(me, [this] { ++tutorialEnds; });
    }
    // The translation manager is static, so the test table has to be removed before another test
    // runs.
    ~UpgradeTest() override { TarnPlugins::Localization::TranslationManager::Reset(); }

    // The list order matters: it sets the row order and decides which of two items with the same
    // index is kept. The list and the gold are set before Init. The call may be repeated within
    // one test, as the migration test does for each case.
    void Start(std::vector<FakeEntity*> list, int64_t coins) {
        upgrades->m_Entities.assign(list.begin(), list.end());
        goldData.m_Value = coins;
        upgrades->Init();
    }
    [[nodiscard]] Core::Upgrades::UpgradeElementUI* Row(int32_t index) const { return window->Row(index); }

    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    App::Core::Currency::External::GoldCurrencyData goldData;
    App::Core::Currency::External::GoldCurrencyController* gold = nullptr;
    Core::Tech::UI::UIController* ui = nullptr;
    Core::Upgrades::UpgradeWindow* window = nullptr;
    UpgradeController* upgrades = nullptr;
    Core::Upgrades::Data::UpgradeSave save;
    // The numbers are index, then level count. The battery has fewer levels than the others, so a
    // test can reach its end with one purchase from level 2.
    FakeEntity shovel{1, "shovel", 7}, bag{2, "ore_inventory", 7}, battery{3, "battery", 4};
    int listener = 0;
    std::vector<std::string> bought;
    int tutorialEnds = 0;
};

TEST_F(UpgradeTest, RowsFollowTheListOrderAndADuplicateIndexIsLoggedAndSkipped) {
    ASSERT_NE(window, nullptr);
    // Has the bag's index and stands before it in the list, so the bag is the one refused. Four
    // items go in and three rows come out, in the order 3, 1, 2.
    FakeEntity twin{2, "twin", 3};
    twin.level = 2;
    Start({&battery, &shovel, &twin, &bag}, 0);
    EXPECT_EQ(window->RowOrder(), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_TRUE(app.log().Contains("2 already added for "));
    EXPECT_EQ(upgrades->Entity(2), &twin) << "the first one stays";
    EXPECT_FALSE(upgrades->GetIsLevelUpgrade() && bag.level > 0);
}

// At level 2 the battery costs 300, so 350 gold leaves 50 and the level becomes 3. The refusals
// that follow each remove one condition: a further level, enough gold, a known index.
TEST_F(UpgradeTest, BuyingALevelSpendsItsPriceAndAnnouncesTheNewLevel) {
    battery.level = 2;
    Start({&shovel, &battery}, 350);
    // Opening is announced on the bus, and the texts are checked only after that.
    bus.TriggerEvent<Core::Upgrades::UpgradeWindowOpen>();
    EXPECT_EQ(window->m_Currency->text(), "+350");
    auto* row = Row(3);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->m_Button->GetComponentInChildren<Engine::UI::Text>(true)->text(), "300$");
    // The bar is measured against six steps even though this battery has only four levels: level 2
    // shows 2/6 and its last level, 3, shows one half.
    EXPECT_FLOAT_EQ(row->m_Progress->fillAmount(), 2.0f / 6);
    EXPECT_EQ(row->m_TextTitle->text(), "Tool");
    EXPECT_EQ(row->m_TextHint->text(), "From 20 to 30");
    // Invokes the row's own event instead of clicking the button, so the purchase path is tested
    // from the row onwards.
    row->OnBuy.Invoke();
    EXPECT_EQ(battery.level, 3);
    EXPECT_EQ(goldData.m_Value, 50);
    EXPECT_EQ(bought, std::vector<std::string>{"battery:3"});
    EXPECT_EQ(window->m_Currency->text(), "+50") << "the window is refreshed after the purchase";
    EXPECT_FLOAT_EQ(row->m_Progress->fillAmount(), 0.5f);
    // At its last level, and without the gold for a price, taps do nothing.
    goldData.m_Value = 10000;
    // With 10000 gold the price is no obstacle, so only the level limit can stop this purchase.
    row->OnBuy.Invoke();
    EXPECT_EQ(battery.level, 3);
    // One short of the shovel's first price of 100. The gold must stay at 99, which shows that a
    // refused purchase takes nothing.
    goldData.m_Value = 99;
    Row(1)->OnBuy.Invoke();
    EXPECT_EQ(shovel.level, 0);
    EXPECT_EQ(goldData.m_Value, 99);
    // No item has this index, so the call must change nothing. The count of one below covers all
    // three refusals: no event was raised for any of them.
    upgrades->Buy(42);
    EXPECT_EQ(bought.size(), 1u);
}

TEST_F(UpgradeTest, TheMoneyTextFollowsGoldAndProgressIsClamped) {
    // Level 6 of the shovel's seven is the top one, so 6/6 fills the bar, while the bag at level 0
    // shows an empty one.
    shovel.level = 6;
    Start({&shovel, &bag}, 99);
    bus.TriggerEvent<Core::Upgrades::UpgradeWindowOpen>();
    EXPECT_FLOAT_EQ(Row(1)->m_Progress->fillAmount(), 1);
    EXPECT_FLOAT_EQ(Row(2)->m_Progress->fillAmount(), 0);
    // The window isn't reopened here: the text must follow the change of gold by itself, from 99
    // to 100.
    gold->Add(1);
    EXPECT_EQ(window->m_Currency->text(), "+100");
    // NaN fails every ordered comparison, so it can slip through a plain minimum and maximum
    // clamp. The row must turn it into an empty bar.
    Row(2)->SetProgress(std::nanf(""));
    EXPECT_FLOAT_EQ(Row(2)->m_Progress->fillAmount(), 0);
}

// Three cases side by side: a key that has a sprite, a key that has none, and the battery with no
// key set. The last two must leave the image without a sprite.
TEST_F(UpgradeTest, EachRowShowsTheShippedIconOfItsCurrentLevel) {
    shovel.iconKey = "Icons/Shovel0";
    bag.iconKey = "Icons/NoSuchIcon";
    Start({&shovel, &bag, &battery}, 0);
    bus.TriggerEvent<Core::Upgrades::UpgradeWindowOpen>();
    ASSERT_NE(Row(1), nullptr);
    ASSERT_NE(Row(1)->m_Icon.Get(), nullptr) << "the row template has an icon image";
    const Engine::UI::SpritePtr& icon = Row(1)->m_Icon->sprite();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->key, "Icons/Shovel0");
    EXPECT_GT(icon->rect.width, 0);
    EXPECT_EQ(upgrades->GetSprite(1), icon) << "the player-input icon is the same sprite";
    EXPECT_EQ(Row(2)->m_Icon->sprite(), nullptr) << "a key without a sprite shows none";
    EXPECT_EQ(Row(3)->m_Icon->sprite(), nullptr) << "no key, no icon";
    // Buying the next level shows that level's icon.
    shovel.iconKey = "Icons/Shovel1";
    // Exactly the price of the shovel's first level, so this also shows that gold equal to the
    // price is enough.
    goldData.m_Value = 100;
    // The changed key reaches the row through the refresh that follows the purchase.
    Row(1)->OnBuy.Invoke();
    ASSERT_EQ(shovel.level, 1);
    ASSERT_NE(Row(1)->m_Icon->sprite(), nullptr);
    EXPECT_EQ(Row(1)->m_Icon->sprite()->key, "Icons/Shovel1");
}

TEST_F(UpgradeTest, TheGarageOpensTheWindow) {
    Start({&shovel}, 7);
    // Blanked first, so the "+7" below can only have been written by the activator's action.
    window->m_Currency->SetText("");
    // The money text must be refreshed even though there is no windows manager here and the
    // opening itself is refused.
    app.Find("Garage")->GetComponent<Core::Upgrades::UpgradeWindowActivator>()->Action();
    EXPECT_EQ(window->m_Currency->text(), "+7");
    EXPECT_TRUE(app.log().Contains("[WindowsExtensions] Windows manager is null"))
        << "without a manager the safe open refuses with its line";
}

// Both items start above 0 so that the reset is visible, and they stand at different levels so
// that stepping down by one wouldn't pass. The tutorial flag lives in the save, not in the items,
// and has to survive.
TEST_F(UpgradeTest, ALocationChangeResetsEveryItemAndKeepsTheTutorialFlag) {
    shovel.level = 3;
    bag.level = 1;
    save.is_tutor_end = true;
    Start({&shovel, &bag}, 0);
    bus.TriggerEvent<Core::Locations::Signals::OnLocationChange, int32_t>(2);
    EXPECT_EQ(shovel.level, 0);
    EXPECT_EQ(bag.level, 0);
    EXPECT_TRUE(upgrades->IsTutorEnd());
}

TEST_F(UpgradeTest, TheTutorialFlagAndItsMigration) {
    struct Case {
        bool tutorEnd, migrated;
        int32_t level;
        bool after;
    };
    const Case cases[] = {
        {false, false, 1, true},  // an old save with a bought level ends the tutorial
        {false, false, 0, false}, // with everything at 0 it stays
        {true, false, 0, true},   // an ended tutorial is never taken back
        {false, true, 1, false},  // a migrated record is not checked again
    };
    // The controller holds the address of this save, so each case overwrites the record in place
    // instead of making a new one.
    for (const auto& c : cases) {
        save = Core::Upgrades::Data::UpgradeSave{};
        save.is_tutor_end = c.tutorEnd;
        save.is_migrated = c.migrated;
        save.Migrate();
        // Set before Start, because the outcome depends on the item levels present when the
        // controller is initialised: level 1 ends the tutorial in the first case and level 0
        // leaves it open in the second.
        shovel.level = c.level;
        Start({&shovel}, 0);
        EXPECT_EQ(upgrades->IsTutorEnd(), c.after) << c.tutorEnd << c.migrated << c.level;
        // The pending check must be cleared in every case, whether or not it ended the tutorial,
        // so that it doesn't run again later.
        EXPECT_FALSE(save.is_need_check);
    }
    // The last case leaves the flag false, so this call really changes it.
    upgrades->SetIsTutorEnd();
    EXPECT_TRUE(save.is_tutor_end);
    // The counter runs over the whole test, including the four cases above. A total of one means
    // that only the explicit call announces the end, and a tutorial ended by migration stays
    // silent.
    EXPECT_EQ(tutorialEnds, 1);
}

} // namespace
