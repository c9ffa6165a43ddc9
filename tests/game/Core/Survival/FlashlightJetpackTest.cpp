// The flashlight's toggles and level changes, the jetpack's thrust table and button, their upgrade entities
// and configuration checks.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "Core/Flashlight/FlashlightController.h"
#include "Core/Flashlight/FlashlightView.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/HudViews/JetpackButton.h"
#include "Core/Jetpack/JetpackController.h"
#include "HeadlessApp.h"
#include "engine/render/Light.h"

namespace {

using Core::Flashlight::FlashlightController;
using Core::Jetpack::JetpackController;

// Builds small upgrade tables and a scene, wires the flashlight and jetpack controllers to them by
// hand, and checks how a level turns into light settings, thrust and a usable button. The saved
// level is the shared state: an upgrade entity changes it, and the controller reads the row of its
// own table at that same level. That is why an upgrade table and its light or thrust table must
// cover the same levels. The last test needs no scene and feeds damaged configurations to the
// validators.
Core::Upgrades::Data::UpgradeConfig Table(int32_t index, const std::string& analytics, size_t levels) {
    Core::Upgrades::Data::UpgradeConfig upgrade;
    upgrade.index = index;
    upgrade.analytics = analytics;
    for (size_t i = 0; i < levels; ++i) {
        Core::Upgrades::Data::UpgradeLevelConfig row;
        // Prices rise by 100 a level: three levels cost 100, 200 and 300, which the price checks
        // at levels 0 and 2 rely on.
        row.m_Price = static_cast<int64_t>(100 * (i + 1));
        row.m_IconKey = "Icons/" + analytics + std::to_string(i);
        upgrade.levels.push_back(row);
    }
    return upgrade;
}

// Holds the configurations, saves and scene objects for one test. The constructor wires them but
// does not call Init on the two controllers, so a test can set a level first and then initialise.
class ToolsTest : public ::testing::Test {
protected:
    ToolsTest() {
        bus.Init();
        // The light and its view are siblings under Player, so switching the light's object off
        // leaves the view's own object active. The button is likewise a separate object from the
        // component that refers to it by path.
        app.LoadScene("Core", R"({"objects":[
          {"name":"Player","children":[
            {"name":"Light","components":[{"type":"Engine.Light","fields":{"m_Type":0}}]},
            {"name":"View","components":[{"type":"Core.Flashlight.FlashlightView","fields":{"m_Light":"Player/Light"}}]}]},
          {"name":"Hud","children":[
            {"name":"Jet","components":[{"type":"Engine.UI.RectTransform"},{"type":"Trevik.MobileButton"}]},
            {"name":"JetHolder","components":[{"type":"Core.Jetpack.JetpackButton","fields":{"m_Button":"Hud/Jet"}}]}]},
          {"name":"Flashlight","components":[{"type":"Core.Flashlight.FlashlightController"}]},
          {"name":"Jetpack","components":[{"type":"Core.Jetpack.JetpackController"}]}]})");
        flashConfig.Main.emplace();
        flashConfig.Main->upgrade = Table(4, "flashlight", 3);
        // A row is intensity, range, spot angle and energy. All four differ between rows, so a
        // value read from the wrong level fails a check.
        flashConfig.Main->levels = {{1, 8, 30, 0.5f}, {2, 12, 40, 0.7f}, {3, 16, 50, 0.9f}};
        // The upgrade entity gets the addresses of fixture members, so the test can change the
        // save directly and the entity sees the change.
        flashUpgrade.m_Config = &flashConfig;
        flashUpgrade.m_Save = &flashSave;
        jetConfig.Main.emplace();
        jetConfig.Main->upgrade = Table(5, "jetpack", 3);
        // A row is force, acceleration and energy. Level 0 is all zeros, meaning no jetpack yet;
        // level 2 has an acceleration large enough to reach full force within one ordinary frame.
        jetConfig.Main->options = {{0, 0, 0}, {6, 5, 2}, {8, 100, 3}};
        jetUpgrade.m_Config = &jetConfig;
        jetUpgrade.m_Save = &jetSave;
        flashlight = app.Find("Flashlight")->GetComponent<FlashlightController>();
        flashlight->m_EventManager = &bus;
        flashlight->m_Config = &flashConfig;
        flashlight->m_Upgrade = &flashUpgrade;
        jetpack = app.Find("Jetpack")->GetComponent<JetpackController>();
        jetpack->m_Config = &jetConfig;
        jetpack->m_Upgrade = &jetUpgrade;
        light = app.Find("Player/Light")->GetComponent<Engine::Light>();
        button = app.Find("Hud/Jet")->GetComponent<Trevik::MobileButton>();
        bus.Subscribe<Core::Flashlight::OnFlashlightToggle, bool>(TemplateEvents::Listener(&listener),
                                                                  [this](const bool& on) { toggles.push_back(on); });
    }

    // Declared before app and therefore destroyed after it, so the address stored in
    // m_EventManager stays valid while the scene's objects are torn down.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    Core::Flashlight::FlashlightConfigController flashConfig;
    Core::Flashlight::FlashlightUpgradeController flashUpgrade;
    Core::Flashlight::Data::FlashlightSave flashSave;
    Core::Jetpack::JetpackConfigController jetConfig;
    Core::Jetpack::JetpackUpgradeController jetUpgrade;
    Core::Jetpack::Data::JetpackSave jetSave;
    FlashlightController* flashlight = nullptr;
    JetpackController* jetpack = nullptr;
    Engine::Light* light = nullptr;
    Trevik::MobileButton* button = nullptr;
    // Its value is never read; its address identifies the subscription made in the constructor.
    int listener = 0;
    std::vector<bool> toggles;
};

TEST_F(ToolsTest, TheFlashlightStartsOffAndTwoTogglesLeaveItOff) {
    flashlight->Init();
    EXPECT_FALSE(flashlight->FlagActive());
    EXPECT_FALSE(light->gameObject().activeSelf());
    // Energy comes from the row of the current level even while the light is off.
    EXPECT_FLOAT_EQ(flashlight->GetEnergy(), 0.5f);
    flashlight->Toggle();
    EXPECT_TRUE(light->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(light->intensity(), 1);
    EXPECT_FLOAT_EQ(light->range(), 8);
    EXPECT_FLOAT_EQ(light->spotAngle(), 30);
    flashlight->Toggle();
    EXPECT_FALSE(flashlight->m_FlagActive);
    EXPECT_FALSE(light->gameObject().activeSelf());
    // Two entries for two calls of Toggle also show that Init raised no signal for the starting
    // state.
    EXPECT_EQ(toggles, (std::vector<bool>{true, false}));
}

TEST_F(ToolsTest, ABoughtFlashlightLevelReshapesTheLightAndKeepsItsState) {
    flashlight->Init();
    flashlight->Toggle();
    // Init is not called again, so the new row must reach the light through the upgrade itself.
    flashUpgrade.UpgradeCurrentLevel();
    EXPECT_EQ(flashSave.current_level, 1);
    EXPECT_TRUE(light->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(light->intensity(), 2);
    EXPECT_FLOAT_EQ(light->range(), 12);
    EXPECT_FLOAT_EQ(light->spotAngle(), 40);
    EXPECT_FLOAT_EQ(flashlight->GetEnergy(), 0.7f);
    flashlight->Toggle();
    flashUpgrade.UpgradeCurrentLevel();
    EXPECT_FALSE(light->gameObject().activeSelf()) << "an upgrade while off leaves it off";
    // The row is applied to the light even while it is off, so the next toggle shows the new beam
    // at once.
    EXPECT_FLOAT_EQ(light->intensity(), 3);
    EXPECT_EQ(toggles.size(), 2u) << "a level change raises no toggle";
}

TEST_F(ToolsTest, JetpackThrustTable) {
    // One call of CalculateVerticalSpeed with its expected result. thrustBefore is also a switch:
    // above 0 it makes the loop run a warm-up call before the one under test.
    struct Case {
        const char* name;
        int32_t level;
        float thrustBefore;
        bool enable;
        float y, dt;
        float speed;
        bool keep;
        float thrustAfter;
    };
    // The expected numbers follow a = min(1, acceleration * dt). While lifting, thrust moves
    // towards the force by that share: at level 1 with dt 0.1, a is 0.5 and thrust goes from 0 to
    // 3. When released, or at height 2 and above, thrust shrinks by the same share, so 4 becomes
    // 2, and the speed is 0 although some thrust remains.
    const Case cases[] = {
        {"no force: 0, stay on, thrust kept", 0, 0, true, 0, 1 / 60.f, 0, true, 0},
        {"a = 5/60 eases towards the force", 1, 0, true, 0, 1 / 60.f, 6 * 5 / 60.f, true, 6 * 5 / 60.f},
        {"acceleration 100: a = 1, force at once", 2, 0, true, 0, 1 / 60.f, 8, true, 8},
        {"released with a = 0.5 halves the thrust", 1, 4, false, 0, 0.1f, 0, false, 2},
        {"at height 2 exactly no lift", 1, 4, true, 2.0f, 0.1f, 0, false, 2},
        {"just below 2 lifts", 1, 0, true, 1.999f, 0.1f, 3, true, 3},
        {"a clamps to 1 on a long frame", 1, 0, true, 0, 5, 6, true, 6},
    };
    for (const auto& c : cases) {
        jetSave.current_level = c.level;
        // Init takes up the level just written and clears the thrust. Without that, the 8 left by
        // the level 2 row would carry over into the next row.
        jetpack->Init();
        // Level 1 (force 6, acceleration 5) reaches a thrust of 4 in one frame with a = 2/3.
        if (c.thrustBefore > 0) {
            (void)jetpack->CalculateVerticalSpeed(true, 0, 2.0f / 15.0f);
        }
        // An assertion and not an expectation, because the numbers below mean nothing if the
        // starting thrust is wrong.
        ASSERT_NEAR(jetpack->CurrentThrustForce(), c.thrustBefore, 1e-5) << c.name;
        const auto thrust = jetpack->CalculateVerticalSpeed(c.enable, c.y, c.dt);
        EXPECT_NEAR(thrust.speed, c.speed, 1e-5) << c.name;
        EXPECT_EQ(thrust.keepThrusting, c.keep) << c.name;
        EXPECT_NEAR(jetpack->CurrentThrustForce(), c.thrustAfter, 1e-5) << c.name;
    }
}

TEST_F(ToolsTest, TheJetpackButtonIsUsableExactlyAtLevelsWithThrust) {
    jetpack->Init();
    EXPECT_FALSE(jetpack->IsJetpackEnabled());
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FLOAT_EQ(jetpack->GetEnergy(), 0);
    // Moving from level 0 to level 1 must refresh the button without another Init.
    jetUpgrade.UpgradeCurrentLevel();
    EXPECT_TRUE(jetpack->IsJetpackEnabled());
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(jetpack->GetEnergy(), 2);
}

TEST_F(ToolsTest, UpgradeEntitiesFollowTheirTables) {
    EXPECT_EQ(flashUpgrade.Index(), 4);
    EXPECT_EQ(flashUpgrade.Analytics(), "flashlight");
    EXPECT_EQ(flashUpgrade.IconName(), "icon_flashlight");
    EXPECT_EQ(jetUpgrade.Index(), 5);
    EXPECT_EQ(jetUpgrade.Analytics(), "jetpack");
    EXPECT_EQ(jetUpgrade.IconName(), "icon_jetpack");
    int updates = 0;
    // The connection is declared after the counter and so is destroyed before it, which keeps the
    // captured reference valid for as long as the connection lives.
    Engine::ScopedConnection c = jetUpgrade.OnUpdate.Connect([&updates] { ++updates; });
    EXPECT_TRUE(jetUpgrade.CanBeUpdated());
    EXPECT_EQ(jetUpgrade.CurrentConfig().m_Price, 100);
    jetUpgrade.UpgradeCurrentLevel();
    jetUpgrade.UpgradeCurrentLevel();
    EXPECT_EQ(jetUpgrade.CurrentLevel(), 2);
    EXPECT_EQ(jetUpgrade.CurrentConfig().m_Price, 300);
    EXPECT_FALSE(jetUpgrade.CanBeUpdated()) << "2 is the last of three levels";
    // At the last level the call changes nothing and sends no update, so both the level and the
    // counter stay at 2.
    jetUpgrade.UpgradeCurrentLevel();
    EXPECT_EQ(jetSave.current_level, 2);
    EXPECT_EQ(updates, 2);
    jetUpgrade.Reset();
    EXPECT_EQ(jetSave.current_level, 0);
    EXPECT_EQ(updates, 2) << "a reset tells nobody";
    // A hand-edited level outside the tables reads as the nearest level inside them.
    for (const int32_t bad : {-3, 99, std::numeric_limits<int32_t>::max()}) {
        // Written straight into the save, past UpgradeCurrentLevel. With three levels, -3 must
        // read as 0 and 99 as 2; using either unchecked would index outside the tables.
        flashSave.current_level = bad;
        EXPECT_GE(flashUpgrade.GetActualLevel(), 0) << bad;
        EXPECT_LE(flashUpgrade.GetActualLevel(), 2) << bad;
        flashlight->Init();
        EXPECT_GT(flashlight->GetEnergy(), 0) << bad;
    }
}

TEST(ToolsConfigTest, UnusableConfigurationsAreRefused) {
    // Validate returns the reason for a refusal, or an empty string for a usable configuration.
    // The damaged copies below each differ from this good one in a single respect, so a refusal
    // can be traced to that change.
    Core::Flashlight::Data::FlashlightMainConfig flash;
    flash.upgrade = Table(4, "flashlight", 2);
    flash.levels = {{1, 8, 30, 0.5f}, {2, 12, 40, 0.7f}};
    EXPECT_EQ(flash.Validate(), "");
    auto shortFlash = flash;
    shortFlash.levels.pop_back();
    EXPECT_NE(shortFlash.Validate(), "") << "fewer light rows than levels";
    // 0 and 180 are themselves refused, so a usable angle lies strictly between them. NaN needs
    // its own case because it compares false with everything and would slip past a check such as
    // "angle <= 0 or angle >= 180".
    for (const float bad : {std::nanf(""), 0.0f, 180.0f, std::numeric_limits<float>::infinity()}) {
        auto spoiled = flash;
        spoiled.levels[1].angle = bad;
        EXPECT_NE(spoiled.Validate(), "") << bad;
    }
    auto negative = flash;
    negative.levels[0].energy = -1;
    EXPECT_NE(negative.Validate(), "");

    Core::Jetpack::Data::JetpackMainConfig jet;
    jet.upgrade = Table(5, "jetpack", 2);
    // A row of zeros passes here, unlike a zero light angle, because level 0 of the jetpack is
    // meant to have no thrust.
    jet.options = {{0, 0, 0}, {6, 5, 2}};
    EXPECT_EQ(jet.Validate(), "");
    auto shortJet = jet;
    shortJet.options.pop_back();
    EXPECT_NE(shortJet.Validate(), "");
    auto nanJet = jet;
    nanJet.options[1].acceleration = std::nanf("");
    EXPECT_NE(nanJet.Validate(), "");

    Core::Flashlight::FlashlightConfigController noLoader;
    // With no loader set, Init must throw and not carry on without a configuration.
    EXPECT_THROW(noLoader.Init(), std::runtime_error);
    Core::Jetpack::JetpackConfigController noJetLoader;
    EXPECT_THROW(noJetLoader.Init(), std::runtime_error);
}

} // namespace
