/*
 * Exercises the shovel in three layers: the upgrade controller, the validation and loading of its
 * tables, and the scene component that reads both. A saved level, a temporary bonus and the choice
 * of tool together give one effective level, and the tests read that level, the events raised on
 * the way and the table row it selects. The controller works on a config and a save that it
 * reaches through pointers, so both are filled before its Init and must outlive it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "Core/Items/Signals/OnItemChange.h"
#include "Core/Shovel/ShovelConfig.h"
#include "Core/Shovel/ShovelController.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "HeadlessApp.h"

namespace {

using Core::Shovel::ShovelConfigController;
using Core::Shovel::ShovelUpgradeController;
using Core::Shovel::Data::Config::ShovelMainConfig;

// Each row can be recognised by its values: range is 1 + i and view_id is i, so a range of 5 means
// level 4 and a range of 6 means level 5. Method turns from 1 to 2 at index 5, which makes levels
// 5 and 6 the drill rows.
ShovelMainConfig SevenLevels() {
    ShovelMainConfig c;
    c.upgrade.index = 1;
    c.upgrade.analytics = "shovel";
    for (int i = 0; i < 7; ++i) {
        Core::Upgrades::Data::UpgradeLevelConfig level;
        level.m_Price = 100 * i;
        level.m_IconKey = "Icons/Shovel" + std::to_string(i);
        c.upgrade.levels.push_back(level);
        Core::Shovel::Data::Config::ShovelOptionsConfig row;
        row.method = i >= 5 ? 2 : 1;
        row.range = 1.0f + static_cast<float>(i);
        row.frequency = 0.5f;
        row.view_id = i;
        row.energy = 1;
        c.options.push_back(row);
    }
    return c;
}

// The controller points at config and save, and its handlers capture this, so an instance must
// stay where it was built. Both are declared before upgrade and are therefore destroyed after it.
struct Shovel {
    explicit Shovel(int saved) {
        config.Main = SevenLevels();
        // The saved level goes in unchecked, which lets a test pass values outside 0 to 6.
        save.current_level = saved;
        upgrade.m_Config = &config;
        upgrade.m_Save = &save;
        upgrade.Init();
        // The handlers are attached after Init, so modes and updates record only what a test does
        // itself and start out empty and zero.
        upgrade.OnDrillModeChanged += [this](bool on) { modes.push_back(on); };
        upgrade.OnUpdate += [this] { ++updates; };
    }
    ShovelConfigController config;
    Core::Shovel::Data::Save::ShovelSave save;
    ShovelUpgradeController upgrade;
    std::vector<bool> modes;
    int updates = 0;
};

TEST(ShovelUpgrade, EffectiveLevelBySavedLevelBonusAndTool) {
    struct Case {
        int saved;
        bool bonus;
        bool drill;  // the tool chosen, where the level allows a choice
        int level;
        bool drillMode;
    };
    // With the drill off, saved 5 and 6 both fall back to 4, the last row with method 1. A bonus
    // adds one level, so saved 5 with the drill gives 6, but saved 6 stays at 6 because there is
    // no row above it.
    const Case cases[] = {
        {0, false, false, 0, false}, {0, true, false, 1, false},  // the ad lends a shovel level too
        {2, true, false, 3, false},  {3, true, false, 4, false},  {4, false, false, 4, false},
        {4, true, true, 5, true},    // the bonus lends the drill
        {5, false, true, 5, true},   {5, false, false, 4, false}, {5, true, true, 6, true},
        {6, false, true, 6, true},   {6, false, false, 4, false}, {6, true, true, 6, true},  // no bonus at the top
    };
    for (const auto& c : cases) {
        Shovel s(c.saved);
        if (c.bonus) {
            s.upgrade.TemporaryUpgrade();
        }
        // The tool is set after the bonus because the bonus may switch the drill on by itself, as
        // at saved level 4. In this order the choice in the case has the last word.
        s.upgrade.SetDrillMode(c.drill);
        EXPECT_EQ(s.upgrade.CurrentLevel(), c.level) << "saved " << c.saved << " bonus " << c.bonus;
        EXPECT_EQ(s.upgrade.IsDrillMode(), c.drillMode) << "saved " << c.saved << " bonus " << c.bonus;
    }
}

TEST(ShovelUpgrade, BonusAtLevelFourLendsTheDrillUntilItEnds) {
    Shovel s(4);
    EXPECT_FALSE(s.upgrade.HasDrillUpgrade());
    s.upgrade.TemporaryUpgrade();
    EXPECT_TRUE(s.upgrade.HasDrillUpgrade());
    EXPECT_EQ(s.modes, std::vector<bool>{true});
    EXPECT_EQ(s.upgrade.CurrentLevel(), 5);
    s.upgrade.StopTemporaryUpgrade();
    EXPECT_EQ(s.upgrade.CurrentLevel(), 4);
    // The stored choice and the mode in force are separate. The bonus left the stored choice on
    // the drill, but level 4 has no drill, so IsDrillMode is false all the same.
    EXPECT_TRUE(s.upgrade.IsDrillModeStored());
    EXPECT_FALSE(s.upgrade.IsDrillMode());
    EXPECT_FALSE(s.upgrade.HasDrillUpgrade());
}

TEST(ShovelUpgrade, BuyingTheFirstDrillLevelSwitchesToTheDrill) {
    Shovel s(4);
    s.upgrade.UpgradeCurrentLevel();
    EXPECT_EQ(s.save.current_level, 5);
    EXPECT_EQ(s.modes, std::vector<bool>{true});
    EXPECT_EQ(s.updates, 2);  // the mode change, then the purchase
    EXPECT_EQ(s.upgrade.CurrentLevel(), 5);
    // Toggling away from the drill at saved level 5 selects row 4, and the change is announced as
    // a second entry in modes.
    s.upgrade.ToggleDrillMode();
    EXPECT_EQ(s.upgrade.CurrentLevel(), 4);
    EXPECT_EQ(s.modes, (std::vector<bool>{true, false}));
}

TEST(ShovelUpgrade, TopLevelCannotBeUpgradedAndResetGoesBackToTheFirstShovel) {
    Shovel s(6);
    EXPECT_FALSE(s.upgrade.CanBeUpdated());
    // The call is made although CanBeUpdated said no: the method has to refuse by itself, leaving
    // the save at 6 and raising no update.
    s.upgrade.UpgradeCurrentLevel();
    EXPECT_EQ(s.save.current_level, 6);
    EXPECT_EQ(s.updates, 0);
    s.upgrade.Reset();
    EXPECT_EQ(s.save.current_level, 0);
    EXPECT_EQ(s.upgrade.CurrentLevel(), 0);
    EXPECT_FALSE(s.upgrade.IsDrillMode());
    // Reset changes the level without raising OnUpdate, so a listener that relies on that event is
    // not told about it.
    EXPECT_EQ(s.updates, 0);
}

// Covers the first index past the end, a small negative and both ends of int, where adding or
// subtracting one would overflow. Comparing the icon with CurrentLevel also shows that
// CurrentConfig reads the same row as the reported level.
TEST(ShovelUpgrade, HostileSavedLevelsStayInsideTheTables) {
    for (const int saved : {-5, 7, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        Shovel s(saved);
        EXPECT_GE(s.upgrade.CurrentLevel(), 0) << saved;
        EXPECT_LE(s.upgrade.CurrentLevel(), 6) << saved;
        EXPECT_EQ(s.upgrade.CurrentConfig().m_IconKey,
                  "Icons/Shovel" + std::to_string(s.upgrade.CurrentLevel()));
    }
}

TEST(ShovelConfig, UnusableTablesAreRefused) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(ShovelMainConfig&);
    };
    // Each case breaks one thing in an otherwise good table. NaN needs its own row since every
    // ordered comparison with it is false, so a test like "frequency <= 0" alone would let it
    // through.
    const Case cases[] = {
        {"six option rows", [](ShovelMainConfig& c) { c.options.pop_back(); }},
        {"six upgrade rows", [](ShovelMainConfig& c) { c.upgrade.levels.pop_back(); }},
        {"frequency 0", [](ShovelMainConfig& c) { c.options[3].frequency = 0; }},
        {"negative frequency", [](ShovelMainConfig& c) { c.options[0].frequency = -1; }},
        {"NaN frequency", [](ShovelMainConfig& c) { c.options[6].frequency = std::nanf(""); }},
        {"infinite range", [](ShovelMainConfig& c) { c.options[1].range = std::numeric_limits<float>::infinity(); }},
    };
    // The unspoiled table must pass first, otherwise a refusal below could come from the base
    // table and not from the change.
    EXPECT_EQ(ShovelConfigController::Validate(SevenLevels()), "");
    for (const auto& c : cases) {
        ShovelMainConfig config = SevenLevels();
        c.spoil(config);
        EXPECT_NE(ShovelConfigController::Validate(config), "") << c.name;
    }
}

TEST(ShovelConfig, MissingConfigurationStopsTheStart) {
    ShovelConfigController config;
    try {
        config.Init();
        // Reached only if Init returns normally. An exception of another type is not caught here
        // and fails the test through the framework.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Error loading ShovelMainConfig");
    }
    EXPECT_FALSE(config.Main.has_value());
}

TEST(ShovelControllerTest, OptionsFollowTheEffectiveLevelAndAnnounceTheModel) {
    Testing::HeadlessApp app;
    TemplateEvents::EventManager bus;
    bus.Init();
    app.LoadScene("S", R"({"objects":[{"name":"Shovel","components":[{"type":"Core.Shovel.ShovelController"}]}]})");
    Shovel s(4);
    auto* shovel = app.Find("Shovel")->GetComponent<Core::Shovel::ShovelController>();
    ASSERT_NE(shovel, nullptr);
    std::vector<int> models;
    // Only the address of this int matters: it identifies the subscriber on the bus.
    int listener = 0;
    bus.Subscribe<Core::Items::OnItemChange, int32_t>(&listener, [&](const int32_t& v) { models.push_back(v); });
    // The component's dependencies are set by hand, and before Init.
    shovel->m_Upgrade = &s.upgrade;
    shovel->m_Config = &s.config;
    shovel->m_EventManager = &bus;
    shovel->Init();
    EXPECT_EQ(shovel->GetMethod(), 1);
    EXPECT_FLOAT_EQ(shovel->GetRange(), 5.0f);
    s.upgrade.TemporaryUpgrade();
    EXPECT_EQ(shovel->GetMethod(), 2);
    EXPECT_FLOAT_EQ(shovel->GetRange(), 6.0f);
    // In this table view_id equals the level index, so 5 is the row lent by the bonus and 4 below
    // is the saved one.
    EXPECT_EQ(models.back(), 5);
    s.upgrade.StopTemporaryUpgrade();
    EXPECT_EQ(models.back(), 4);
    EXPECT_EQ(shovel->GetMethod(), 1);
}

} // namespace
