// The ore bag: capacity in pieces, death, the upgrade, the record's hooks, the configuration's failure and
// the inventory window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/Inventory/OreInventoryController.h"
#include "Core/Ore/Inventory/OreInventoryWindow.h"
#include "Core/PlayerDead/Signals/PlayerDeadSignals.h"
#include "Core/Tech/UI/UIController.h"
#include "OreFixture.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/ui/Text.h"
#include "Localization/Runtime/TranslationManager.h"

namespace {

using Core::Ore::Inventory::Data::OreInventorySave;
using Testing::OreFixture;
using Slots = OreInventorySave::SlotMap;

// Capacity counts pieces, whatever their kind. At the starting capacity of 10, nine pieces of ore
// 1 plus one more are accepted and fill the bag, while the same offer to a bag of ten is refused.
// Six of ore 1 and three of ore 2 also leave room for exactly one. Two kinds with three pieces in
// all stay far from full, so a count of slots would fail the third row.
TEST(OreInventoryTest, TheCapacityCountsPiecesOfEveryKind) {
    struct Case {
        std::vector<int> carried;  // ore ids, one per piece
        int add;
        bool accepted;
        bool fullAfter;
    };
    const std::vector<Case> cases = {
        {std::vector<int>(9, 1), 1, true, true},
        {std::vector<int>(10, 1), 2, false, true},
        {{1, 1, 1, 1, 1, 1, 2, 2, 2}, 2, true, true},
        {{1, 2}, 2, true, false},
        {{}, 1, true, false},
    };
    for (const auto& c : cases) {
        // A fresh fixture per row keeps the pieces and signals of one case out of the next.
        OreFixture f;
        f.Start();
        for (int id : c.carried) {
            // An assertion, because the verdict on the last piece means nothing if the bag was not
            // filled as the row says.
            ASSERT_TRUE(f.bag->Add(id));
        }
        // A copy, not a reference: the comparison after a refusal needs the contents as they were
        // before the call.
        const Slots before = f.bag->Ores();
        EXPECT_EQ(f.bag->Add(c.add), c.accepted) << c.carried.size() << " carried";
        EXPECT_EQ(f.bag->GetIsFullInventory(), c.fullAfter) << c.carried.size() << " carried";
        if (!c.accepted) {
            EXPECT_EQ(f.bag->Ores(), before) << "a refused piece changes nothing";
        }
    }
}

TEST(OreInventoryTest, ATakeIntoAFullBagIsReportedLost) {
    OreFixture f;
    f.Start();
    f.Carry(1, 10);
    EXPECT_EQ(f.Count("added"), 10);
    // The eleventh piece is of a kind not yet carried, so a wrong acceptance would show as a
    // second key in the map and not just as a higher count.
    f.Carry(2, 1);
    EXPECT_EQ(f.Count("destroy"), 1);
    EXPECT_EQ(f.bag->Ores(), (Slots{{1, 10}}));
}

// The first death finds nothing to empty and still has to raise the signal. The counts are
// cumulative, so the second death brings the total to 2.
TEST(OreInventoryTest, DeathEmptiesTheBagAndAnnouncesItEvenWhenEmpty) {
    OreFixture f;
    f.Start();
    f.bus.TriggerEvent<Core::PlayerDead::OnPlayerDead>();
    EXPECT_EQ(f.Count("clear"), 1);
    f.Carry(1, 3);
    f.bus.TriggerEvent<Core::PlayerDead::OnPlayerDead>();
    EXPECT_EQ(f.Count("clear"), 2);
    EXPECT_TRUE(f.bag->Ores().empty());
    // The saved list is filled from the live map by this call, so it has to run before `slots` is
    // read.
    f.bagSave.BeforeSerialize();
    EXPECT_TRUE(f.bagSave.slots.empty());
}

// The capacity goes from 10 to 20 without a restart or a call to the bag: ten carried pieces fill
// it before the upgrade and leave room after it.
TEST(OreInventoryTest, AnUpgradeRaisesTheCapacityAtOnce) {
    OreFixture f;
    f.Start();
    f.Carry(1, 10);
    ASSERT_TRUE(f.bag->GetIsFullInventory());
    EXPECT_TRUE(f.bagUpgrade.CanBeUpdated());
    f.bagUpgrade.UpgradeCurrentLevel();
    EXPECT_EQ(f.bag->SlotsCount(), 20);
    EXPECT_FALSE(f.bag->GetIsFullInventory());
    EXPECT_TRUE(f.bag->Add(2));
    EXPECT_FALSE(f.bagUpgrade.CanBeUpdated()) << "the last level";
    // With no level left the call must change nothing. Levels count from 0, so the second of two
    // is 1.
    f.bagUpgrade.UpgradeCurrentLevel();
    EXPECT_EQ(f.bagSave.current_level, 1);
    // A reset below what is carried removes nothing: the bag counts as full.
    f.bagUpgrade.Reset();
    // The bag takes over the lowered level here, before its fullness is read. It then holds 11
    // pieces against a capacity of 10, so the check has to be "at least the capacity": a test for
    // equality would call this bag not full.
    f.bag->UpdateOptions();
    EXPECT_TRUE(f.bag->GetIsFullInventory());
    EXPECT_EQ(f.bag->Ores(), (Slots{{1, 10}, {2, 1}}));
    EXPECT_EQ(f.bagUpgrade.IconName(), "icon_inventory");
}

TEST(OreInventorySaveTest, SlotsLoadAsTheLiveMapAndRepeatedIdsKeepTheFirst) {
    Testing::HeadlessApp app;
    OreInventorySave save;
    save.slots = {{3, 2}};
    save.AfterDeserialize();
    EXPECT_EQ(save.Slots(), (Slots{{3, 2}}));
    // Of these five entries two survive: the second entry for ore 3 loses to the first, and counts
    // of 0 and -4 are left out. The log is checked for the repeated id and the negative count.
    save.slots = {{3, 2}, {5, 1}, {3, 9}, {6, 0}, {7, -4}};
    save.AfterDeserialize();
    EXPECT_EQ(save.Slots(), (Slots{{3, 2}, {5, 1}}));
    EXPECT_TRUE(app.log().Contains("[OreInventorySave] ore 3 has two slots: the first one is kept"));
    EXPECT_TRUE(app.log().Contains("[OreInventorySave] slot of ore 7 holds -4 pieces: it is left out"));
    // Ore 9 is new and starts at 1, while ore 3 goes from 2 to 3. Written back, the list has three
    // entries, with ore 3 first and ore 9 last.
    save.AddOne(9);
    save.AddOne(3);
    save.BeforeSerialize();
    ASSERT_EQ(save.slots.size(), 3u);
    EXPECT_EQ(save.slots[0].ore_id, 3);
    EXPECT_EQ(save.slots[0].count, 3);
    EXPECT_EQ(save.slots[2].ore_id, 9);
    OreInventorySave fresh;
    // A record made from nothing takes the same load step as a stored one and must come out with
    // an empty map.
    fresh.WhenCreateNewData();
    fresh.AfterDeserialize();
    EXPECT_TRUE(fresh.Slots().empty());
}

// Migration asks for the check only in the row where neither flag is set. A record already
// migrated, or one whose tutorial is over, is left without it. The sale acts on this flag when it
// starts.
TEST(OreInventorySaveTest, TheMigrationAsksForTheTutorialCheckUntilTheTutorialIsOver) {
    struct Case {
        bool migrated, tutorialEnd, needCheck;
    };
    // Only the first element names its type: the list's element type is deduced from it, and the
    // bare braces after it are converted to it.
    for (const Case c : {Case{false, false, true}, {true, false, false}, {false, true, false}}) {
        OreInventorySave save;
        save.is_migrated = c.migrated;
        save.is_tutorial_end = c.tutorialEnd;
        save.Migrate();
        EXPECT_EQ(save.is_need_check, c.needCheck) << c.migrated << c.tutorialEnd;
    }
}

TEST(OreInventoryConfigTest, AMissingConfigurationStopsTheStartWithItsMessage) {
    Testing::HeadlessApp app;
    Core::Ore::Inventory::OreInventoryConfigController config;
    try {
        config.Init();
        // Reached only if `Init` returns normally. An exception of another type passes the handler
        // below and is reported by the test framework as a failure too.
        FAIL() << "no throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error loading OreInventoryConfigController");
    }
}

TEST(OreInventoryWindowTest, RowsShowTheCarriedOreAndTheTotalAgainstTheCapacity) {
    OreFixture f;
    f.app.AddContent("Templates/UI/Ore/TestBagRow.json", R"({"name":"Row","components":[
      {"type":"Engine.UI.RectTransform"},{"type":"Core.Ore.Inventory.OreInventoryElementUI",
       "fields":{"m_Title":"Row/Title","m_Count":"Row/Count"}}],"children":[
      {"name":"Title","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]},
      {"name":"Count","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"}]}]})");
    // The window's rows are made from a template looked up by this key, so the key has to lead to
    // the JSON added above.
    Engine::Assets::ContentCatalogue::Instance().Add("UI/Ore/Inventory/Element", "Templates/UI/Ore/TestBagRow.json",
                                                     Engine::Assets::AssetKind::Template);
    f.Start();
    namespace L = TarnPlugins::Localization;
    // The translations are static state shared by the whole test program, so they are cleared both
    // before use and at the end.
    L::TranslationManager::Reset();
    L::TranslationManager::SetSystemLanguage(L::SystemLanguage::English);
    L::TranslationManager::Initialize(nullptr, L::SerializeConfig{{L::SystemLanguage::English}});
    L::TranslationManager::AddFile("KEY,EN\ninventory/total,{0}/{1}\nore/copper,Copper\n", "general");
    auto* object = Engine::Object::Create("BagWindow");
    object->AddComponent<Engine::UI::RectTransform>();
    auto* total = Engine::Object::Create("Total", object)->AddComponent<Engine::UI::Text>();
    auto* window = object->AddComponent<Core::Ore::Inventory::OreInventoryWindow>();
    // The window is built by hand and not from a template, so its total label has to be wired
    // here.
    window->m_Total = total;
    window->Configure(f.app.Find("UI")->GetComponent<Core::Tech::UI::UIController>(), &f.ores);
    // Ore 9 is not among the configured ores but still counts: 2 + 1 gives 3 against 10.
    window->Reconfigure({{1, 2}, {9, 1}}, 10);
    EXPECT_EQ(total->text(), "3/10");
    ASSERT_NE(window->Row(1), nullptr);
    EXPECT_EQ(window->Row(1)->m_Count->text(), "2");
    EXPECT_EQ(window->Row(1)->m_Title->text(), "Copper") << "the ore's name";
    // The row of an ore no longer carried is hidden, not destroyed, and `Row` goes on returning
    // it. A row that is found is therefore no proof that its ore is in the bag; its active state
    // tells that.
    auto* sold = window->Row(9);
    window->Reconfigure({{1, 4}}, 20);
    EXPECT_EQ(window->Row(9), sold) << "rows are kept for reuse";
    EXPECT_FALSE(sold->gameObject().activeSelf());
    EXPECT_EQ(total->text(), "4/20");
    L::TranslationManager::Reset();
}

} // namespace
