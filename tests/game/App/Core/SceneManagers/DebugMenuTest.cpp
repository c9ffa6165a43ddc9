// The debug menu in the shipped scenes, run in-process: the hidden gate and its two code entries, the test
// panel's groups, tabs and commands, the ore tab, movement tuning and the sample payments.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/Advertisement/Banner/BannerController.h"
#include "Common/Logging/LogController.h"
#include "Common/Testing/AdTesters.h"
#include "Common/Testing/CheatPanelViews.h"
#include "Common/Testing/Cheats.h"
#include "Common/Testing/TestPanelWindow.h"
#include "Common/Testing/TestingController.h"
#include "Common/Testing/TestingSecretBlock.h"
#include "Common/Testing/TuneFPS.h"
#include "Core/Battery/BatteryConfig.h"
#include "Core/Battery/BatteryController.h"
#include "Core/Flashlight/FlashlightConfig.h"
#include "Core/Health/HealthController.h"
#include "Core/Items/InventoryController.h"
#include "Core/Jetpack/JetpackConfig.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Ore/Inventory/OreInventoryConfig.h"
#include "Core/Ore/OreSpawnController.h"
#include "Core/Ore/OreSpawnSave.h"
#include "Core/Player/PlayerMark.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "HeadlessApp.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "PopupWindows.h"
#include "ServicesJournal.h"
#include "engine/core/Files.h"
#include "engine/core/Object.h"
#include "engine/core/Paths.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/services/AdsSdk.h"
#include "engine/services/HapticsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include <nlohmann/json.hpp>

namespace {

using Common::Testing::TestingController;
namespace T = Common::Testing;

// The text whose digest content/Services/Debug.json holds.
const std::string kCode = std::string("Brisq") + "KemLo";
// Object paths shared by the tests. The two scroll contents hold one child for each command group
// of their tab, which Listed walks and Command clicks into.
constexpr const char* kSafe = "TestingCanvas/SafeArea";
constexpr const char* kGroups = "TestingCanvas/SafeArea/TestPanel/Main/Body/Scroll/Viewport/Content";
constexpr const char* kOres = "TestingCanvas/SafeArea/TestPanel/Ores/Scroll/Viewport/Content";

// Runs the real start-up through scripted commands, the way a player would reach the menu. ToMeta
// or ToCore comes first, then OpenPanel; the helpers that click inside the panel rely on that
// order.
class DebugMenuTest : public ::testing::Test {
protected:
    // The controller's run state and the haptics service are static and outlive a single app, so
    // they are reset before anything is loaded. Otherwise an unlocked menu or played clips from an
    // earlier test would show here.
    DebugMenuTest() {
        TestingController::ResetRun();
        Engine::Services::HapticsSdk::Instance().Reset();
    }
    ~DebugMenuTest() override {
        TestingController::ResetRun();
        // One test narrows the screen's safe area. Undoing it in the destructor also covers a test
        // that ended early on a failed assertion.
        Engine::Screen::ResetSafeArea();
    }

    // A command answers with an empty text when it succeeds and with its error otherwise. A fatal
    // assertion leaves only this function: the remaining lines are skipped, but the calling test
    // goes on.
    void Run(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            ASSERT_EQ(app.Command(line), "") << line;
        }
    }
    void ToMeta() {
        Engine::SceneManager::LoadSceneAsync("StartScene");
        // Waiting for the log line rather than for the scene matters, because objects exist before
        // their initialisation stages have finished.
        Run({"wait-log \"postInit stage: Meta init stage\" 60"});
    }
    // The first location with the rating flow answered.
    void ToCore() {
        // Popups are closed in the meta scene before the start button is clicked. In the core
        // scene the rating request and then the redirect window are rejected, each given a second
        // before its click, so that no popup is left over the menu when a test begins.
        ToMeta();
        Testing::ClosePopupWindows(app);
        Run({"click MetaCanvas/StartButton", "wait-scene CoreScene 60",
             "wait-log \"postInit stage: Core init stage\" 60",
             "wait-active PopupCanvas/SafeArea/RateUsRequestWindow 5", "seconds 1",
             "click PopupCanvas/SafeArea/RateUsRequestWindow/Panel/Reject",
             "wait-active PopupCanvas/SafeArea/RateUsRedirectWindow 5", "seconds 1",
             "click PopupCanvas/SafeArea/RateUsRedirectWindow/Panel/Reject", "seconds 1"});
    }
    // Works only while the menu is unlocked, since the button is inactive otherwise.
    void OpenPanel() { Run({std::string("click ") + kSafe + "/DebugButton"}); }
    // The quotes keep a path in one piece, as group and button names contain spaces.
    void Click(const std::string& path) { Run({"click \"" + path + "\""}); }
    // Takes the group and the label as they are displayed, because the panel's objects carry the
    // same names. A changed label therefore breaks the click as well as the expected list.
    void Command(const std::string& group, const std::string& label) {
        Click(std::string(kGroups) + "/" + group + "/Content/" + label);
    }
    // A missing object counts as inactive, and so does one that is switched on below a parent that
    // is switched off.
    [[nodiscard]] bool Active(const std::string& path) const {
        const Engine::Object* o = app.Find(path);
        return o && o->activeInHierarchy();
    }
    // The group titles of a tab in display order, each with its buttons' labels.
    [[nodiscard]] std::vector<std::string> Listed(const std::string& content) const {
        // One line per group, such as "Position: [Reset Player Position]". Comparing whole lines
        // checks titles, labels and order at once. If the content doesn't exist, the list is
        // empty.
        std::vector<std::string> out;
        const Engine::Object* list = app.Find(content);
        if (!list) {
            return out;
        }
        for (const auto& group : list->children()) {
            // Read from the displayed texts and not from object names, so the result is what a
            // user sees.
            std::string line = group->GetComponent<T::CheatsGroupView>()->m_TitleText->text() + ":";
            for (const auto& button :
                 group->GetComponent<T::CheatsGroupView>()->GetContent()->gameObject().children()) {
                line += " [" + button->GetComponentInChildren<Engine::UI::Text>()->text() + "]";
            }
            out.push_back(line);
        }
        return out;
    }
    // The -1 tells a key that was never written from one that was written as locked, which is 0.
    static int Secret() { return Engine::Prefs::GetInt(TestingController::kSecretKey, -1); }

    Testing::HeadlessApp app;
};

TEST_F(DebugMenuTest, TheHiddenFieldOpensOnTheFifthTapAndOnlyTheExactCodeUnlocks) {
    ToMeta();
    const std::string button = std::string(kSafe) + "/SecretButton";
    const std::string field = std::string(kSafe) + "/SecretField";
    EXPECT_FALSE(Active(std::string(kSafe) + "/DebugButton"));
    // Four taps must change nothing visible; the fifth swaps the button for the field.
    for (int tap = 1; tap <= 4; ++tap) {
        Run({"click " + button});
        EXPECT_FALSE(Active(field)) << "tap " << tap;
    }
    Run({"click " + button});
    EXPECT_TRUE(Active(field));
    EXPECT_FALSE(Active(button));

    // Typed a character at a time: no text short of the whole code, nor one that differs by case, unlocks;
    // control characters and a stray byte typed among the letters go nowhere.
    struct Case {
        std::string typed;
        bool unlocks;
    };
    // Nine of the ten characters, the right letters in the wrong case, the whole code behind an
    // extra letter, and the code with two unusable bytes mixed in. Only the last may unlock, and
    // it has to stay last, because the other rows expect a key that was never written.
    const Case cases[] = {{kCode.substr(0, 9), false},
                          {"brisqkemlo", false},
                          {"x" + kCode, false},
                          {std::string("\x01") + kCode.substr(0, 5) + "\xff" + kCode.substr(5), true}};
    for (const Case& c : cases) {
        // Text from the previous row would otherwise stand in front of the new one and make even
        // the right code fail.
        Run({"clear-text " + field});
        ASSERT_EQ(app.Command("type " + field + " \"" + c.typed + "\""), "");
        EXPECT_EQ(Active(std::string(kSafe) + "/DebugButton"), c.unlocks) << c.typed;
        // A failed attempt stores nothing: the key stays unwritten and isn't set to 0.
        EXPECT_EQ(Secret(), c.unlocks ? 1 : -1) << c.typed;
    }
    EXPECT_TRUE(Active(std::string(kSafe) + "/FpsView"));
    EXPECT_TRUE(Active(std::string(kSafe) + "/LogConsole"));
    EXPECT_TRUE(TestingController::IsLogConsoleEnabled());
    // The typed text appears in no log line.
    EXPECT_FALSE(app.log().Contains(kCode.substr(0, 5)));
}

// The settings file as a careless edit leaves it: a tap count out of range or no number keeps five taps,
// and a digest that is no lower-case SHA-256 lets nothing unlock, the shipped code included.
TEST_F(DebugMenuTest, BrokenSettingsKeepFiveTapsAndLetNoTextUnlock) {
    // The digest that belongs to kCode; the checks at the end of the test confirm the pair. The
    // broken values below are made from it, so each differs from a working setting in one respect.
    const std::string digest = "7c28dd022abf76ca05a3350666629a124f17af32766c9f41e27de0ec51ef1982";
    // The accepted values 3 and 100 are used as given. The neighbours 0 and 101 are out of range
    // and fall back to 5, as do a negative number, one too large for a double, and values that
    // aren't numbers at all.
    for (const auto& [taps, expected] : std::vector<std::pair<std::string, int>>{{"3", 3},
                                                                                 {"100", 100},
                                                                                 {"0", 5},
                                                                                 {"101", 5},
                                                                                 {"-1", 5},
                                                                                 {"2147483647", 5},
                                                                                 {"1e999", 5},
                                                                                 {"seven", 5},
                                                                                 {"null", 5},
                                                                                 {"[3]", 5},
                                                                                 {"{\"n\":3}", 5}}) {
        // Read right after each change, which shows that the setting takes effect without a
        // restart.
        ASSERT_EQ(app.Command("service-set Debug.json RevealTaps " + taps), "") << taps;
        EXPECT_EQ(T::DebugSettings::RevealTaps(), expected) << taps;
    }
    std::string upper = digest;
    for (char& c : upper) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold. Digits pass through unchanged.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // The same digest in upper case, one character short and one too long, followed by values that
    // hold no digest at all.
    for (const std::string& broken :
         {upper, digest.substr(1), digest + "0", std::string("\"\""), std::string("5")}) {
        // Cleared for each value, so the error found below belongs to this one and not to its
        // predecessor.
        app.log().Clear();
        ASSERT_EQ(app.Command("service-set Debug.json AccessCodeSha256 " + broken), "") << broken;
        EXPECT_FALSE(T::DebugSettings::IsAccessCode(kCode)) << broken;
        EXPECT_TRUE(app.log().Contains("", Engine::LogType::Error)) << broken;
    }
    // With the proper digest back, the same code is accepted again, so the refusals above came
    // from the setting. A trailing space or a missing last letter still fails.
    ASSERT_EQ(app.Command("service-set Debug.json AccessCodeSha256 " + digest), "");
    EXPECT_TRUE(T::DebugSettings::IsAccessCode(kCode));
    EXPECT_FALSE(T::DebugSettings::IsAccessCode(""));
    EXPECT_FALSE(T::DebugSettings::IsAccessCode(kCode + " "));
    EXPECT_FALSE(T::DebugSettings::IsAccessCode(kCode.substr(0, 9)));
}

TEST_F(DebugMenuTest, TheActivatorLocksAgainOnAnyOtherTextAndAnUnlockedRunStartsWithTheMenu) {
    // Written before the first scene loads, as an earlier unlocked run would have left it. Several
    // tests below use this shortcut to have the menu without typing the code.
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    for (const char* shown : {"DebugButton", "FpsView", "LogConsole"}) {
        EXPECT_TRUE(Active(std::string(kSafe) + "/" + shown)) << shown;
    }
    const std::string field = std::string(kSafe) + "/CheatActivatorField";
    // The check stands before the tap, so the field must still be hidden after four taps and is
    // seen only after the fifth.
    for (int tap = 0; tap < 5; ++tap) {
        EXPECT_FALSE(Active(field));
        Run({std::string("click ") + kSafe + "/CheatActivator"});
    }
    EXPECT_TRUE(Active(field));
    Run({"type " + field + " " + kCode});
    // Typing the right code while the menu is already unlocked leaves it unlocked.
    EXPECT_EQ(Secret(), 1);
    Run({"type " + field + " X"});
    // Here the lock is written as 0, unlike a failed first attempt in the hidden field, which
    // leaves the key alone.
    EXPECT_EQ(Secret(), 0);
    EXPECT_FALSE(Active(std::string(kSafe) + "/DebugButton"));
    // The dormant path: nothing raises the activator's event; raised, it pays 777.
    auto* gold = Engine::FindObjectOfType<App::Core::Currency::External::GoldCurrencyController>();
    // The starting amount depends on what the start-up pays out, so only the difference is
    // checked.
    const int64_t before = gold->GetValue();
    Engine::FindObjectOfType<T::CheatActivatorUI>(true)->Activate().Invoke();
    EXPECT_EQ(gold->GetValue(), before + 777);
}

// The static setter has to keep its promise without a live object: the key is saved and reported
// back, and the error says that no controller could react to it.
TEST_F(DebugMenuTest, SettingTheKeyWithoutALiveControllerSavesItAndSaysSo) {
    // The meta scene's controller, destroyed with its scene; then a scene that never held one.
    struct Case {
        const char* what;
        bool leaveMeta;
        bool value;
    };
    const Case cases[] = {{"left the meta scene", true, true}, {"a second bare scene", false, false}};
    for (const Case& c : cases) {
        if (c.leaveMeta) {
            ToMeta();
            // Proves that a controller did exist, so that its absence after the next load shows
            // the instance being cleared with its scene.
            ASSERT_NE(TestingController::Instance(), nullptr) << c.what;
        }
        // Loading an empty scene destroys whatever controller there was. Each round uses its own
        // scene name.
        app.LoadScene(std::string("Bare") + (c.leaveMeta ? "1" : "2"), R"({"objects":[]})");
        ASSERT_EQ(TestingController::Instance(), nullptr) << c.what;
        app.log().Clear();
        TestingController::SetSecretKeyInserted(c.value);
        // The rows write 1 and then 0, so the second one also shows that a saved key can be taken
        // back this way.
        EXPECT_EQ(Secret(), c.value ? 1 : 0) << c.what;
        EXPECT_EQ(TestingController::TestEnable(), c.value) << c.what;
        EXPECT_TRUE(
            app.log().Contains("TestingController: no controller in this scene", Engine::LogType::Error))
            << c.what;
    }
}

// The components of `type` anywhere in a scene file's objects.
std::vector<nlohmann::json> ComponentsOf(const nlohmann::json& objects, const std::string& type) {
    // Collects depth first: an object's own matches come before those of its children, in file
    // order.
    std::vector<nlohmann::json> found;
    for (const auto& o : objects) {
        // The default makes an object without components contribute nothing instead of failing.
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == type) {
                // Only the component's fields are returned, since callers read settings from them.
                // A component without fields yields an empty object and still counts as found.
                found.push_back(c.value("fields", nlohmann::json::object()));
            }
        }
        // The recursion ends at objects without children, for which the default array is empty.
        const auto below = ComponentsOf(o.value("children", nlohmann::json::array()), type);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

// Two halves: the shipped scene files are read as data and must have the shortcut switched off,
// then a small scene with the shortcut on shows what it does.
TEST_F(DebugMenuTest, EasyCheatsUnlockForGoodAtTheSceneStartAndNoShippedSceneHasThem) {
    for (const char* name : {"StartScene", "MetaScene", "CoreScene", "Location2", "Location3"}) {
        const auto scene = nlohmann::json::parse(
            Engine::Paths::ReadContent(std::string("Scenes/") + name + ".json").value_or(""), nullptr, false);
        const auto controllers =
            ComponentsOf(scene.value("objects", nlohmann::json::array()), "Common.Testing.TestingController");
        ASSERT_EQ(controllers.size(), 1u) << name;
        // The default is true, so a scene file that leaves the field out fails here too: the
        // shortcut must be switched off explicitly.
        EXPECT_FALSE(controllers[0].value("m_EasyCheats", true)) << name;
    }
    // The button starts inactive, so finding it active later proves that the controller switched
    // it on. The field value names an object path and the component type on it.
    app.LoadScene("Easy", R"({"objects":[
      {"name":"TestingController","components":[{"type":"Common.Testing.TestingController",
        "fields":{"m_EasyCheats":true,"m_TestButton":"Canvas/DebugButton:Engine.UI.Button"}}]},
      {"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],
       "children":[{"name":"DebugButton","active":false,"components":[{"type":"Engine.UI.RectTransform"},
         {"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}]}]}]})");
    // Checks the starting point: without it, a key left over from elsewhere would make the unlock
    // below look successful.
    ASSERT_EQ(Secret(), -1);
    auto* controller = app.Find("TestingController")->GetComponent<TestingController>();
    (void)controller->PreInit();
    EXPECT_EQ(TestingController::Instance(), controller);
    // The unlock is saved in the preferences and not just kept for the scene, so it lasts beyond
    // this run.
    EXPECT_EQ(Secret(), 1);
    EXPECT_TRUE(Active("Canvas/DebugButton"));
    EXPECT_TRUE(TestingController::IsLogConsoleEnabled());
}

// The menu's canvas follows the same layout rule as the HUD. The second half takes away what the
// canvas needs and checks that each missing reference is reported by name.
TEST_F(DebugMenuTest, TheTestingCanvasIsLaidOutAsTheHudIsAndNamesWhatIsMissing) {
    ToCore();
    auto& canvas = T::ContainerBean<T::TestingCanvas>();
    auto& banner = T::ContainerBean<Common::Advertisement::BannerController>();
    // The lower anchor as a fraction of the parent's height, where 0 is the bottom edge. This is
    // the figure that the safe area and the banner move.
    const auto bottom = [&](const char* path) {
        return app.Find(path)->GetComponent<Engine::UI::RectTransform>()->anchorMin().y;
    };
    EXPECT_FALSE(canvas.IsPopupActive());
    EXPECT_EQ(canvas.Camera(), Engine::Camera::main());
    ASSERT_NE(canvas.SafeArea(), nullptr);
    EXPECT_EQ(canvas.SafeArea()->Self(), app.Find(kSafe)->GetComponent<Engine::UI::RectTransform>());
    // Laid out as the HUD's safe area is, and again when the banner is switched off: here with a screen
    // whose safe area changed in between.
    EXPECT_FLOAT_EQ(bottom(kSafe), bottom("MainCanvas/SafeArea"));
    const float h = static_cast<float>(Engine::Screen::height());
    // Leaves out the lowest 60 pixels. The expected anchor is 60 divided by the screen height; on
    // a screen 1200 pixels high that would be 0.05.
    Engine::Screen::SetSafeArea({0, 60, static_cast<float>(Engine::Screen::width()), h - 60});
    // Disabling the banner makes both canvases lay themselves out again, and that is when they
    // pick up the changed screen.
    banner.DisableBanner();
    EXPECT_NEAR(bottom(kSafe), 60 / h, 1e-5);
    EXPECT_FLOAT_EQ(bottom(kSafe), bottom("MainCanvas/SafeArea"));
    Engine::Screen::ResetSafeArea();

    canvas.m_BannerController = {};
    // Removed at once and not at the end of the frame, because Init runs in the same frame and
    // must find the reference gone.
    Engine::DestroyImmediate(app.Find(kSafe));
    app.log().Clear();
    canvas.Init();
    EXPECT_TRUE(app.log().Contains("m_SafeArea is null", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("m_BannerController is null", Engine::LogType::Error));
    // The canvas keeps running without its references; a few frames show that its updates cope
    // with that.
    app.Frames(2);
}

TEST_F(DebugMenuTest, TheMainTabListsEveryGroupInItsOrderAndTabsSwitch) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    OpenPanel();
    // The texts as the panel shows them, letter for letter, including unusual spellings such as
    // "Battety" and "Haptick". The commands in the other tests are clicked by these same names.
    const std::vector<std::string> expected{
        "Ads Group: [Show Mediation Debugger] [Disable ads] [Enable ads]",
        "MoneyGroup: [Add 10 Money] [Add 100 Money] [Add 1000 Money] [Add 10000 Money] [Add 100000 Money] "
        "[Reset Money]",
        "Health and battery: [Reset Health] [Reset Battery]",
        "Locations: [Go Location 1] [Go Location 2] [Go Location 3]",
        "Dynamite: [Add 100 dynamyte]",
        "Upgrades: [Upgrade Flashlight] [Upgrade Battety] [Upgrade Jetpack] [Upgrade Shovel] [Upgrade "
        "inventory]",
        "Position: [Reset Player Position]",
        "Misc: [Tune First Person]",
        "Haptick: [dig] [dig_object] [uncover]"};
    EXPECT_EQ(Listed(kGroups), expected);

    // Kept to compare with the panel after it has been closed and opened again.
    auto* window = app.Find(std::string(kSafe) + "/TestPanel")->GetComponent<T::TestPanelWindow>();
    Run({std::string("click ") + kSafe + "/TestPanel/Header/OreTab"});
    // Switching hides the old tab as well as showing the new one, so both sides are checked.
    EXPECT_FALSE(Active(std::string(kSafe) + "/TestPanel/Main"));
    EXPECT_TRUE(Active(std::string(kSafe) + "/TestPanel/Ores"));
    Run({std::string("click ") + kSafe + "/TestPanel/Header/MainTab"});
    EXPECT_TRUE(Active(std::string(kSafe) + "/TestPanel/Main"));
    // A tab content without a view is shown anyway, and said.
    Engine::Object* bare = Engine::Object::Create("Bare", &window->gameObject());
    window->m_CheatsPanels.emplace_back(bare);
    // Index 2 is the tab just appended, behind the main tab at 0 and the ore tab at 1.
    window->CheatPanelOpen(2);
    EXPECT_TRUE(bare->activeInHierarchy());
    EXPECT_FALSE(Active(std::string(kSafe) + "/TestPanel/Main"));
    EXPECT_TRUE(app.log().Contains("panel Bare has no IPanelView", Engine::LogType::Error));
    // Closed, the panel stays for the next opening.
    Run({std::string("click ") + kSafe + "/TestPanel/Header/Close"});
    EXPECT_FALSE(Active(std::string(kSafe) + "/TestPanel"));
    OpenPanel();
    // The same component as before: closing only hides the panel, so the tab added above and any
    // other state in it survive.
    EXPECT_EQ(app.Find(std::string(kSafe) + "/TestPanel")->GetComponent<T::TestPanelWindow>(), window);
}

TEST_F(DebugMenuTest, WithoutClipsThereIsNoHaptickGroup) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    // The clips are taken from the template and must be gone before the panel is opened for the
    // first time. The groups are built from the template then, and a later change wouldn't remove
    // one that already exists.
    app.Find("TestingController/PanelTemplate")
        ->GetComponentInChildren<T::SimpleCheatPanelView>(true)
        ->m_HapticClips.clear();
    OpenPanel();
    const auto listed = Listed(kGroups);
    // Guards back(), which is undefined on an empty vector.
    ASSERT_FALSE(listed.empty());
    // Misc normally stands just before the haptics group, so finding it at the end shows that the
    // group is left out entirely and not shown empty.
    EXPECT_EQ(listed.back(), "Misc: [Tune First Person]");
}

// Clicks commands through the panel and checks the controller behind each one, which catches a
// button wired to the wrong action.
TEST_F(DebugMenuTest, EachCommandChangesItsController) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    OpenPanel();
    auto& gold = T::ContainerBean<App::Core::Currency::External::GoldCurrencyController>();
    auto& health = T::ContainerBean<Core::Health::HealthController>();
    auto& battery = T::ContainerBean<Core::Battery::BatteryController>();
    auto& inventory = T::ContainerBean<Core::Items::InventoryController>();
    auto& locations = T::ContainerBean<Core::Locations::LocationsController>();
    auto* player = Engine::FindObjectOfType<Core::Player::PlayerMark>();
    auto& haptics = Engine::Services::HapticsSdk::Instance();
    // Taken before anything moves the player, so this is the place the reset command has to return
    // to.
    const auto respawn = player->transform().position();
    // Each row first brings its controller out of the expected state, or notes the current amount,
    // and then checks after the click. Without the first step a reset command that does nothing
    // would pass.
    struct Case {
        const char* group;
        const char* label;
        std::function<void()> before;
        std::function<void()> check;
    };
    // Shared by the rows through reference captures and overwritten by each row's first step. The
    // rows run one after another, so a value is always used by the row that took it.
    int64_t coins = 0;
    int32_t bombs = 0;
    const Case cases[] = {
        {"MoneyGroup", "Add 1000 Money", [&] { coins = gold.GetValue(); },
         [&] { EXPECT_EQ(gold.GetValue(), coins + 1000); }},
        {"MoneyGroup", "Add 100000 Money", [&] { coins = gold.GetValue(); },
         [&] { EXPECT_EQ(gold.GetValue(), coins + 100000); }},
        {"MoneyGroup", "Reset Money", [&] { (void)gold.Add(500); }, [&] { EXPECT_EQ(gold.GetValue(), 0); }},
        {"Health and battery", "Reset Health", [&] { health.Decrease(30); },
         [&] { EXPECT_EQ(health.Health(), 100); }},
        {"Health and battery", "Reset Battery", [&] { (void)battery.TryDecreaseValue(40); },
         [&] { EXPECT_FLOAT_EQ(battery.Value(), battery.Capacity()); }},
        {"Dynamite", "Add 100 dynamyte", [&] { bombs = inventory.CountBomb(); },
         [&] { EXPECT_EQ(inventory.CountBomb(), bombs + 100); }},
        {"Position", "Reset Player Position",
         [&] { player->transform().SetPosition(respawn + Engine::Vector3(7, 0, 7)); },
         [&] {
             // Moved 7 metres along both ground axes, the player must be back within a centimetre.
             // The height is left out of the comparison.
             const auto at = player->transform().position();
             EXPECT_NEAR(at.x, respawn.x, 0.01f);
             EXPECT_NEAR(at.z, respawn.z, 0.01f);
         }},
        {"Ads Group", "Disable ads", [] {}, [] { EXPECT_EQ(Engine::Prefs::GetInt("isDisableAds", -1), 1); }},
        {"Ads Group", "Enable ads", [] {}, [] { EXPECT_EQ(Engine::Prefs::GetInt("isDisableAds", -1), 0); }},
        {"Haptick", "dig_object", [] {},
         [&] {
             // Inside a lambda a failed assertion leaves just the lambda, which is enough to keep
             // back() from being called on an empty list.
             ASSERT_FALSE(haptics.PlayedClips().empty());
             EXPECT_EQ(haptics.PlayedClips().back().clip, "dig_object");
         }},
        {"Misc", "Tune First Person", [] {}, [&] { EXPECT_TRUE(Active("TuneFPSCanvas")); }},
    };
    for (const Case& c : cases) {
        c.before();
        Command(c.group, c.label);
        c.check();
    }
    // A location is selected for the end of the frame: pressed between frames, and taken back before one.
    app.Find(std::string(kGroups) + "/Locations/Content/Go Location 3")
        ->GetComponent<Engine::UI::Button>()
        ->Press();
    // Press runs the button's action without letting a frame pass. A scripted click would, and the
    // selection would then start a location change and pull the scene away from the rest of the
    // test.
    EXPECT_EQ(locations.m_SelectedLocation, 3);
    locations.m_SelectedLocation = 0;
    // The five upgrades, one level each.
    std::vector<Core::Upgrades::Data::Interfaces::IUpgradeEntity*> upgrades{
        &T::ContainerBean<Core::Flashlight::FlashlightUpgradeController>(),
        &T::ContainerBean<Core::Battery::BatteryUpgradeController>(),
        &T::ContainerBean<Core::Jetpack::JetpackUpgradeController>(),
        &T::ContainerBean<Core::Shovel::ShovelUpgradeController>(),
        &T::ContainerBean<Core::Ore::Inventory::OreInventoryUpgradeController>()};
    // In the same order as the controllers above, as one index runs through both lists.
    const char* labels[] = {"Upgrade Flashlight", "Upgrade Battety", "Upgrade Jetpack", "Upgrade Shovel",
                            "Upgrade inventory"};
    for (size_t i = 0; i < upgrades.size(); ++i) {
        // Read just before each click, so the check doesn't depend on the level a new player
        // starts with.
        const int32_t level = upgrades[i]->GetActualLevel();
        Command("Upgrades", labels[i]);
        EXPECT_EQ(upgrades[i]->GetActualLevel(), level + 1) << labels[i];
    }
}

// The menu is the same in both scenes, but the meta scene's container lacks some of the
// controllers. Such a command must stop at the container's error and not go on with a null.
TEST_F(DebugMenuTest, ACommandWithoutItsControllerLogsTheContainersErrorAndDoesNothingElse) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToMeta();
    OpenPanel();
    // The meta scene has money but no player: health, position and tuning are missing.
    auto* gold = Engine::FindObjectOfType<App::Core::Currency::External::GoldCurrencyController>();
    const int64_t coins = gold->GetValue();
    for (const auto& [group, label] :
         std::vector<std::pair<std::string, std::string>>{{"Health and battery", "Reset Health"},
                                                          {"Position", "Reset Player Position"},
                                                          {"Misc", "Tune First Person"}}) {
        app.log().Clear();
        Command(group, label);
        // The container's error and nothing else of the command's (a stand-in's answer may land in the
        // frame).
        std::vector<std::string> errors;
        for (const Engine::LogMessage& m : app.log().Messages()) {
            // Warnings count as well as errors; only plain log lines are let through.
            if (m.type != Engine::LogType::Log) {
                errors.push_back(m.message);
            }
        }
        // Exactly one message, so a command that carried on after the failed lookup and caused a
        // second error would be caught. The whole log is printed on failure.
        ASSERT_EQ(errors.size(), 1u) << label << ": " << ::testing::PrintToString(app.log().Lines());
        EXPECT_NE(errors[0].find("bean doesn't exist in context"), std::string::npos) << errors[0];
    }
    EXPECT_EQ(gold->GetValue(), coins);
    // A command whose controller does exist still works after the failed ones, so they leave the
    // panel usable.
    Command("MoneyGroup", "Add 10 Money");
    EXPECT_EQ(gold->GetValue(), coins + 10);
}

// Each button stands for one ore. A click sends a ray from the camera and places that ore where
// the ray lands, which the save's list of elements then shows.
TEST_F(DebugMenuTest, TheOreTabSpawnsTheChosenOreWhereTheCameraLooksAndNothingAtTheSky) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    OpenPanel();
    Run({std::string("click ") + kSafe + "/TestPanel/Header/OreTab"});
    auto& spawner = T::ContainerBean<Core::Ore::OreSpawnController>();
    // Built from the configurations in their own order, so a newly added ore needs no change here.
    std::string expected = "Ore Group:";
    for (const auto& [id, ore] : spawner.GetAllOreConfigs()) {
        expected += " [" + ore.view.localization_key.ToString() + "]";
    }
    ASSERT_EQ(Listed(kOres), std::vector<std::string>{expected});
    const auto& ores = spawner.GetAllOreConfigs();
    // The last ore, so that code which always spawned the first one would fail as soon as there
    // are two. The list comparison above has already tied the panel to these configurations.
    const auto last = std::prev(ores.end());
    const std::string label = last->second.view.localization_key.ToString();
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // A reference to the live list, not a copy, so its size changes with every spawn below.
    auto& saved = spawner.Save()->elements;

    const Engine::CharacterController* capsule =
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>()->CharacterController();
    ASSERT_NE(capsule, nullptr);
    // The capsule's own position serves as the player's feet, and the eye heights in the table are
    // measured from it.
    const Engine::Vector3 feet = capsule->transform().position();
    struct Case {
        const char* what;
        float eyeHeight;      // above the player's feet; 0 leaves the camera where it is
        Engine::Vector3 look; // the direction the camera looks in
        bool spawns;
    };
    // Just above the capsule or inside it, the ray starts on the player: it passes through to the ground.
    const Case cases[] = {{"the sky", 0, {0, 1, 0.2f}, false},
                          {"the ground before the player", 0, {0, -1, 2}, true},
                          {"from the top of the capsule", capsule->height() + 0.05f, {0, -1, 0.001f}, true},
                          {"from inside the capsule", capsule->height() * 0.5f, {0, -1, 0.001f}, true}};
    for (const Case& c : cases) {
        Engine::Transform& eye = camera->gameObject().transform();
        if (c.eyeHeight > 0) {
            eye.SetPosition(feet + Engine::Vector3(0, c.eyeHeight, 0));
        }
        // The target is the eye's own position plus the direction, so moving the camera first
        // doesn't change where it looks.
        eye.LookAt(eye.position() + c.look);
        const size_t before = saved.size();
        Click(std::string(kOres) + "/Ore Group/Content/" + label);
        // Fatal, because the checks below read the last element and would otherwise look at an
        // older ore.
        ASSERT_EQ(saved.size(), before + (c.spawns ? 1 : 0)) << c.what;
        if (c.spawns) {
            // The key of the chosen configuration, which connects the label that was clicked with
            // the ore that was saved.
            EXPECT_EQ(saved.back().ore_id, last->first) << c.what;
            // On the surface of the first location (height 0), not on the player.
            EXPECT_NEAR(saved.back().position.y, 0, 0.3f) << c.what;
        }
    }
}

// Every input field is bound to one number of the running movement or camera. The table pairs
// them, so a field wired to the wrong number fails in its own row.
TEST_F(DebugMenuTest, TuningShowsTheValuesAndAppliesWhatParses) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    auto& tune = T::ContainerBean<T::TuneFPS>();
    auto* movement = Engine::FindObjectOfType<Trevik::Lunvar::MovementController>();
    auto* look = Engine::FindObjectOfType<Trevik::CameraLook>();
    ASSERT_TRUE(movement && look);
    // The canvas is still hidden, yet its fields are already filled and connected. The test edits
    // them directly and never opens it.
    EXPECT_FALSE(Active("TuneFPSCanvas"));
    struct Row {
        // A pointer to a member, so the table can name the fields of the class and the loop picks
        // each from the one live object.
        Engine::Ref<Engine::UI::InputField> T::TuneFPS::*field;
        const char* shown;
        std::function<float()> value;
    };
    // The texts are the values the shipped scene starts with. The second part of each row reads
    // the live value afresh on every call, which lets the loop see a change.
    const Row rows[] = {
        {&T::TuneFPS::m_InputMovement, "3", [&] { return movement->m_WalkSpeed; }},
        {&T::TuneFPS::m_InputAcceleration, "10", [&] { return movement->m_Acceleration; }},
        {&T::TuneFPS::m_InputDeceleration, "20", [&] { return movement->m_Deceleration; }},
        {&T::TuneFPS::m_InputHeadMultiplier, "0.03", [&] { return movement->m_WalkBob.BobRange.y; }},
        {&T::TuneFPS::m_InputHeadAmplitude, "1.6",
         [&] { return movement->m_WalkBob.Speed_Multiplier.OutStep; }},
        {&T::TuneFPS::m_LookSensitivity, "5", [&] { return look->Sensitivity().y; }},
        {&T::TuneFPS::m_LookDeceleration, "30", [&] { return look->Deceleration(); }},
        {&T::TuneFPS::m_LookDecelerationThreshold, "5", [&] { return look->DecelerationThreshold(); }},
        {&T::TuneFPS::m_Slope, "45", [&] { return movement->CharacterController()->slopeLimit(); }},
    };
    for (const Row& row : rows) {
        Engine::UI::InputField& field = *(tune.*row.field);
        EXPECT_EQ(field.text(), row.shown);
        // The C library would read "nan" and "inf" as numbers, and "2.5x" as 2.5 with something
        // left over. All are refused here, as is 1e999, which doesn't fit the type, so a
        // half-typed entry never reaches the movement code.
        for (const char* ignored : {"abc", "nan", "inf", "-inf", "1e999", "2.5x", ""}) {
            // Taken before each attempt; the check is for exact equality, since a refused text
            // must not touch the value at all.
            const float before = row.value();
            field.SetText(ignored);
            EXPECT_EQ(row.value(), before) << row.shown << " <- " << ignored;
        }
        field.SetText("2.5");
        // None of the rows starts at 2.5, so the match can only come from the edit.
        EXPECT_FLOAT_EQ(row.value(), 2.5f) << row.shown;
    }
    // The head multiplier sets the range to the up vector times the number.
    movement->m_WalkBob.BobRange = {0.4f, 0.2f, 0.7f};
    // The up vector (0, 1, 0) times 0.1. The sideways values 0.4 and 0.7 set just before become 0:
    // the range is replaced as a whole and not changed in its height alone.
    tune.m_InputHeadMultiplier->SetText("0.1");
    EXPECT_FLOAT_EQ(movement->m_WalkBob.BobRange.x, 0);
    EXPECT_FLOAT_EQ(movement->m_WalkBob.BobRange.y, 0.1f);
    EXPECT_FLOAT_EQ(movement->m_WalkBob.BobRange.z, 0);
    // The table checks only the vertical sensitivity; the same field must have set the horizontal
    // one too.
    EXPECT_FLOAT_EQ(look->Sensitivity().x, 2.5f);
}

// Each click records a payment twice as large as the one before, starting at 5. The test follows
// the payments through the log and into the saved file.
TEST_F(DebugMenuTest, ThreeSamplePaymentsRecordFiveTenAndTwenty) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    OpenPanel();
    Command("Misc", "Tune First Person");
    // The tuning canvas stays open when the panel it was opened from is closed, and its buttons
    // can then be clicked.
    Run({std::string("click ") + kSafe + "/TestPanel/Header/Close"});
    for (int i = 0; i < 3; ++i) {
        Run({"click TuneFPSCanvas/Panel/SamplePayment"});
    }
    // These lines are written at error level, so the search is limited to it.
    for (const char* line : {"add 5", "add 10", "add 20"}) {
        EXPECT_TRUE(app.log().Contains(line, Engine::LogType::Error)) << line;
    }
    // The next payment in the series would be 40; its absence shows that three clicks made three
    // payments.
    EXPECT_FALSE(app.log().Contains("add 40"));
    // They are the real save's: the largest payment and the sum.
    Run({"focus-lost"});
    const auto saved = nlohmann::json::parse(
        Engine::Files::ReadText(app.dataDir() + "/Data/DataQuit.json").value_or("{}"), nullptr, false);
    // Flattened to one figure per segment and property, with keys such as
    // "payment_segment.all_spent".
    std::map<std::string, double> figures;
    for (const auto& record : saved.value("ObjectRepositories", nlohmann::json::array())) {
        // The save keeps records of many types in one array; only this type holds the payments.
        if (record.value("m_ObjectType", "") != "SegmentationData") {
            continue;
        }
        // The record is itself stored as JSON text within the JSON file, so it needs a second
        // parse.
        const auto data = nlohmann::json::parse(record.value("m_Object", "{}"), nullptr, false);
        for (const auto& segment : data.value("m_Segments", nlohmann::json::array())) {
            for (const auto& property : segment["m_Properties"]) {
                figures[segment.value("m_Key", "") + "." + property.value("m_Key", "")] =
                    property.value("m_Value", -1.0);
            }
        }
    }
    // The largest single payment is 20 and the sum is 5 + 10 + 20 = 35. A property missing from
    // the file would read as 0 from the map and fail both checks.
    EXPECT_EQ(figures["payment_segment.one_time_buy"], 20);
    EXPECT_EQ(figures["payment_segment.all_spent"], 35);
}

// Goes through the ad buttons of the tuning canvas and compares two sources: the game's log, and
// the journal of calls that reached the ads SDK. The steps build on one another, since the shows
// add up and the cooldown runs on from the previous ad.
TEST_F(DebugMenuTest, TheAdTestButtonsShowAdsLogTheirResultsAndSwitchTheBannerOff) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, 1);
    ToCore();
    OpenPanel();
    // The debugger can be opened from the panel and from the tuning canvas. Both are used, which
    // is why the journal must hold two calls further down.
    Command("Ads Group", "Show Mediation Debugger");
    Command("Misc", "Tune First Person");
    Run({std::string("click ") + kSafe + "/TestPanel/Header/Close"});
    const std::string panel = "TuneFPSCanvas/Panel/";
    Run({"click " + panel + "MediationDebugger"});
    EXPECT_EQ(
        Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "AdsSdk", "ShowMediationDebugger")
            .size(),
        2u);

    // The SDK's shows of one format at one placement so far.
    const auto shows = [&](const std::string& format, const std::string& placement) {
        // Reads the journal anew on each call and adds 1 for every show that matches both the
        // format and the placement. A call recorded without a placement counts as one that asked
        // for none.
        size_t n = 0;
        for (const auto& call :
             Testing::JournalCalls(Testing::ReadServicesJournal(app.dataDir()), "AdsSdk", "ShowAd")) {
            n += call.value("format", "") == format && call.value("placement", "") == placement;
        }
        return n;
    };

    // The rewarded ad pays, and its placement comes back.
    Run({"click " + panel + "Rewarded", "wait-log \"rewards [from test canvas]\" 60"});
    EXPECT_EQ(shows("rewarded", "test canvas"), 1u);
    // Inside the pacing's cooldown nothing shows; after it the interstitial does, and reports its placement.
    app.log().Clear();
    // The rewarded ad just shown doesn't lift the waiting time for interstitials. The request is
    // refused on the game's side, so the SDK sees no call at all.
    Run({"click " + panel + "Interstitial"});
    EXPECT_TRUE(app.log().Contains("Interstitial >>> Timer still running"));
    EXPECT_FALSE(app.log().Contains("inter [from"));
    EXPECT_EQ(shows("interstitial", "Test Panel"), 0u);
    // A minute and one second of game time gets past the cooldown, and the same button then leads
    // to exactly one show.
    Run({"seconds 61", "click " + panel + "Interstitial", "wait-log \"inter [from Test Panel]\" 60"});
    EXPECT_EQ(shows("interstitial", "Test Panel"), 1u);
    // The raw ads ask with no placement and log the kind of their result.
    Run({"click " + panel + "RawInterstitial", "wait-log \"Interstitial result: AdsOutputParams\" 60",
         "click " + panel + "RawRewarded", "wait-log \"Rewarded result: AdsOutputParams\" 60"});
    // Counted apart from the shows with a placement, so the earlier ads don't enter these figures.
    // The raw interstitial follows directly after another one and isn't held back by the cooldown.
    EXPECT_EQ(shows("interstitial", ""), 1u);
    EXPECT_EQ(shows("rewarded", ""), 1u);

    // The first tap switches the banner off; the second asks for it again, which a switched-off banner
    // ignores (the banner stays off for good once disabled).
    auto& tests = T::ContainerBean<T::TestCanvas>();
    auto& banner = T::ContainerBean<Common::Advertisement::BannerController>();
    Run({"click " + panel + "Banner"});
    // The test canvas keeps its own on and off state, which flips with every tap whatever the
    // banner does. After the second tap it says on, while the controller and the SDK both still
    // report no banner.
    EXPECT_FALSE(tests.Enabled());
    EXPECT_FALSE(banner.BannerIsEnabled());
    EXPECT_TRUE(app.log().Contains("Banner >>> disabled now"));
    Run({"click " + panel + "Banner"});
    EXPECT_TRUE(tests.Enabled());
    EXPECT_FALSE(banner.BannerIsEnabled());
    EXPECT_FALSE(Engine::Services::AdsSdk::Instance().IsBannerShown());
}

} // namespace
