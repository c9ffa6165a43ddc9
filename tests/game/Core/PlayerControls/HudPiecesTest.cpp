// The dig button's icon, the tool switch, the compass, the guide arrow and the loot highlight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "App/Core/UI/MainWindowController.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Animations/ArrowAnimation.h"
#include "Core/ChangeItem/ChangeInstrumentController.h"
#include "Core/Compass/CompassController.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/HudViews/HudViews.h"
#include "Core/HudViews/TrevikControls.h"
#include "Core/Ore/LootView.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/PlayerControls/HighlightViews.h"
#include "Core/PlayerControls/PlayerInputIconController.h"
#include "Core/PlayerControls/RaycastController.h"
#include "Core/Shovel/ShovelUpgradeController.h"
#include "Core/Upgrades/UpgradeController.h"
#include "HeadlessApp.h"
#include "HudFixture.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The player scene with the shipped HUD, the camera ray and an upgrade controller.
class HudScene : public ::testing::Test, protected Testing::HudFixture {
protected:
    // HudFixture's constructor has already run the HUD's Init when this body starts. The
    // components added to "Hud" here are only created: each test wires and starts the ones it
    // uses. The target's box sits 1.6 above its origin, so a target placed level with the player's
    // feet still puts its collider in the way of the forward ray.
    HudScene()
        : HudFixture(R"(,{"type":"Core.Upgrades.UpgradeController"},
         {"type":"Core.Player.PlayerInputIconController"},{"type":"Core.ChangeItem.ChangeInstrumentController"})",
                     R"(,{"name":"Target","layer":10,"components":[
         {"type":"Engine.BoxCollider","fields":{"m_Center":{"x":0,"y":1.6,"z":0}}}]})") {
        auto& app = fixture.app();
        // The camera ray, looking straight ahead from the player's eye.
        auto* player = app.Find("Player");
        auto* look = player->AddComponent<Trevik::CameraLook>();
        look->SetCameraTransform(&app.Find("Player/Camera")->transform());
        rays = player->AddComponent<Core::RaycastController::RaycastController>();
        // The ray takes its aim from the look, so the look has its camera transform and is handed
        // over before Initing.
        rays->m_CameraLook = Engine::Ref<Trevik::CameraLook>(look);
        (void)rays->Initing();
    }

    // Goes through the input block without a null check, so it is valid only once the HUD has been
    // made.
    Engine::UI::Image* DigIcon() const { return hud->GetPlayerInputBlock()->Dig->GetIconImage(); }
    Core::ChangeItem::ChangeInstrumentButton* ToolButton() const {
        return hud->GetPlayerInputBlock()->ChangeInstrument.Get();
    }
    // Puts the target `distance` ahead of the player on `layer`, optionally as a buy stand.
    void Target(float distance, int layer, bool buyStand = false) {
        auto* target = fixture.app().Find("Target");
        target->SetLayer(layer);
        // Level with the player's feet, so that the distance is exactly the one asked for.
        target->transform().SetPosition(fixture.player().transform().position() +
                                        Engine::Vector3(0, 0, distance));
        // A stand, once added, stays on the target: a later call with buyStand false does not
        // remove it. The null check keeps a second call from adding another.
        if (buyStand && !target->GetComponent<Core::Health::Data::Events::BuyInteractiveObject>()) {
            target->AddComponent<Core::Health::Data::Events::BuyInteractiveObject>()->m_Key = "battery";
        }
        // Moving the target changes nothing by itself; the ray and the icon catch up as the app
        // runs its frames.
        fixture.app().Frames(2);
    }

    Core::RaycastController::RaycastController* rays = nullptr;
};

TEST_F(HudScene, TheDigButtonShowsTheHandOnInteractiveThingsAndStandsInReach) {
    auto& app = fixture.app();
    ASSERT_NE(DigIcon(), nullptr);
    // The icon is given a known sprite before the controller starts, so that there is a dig
    // picture to tell from the hand.
    DigIcon()->SetSprite(Engine::UI::Sprites::Register("Icons/TestShovel", 64, 64));
    auto* icons = app.Find("Hud")->GetComponent<Core::Player::PlayerInputIconController>();
    icons->m_MainWindowController = Engine::Ref<Core::UI::MainWindowController>(hud);
    icons->m_AssetLoader = &loader;
    icons->m_UpgradeController = Engine::Ref<Core::Upgrades::UpgradeController>(
        app.Find("Hud")->GetComponent<Core::Upgrades::UpgradeController>());
    icons->m_RaycastController = Engine::Ref<Core::RaycastController::RaycastController>(rays);
    (void)icons->PreInit();
    (void)icons->Initing();
    ASSERT_TRUE(icons->InteractiveIcon()) << "the shipped \"Icons/InteractiveSprite\"";
    ASSERT_TRUE(icons->DigSprite());
    // Both sprites are kept from before the first case, so each case is compared with the same
    // pair however often the icon has changed since.
    const auto dig = icons->DigSprite();
    const auto hand = icons->InteractiveIcon();

    struct Case {
        float distance;
        int layer;
        bool stand;
        bool hand;
    };
    // The plain cases come first, since Target never takes a stand away again. The last two fix
    // the limit for a stand: at 5.0 the hand still shows, at 5.01 it does not, so a distance of
    // exactly five counts as in reach.
    const Case cases[] = {
        {3, Engine::Layers::Interactive, false, true},
        {3, Engine::Layers::Treasure, false, false},
        {3, Engine::Layers::Default, false, false},
        {40, Engine::Layers::Interactive, false, false}, // beyond the ray: no aim
        {4.99f, Engine::Layers::Treasure, true, true},   // a stand counts by reach, not by layer
        {4.99f, Engine::Layers::Default, true, false},   // off the aim layers the ray reports no aim
        {5.0f, Engine::Layers::Interactive, true, true}, // in reach to show, though not to buy
        {5.01f, Engine::Layers::Interactive, true, false},
    };
    for (const auto& c : cases) {
        Target(c.distance, c.layer, c.stand);
        // The icon carries over from case to case, so going from the first to the second also
        // proves that the hand gives way to the dig picture again.
        EXPECT_EQ(DigIcon()->sprite(), c.hand ? hand : dig) << c.distance << " layer " << c.layer;
    }
}

TEST_F(HudScene, TheToolSwitchShowsOnceTheDrillIsOwnedAndStopsTheDrill) {
    Core::Shovel::ShovelConfigController config;
    Core::Shovel::Data::Config::ShovelMainConfig main;
    // Both lists get the same length, with indexes 0 to 6, which keeps the saved level 4 inside
    // them.
    main.upgrade.levels.resize(7);
    main.options.resize(7);
    config.Main = main;
    Core::Shovel::Data::Save::ShovelSave save;
    save.current_level = 4;
    // Declared after the config and the save it points to, so it is destroyed before them.
    Core::Shovel::ShovelUpgradeController upgrade;
    upgrade.m_Config = &config;
    upgrade.m_Save = &save;
    upgrade.Init();

    auto* tool = fixture.app().Find("Hud")->GetComponent<Core::ChangeItem::ChangeInstrumentController>();
    tool->m_ShovelUpgradeController = &upgrade;
    tool->m_MainWindowController = Engine::Ref<Core::UI::MainWindowController>(hud);
    (void)tool->Initing();
    (void)tool->PostInit();
    ASSERT_NE(ToolButton(), nullptr);
    EXPECT_FALSE(ToolButton()->gameObject().activeSelf()) << "saved level 4: no drill yet";

    upgrade.TemporaryUpgrade(); // the ad lends the drill, and switches to it
    EXPECT_TRUE(ToolButton()->gameObject().activeSelf());
    auto* icon = ToolButton()->m_ImageIcon.Get();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->sprite());
    // The drill is in use now, so the icon is the shovel's; after the press below the shovel is in
    // use and the icon is the drill's.
    EXPECT_EQ(icon->sprite()->key, ToolButton()->m_ShovelIcon) << "the button shows the tool it switches to";

    fixture.method = 2;
    fixture.player().Dig({0, 0, 1}, true);
    // The drill has to be running here, or the check after the press would pass without the switch
    // having stopped anything.
    ASSERT_TRUE(fixture.player().IsDrillEnabled());
    // The press goes straight to the button, so neither its place on the screen nor what lies
    // above it matters.
    ToolButton()->m_Button->PointerDown();
    ToolButton()->m_Button->PointerUp();
    EXPECT_FALSE(upgrade.IsDrillMode());
    EXPECT_FALSE(fixture.player().IsDrillEnabled()) << "a switch stops the running drill";
    EXPECT_EQ(icon->sprite()->key, ToolButton()->m_DrillIcon);

    // The player is back on the shovel already, yet the button was still there to switch again. It
    // goes only when the loan ends: its visibility follows owning the drill, not the tool in hand.
    upgrade.StopTemporaryUpgrade();
    EXPECT_FALSE(ToolButton()->gameObject().activeSelf());
}

// ---------------- the compass ----------------

TEST(CompassTest, DepthIsTheCameraHeightTruncatedTowardsZero) {
    using Core::Compass::CompassView;
    // The fraction is dropped, not rounded down: -3.7 gives -3, where a floor would give -4.
    EXPECT_EQ(CompassView::DepthText(-3.7f), "-3m");
    EXPECT_EQ(CompassView::DepthText(0.5f), "0m");
    // Anything between -1 and 1 reads as zero, and without a minus sign: never "-0m".
    EXPECT_EQ(CompassView::DepthText(-0.5f), "0m");
    EXPECT_EQ(CompassView::DepthText(-120.2f), "-120m");
    // Converting a NaN to an integer is undefined in C++, so it has a fixed text of its own.
    EXPECT_EQ(CompassView::DepthText(std::nanf("")), "0m");
    // 1e30 fits no 64-bit integer, so the depth shown stops at 10^15.
    EXPECT_EQ(CompassView::DepthText(1e30f), "1000000000000000m");
}

TEST(CompassTest, TheControllerMakesTheCompassAndTheViewTurnsItsNeedleWithTheCamera) {
    // Makes the compass load from the content itself and not from what an earlier test left in the
    // shared catalogue.
    Engine::Assets::ContentCatalogue::Instance().Reset();
    Testing::HeadlessApp app;
    app.LoadScene("C", R"({"objects":[
      {"name":"Camera","tag":"MainCamera","position":{"x":0,"y":-3.7,"z":0},"components":[{"type":"Engine.Camera"}]},
      {"name":"Depth","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Text"},
         {"type":"Core.Compass.CompassView","fields":{"m_TMPText":"Depth:Engine.UI.Text","m_XOffset":10,"m_YOffset":-5}}]},
      {"name":"Compass","components":[{"type":"Core.Compass.CompassController"}]}]})");
    app.Frames(1); // the view starts before the compass exists
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    auto* controller = app.Find("Compass")->GetComponent<Core::Compass::CompassController>();
    controller->m_AssetLoaderController = &loader;
    (void)controller->PreInit();
    (void)controller->Initing();
    ASSERT_NE(controller->GetCompass(), nullptr) << "made from \"Core/Compass\"";
    // As a child of the camera the compass moves along with the view.
    EXPECT_EQ(controller->GetCompass()->gameObject().parent(), app.Find("Camera"));

    app.Find("Camera")->transform().SetEulerAngles({20, 90, 0});
    app.Frames(1);
    // The camera's height is still -3.7: turning it leaves the depth alone.
    EXPECT_EQ(app.Find("Depth")->GetComponent<Engine::UI::Text>()->text(), "-3m");
    auto* needle = controller->GetCompass()->CompassTransform.Get();
    ASSERT_NE(needle, nullptr);
    // The view adds its offsets to the camera's angles, crosswise: m_YOffset goes to the pitch, 20
    // - 5 = 15, and m_XOffset to the heading, 90 + 10 = 100.
    const Engine::Quaternion expected = Engine::Math::Euler({15, 100, 0});
    // A quaternion and its negative are the same turn, so the sign of the dot product is dropped;
    // a magnitude of 1 means equal rotations.
    EXPECT_NEAR(std::fabs(glm::dot(needle->transform().rotation(), expected)), 1.0f, 1e-4f);

    // Moved after the first reading, to show that the text follows the camera and is not set just
    // once.
    app.Find("Camera")->transform().SetPosition({0, 0.5f, 0});
    app.Frames(1);
    EXPECT_EQ(app.Find("Depth")->GetComponent<Engine::UI::Text>()->text(), "0m");
    Engine::Assets::ContentCatalogue::Instance().Reset();
}

// ---------------- the guide arrow ----------------

TEST(ArrowAnimationTest, BobsDownAndUpThenSpinsOnceAndStartsOver) {
    Testing::HeadlessApp app;
    app.LoadScene("A", R"({"objects":[{"name":"Arrow","position":{"x":1,"y":5,"z":2},
        "components":[{"type":"Core.Animations.ArrowAnimation"}]}]})");
    auto* arrow = app.Find("Arrow");
    auto* animation = arrow->GetComponent<Core::Animations::ArrowAnimation>();
    ASSERT_TRUE(animation->IsAnimating());
    // The bob is measured from the place the object had in the scene, so the heights below are 5
    // at the top and 3 at the bottom.
    EXPECT_EQ(animation->startPosition, Engine::Vector3(1, 5, 2));
    // One round is 1 s down, 0.3 s pause, 0.8 s up, 0.3 s pause, 1.2 s of turning and 0.3 s pause,
    // 3.9 s in all. The steps stop in the middle of a pause where a height is checked, at 1.15 s
    // and 2.25 s, so that a frame more or less does not change the result.
    app.Seconds(1.0 + 0.15); // down, then into the pause
    EXPECT_NEAR(arrow->transform().position().y, 3, 1e-3);
    app.Seconds(0.15 + 0.8 + 0.15); // back up
    EXPECT_NEAR(arrow->transform().position().y, 5, 1e-3);
    app.Seconds(0.15 + 0.6); // half the turn
    // Now at 3.0 s, 0.6 s into the turn. Half a turn can be reported as 180 or as -180 degrees,
    // hence the absolute value.
    EXPECT_NEAR(std::fabs(arrow->transform().eulerAngles().y), 180, 2);
    app.Seconds(0.6 + 0.15 + 0.15 + 0.5); // the turn ends, the pause, and the next bob has begun
    // At 4.4 s the second round is 0.5 s old. Only the direction is checked here, not how far down
    // the arrow has come.
    EXPECT_LT(arrow->transform().position().y, 5);
    EXPECT_NEAR(arrow->transform().position().x, 1, 1e-4);

    // Switching the object off ends the animation as well, so nothing goes on moving a hidden
    // arrow.
    arrow->SetActive(false);
    EXPECT_FALSE(animation->IsAnimating());
}

// ---------------- the single-object highlights ----------------

class HighlightViewTest : public ::testing::Test {
protected:
    // The three objects cover the cases the views tell apart: "Ore" is marked as loot and has its
    // mesh on a child, "Sign" has the mesh on itself and no loot mark, and "Big" has the
    // treasure's own view. One frame runs before any test looks at them, so that the components
    // have started.
    HighlightViewTest() {
        app.LoadScene("V", R"({"objects":[
          {"name":"Ore","components":[{"type":"Core.Ore.LootView"},{"type":"Core.Highlight.View.HighlightView",
             "fields":{"m_IsLoot":true}}],
           "children":[{"name":"Model","components":[{"type":"Engine.MeshRenderer","fields":{"m_Mesh":"Cube","m_Material":"OreGold"}}]}]},
          {"name":"Sign","components":[{"type":"Engine.MeshRenderer","fields":{"m_Mesh":"Cube","m_Material":"Wood"}},
             {"type":"Core.Highlight.View.HighlightView"}]},
          {"name":"Big","components":[{"type":"Engine.MeshRenderer","fields":{"m_Mesh":"Cube","m_Material":"Chest"}},
             {"type":"Core.Highlight.View.BigTreasureHighlightView"}]}]})");
        app.Frames(1);
    }
    // Returns the shared material, which can be compared directly with what Materials::Load gives
    // for a name. The path must lead to the object that holds the MeshRenderer: "Ore/Model", not
    // "Ore".
    Engine::MaterialPtr Material(const char* path) const {
        return app.Find(path)->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    }
    Testing::HeadlessApp app;
};

TEST_F(HighlightViewTest, BuriedLootLightsBlockedUntilItIsUncovered) {
    auto* view = app.Find("Ore")->GetComponent<Core::Highlight::View::HighlightView>();
    auto* loot = app.Find("Ore")->GetComponent<Core::Ore::LootView>();
    // Taken before any light is on, as lighting replaces the renderer's material and this is the
    // one that has to come back.
    const auto original = Material("Ore/Model");
    view->SetHighlight(true);
    EXPECT_EQ(Material("Ore/Model"), Engine::Materials::Load("HighlightBlocked"));
    loot->Dig(true); // uncovered while lit: the takeable light at once
    EXPECT_EQ(Material("Ore/Model"), Engine::Materials::Load("Highlight"));
    // The light changed from blocked to normal in between, and still the first material returns,
    // not the blocked one.
    view->SetHighlight(false);
    EXPECT_EQ(Material("Ore/Model"), original);

    // The sign has no m_IsLoot, so it gets the normal light at once, though nothing was ever dug.
    auto* sign = app.Find("Sign")->GetComponent<Core::Highlight::View::HighlightView>();
    sign->SetHighlight(true);
    EXPECT_EQ(Material("Sign"), Engine::Materials::Load("Highlight")) << "what is no loot is never blocked";
}

TEST_F(HighlightViewTest, AnUnlitLootStaysUnlitWhenUncovered) {
    const auto original = Material("Ore/Model");
    // Uncovering may swap the kind of light only while one is on; otherwise each ore dug free
    // would light up without being aimed at.
    app.Find("Ore")->GetComponent<Core::Ore::LootView>()->Dig(true);
    EXPECT_EQ(Material("Ore/Model"), original);
}

TEST_F(HighlightViewTest, ABigTreasureLightsOnlyOnceItCanBeTaken) {
    auto* view = app.Find("Big")->GetComponent<Core::Highlight::View::BigTreasureHighlightView>();
    const auto original = Material("Big");
    // Until Init has supplied the test for being takeable, a request is dropped, and IsHighlighted
    // stays false.
    view->SetHighlight(true); // before Init: nothing
    EXPECT_FALSE(view->IsHighlighted());
    bool takeable = false;
    int treasureCalls = 0;
    // Both lambdas capture by reference, so setting takeable below changes the view's answer
    // without another Init, and the counter shows whether the treasure's own callback ran.
    view->Init([&] { return takeable; }, [&] { ++treasureCalls; });
    // The material does not change yet, but this request is remembered: it is what lets the
    // treasure light up below without a second SetHighlight.
    view->SetHighlight(true);
    EXPECT_EQ(Material("Big"), original);
    takeable = true;
    // One call does two things: it runs the treasure's callback, once, and lights the view that is
    // still aimed at.
    view->m_OnTakeAvailable(); // the treasure became takeable while aimed at
    EXPECT_EQ(treasureCalls, 1);
    EXPECT_EQ(Material("Big"), Engine::Materials::Load("Highlight"));
    view->SetHighlight(false);
    EXPECT_EQ(Material("Big"), original);
}

} // namespace

// ---------------- the texts ----------------

#include "Localization/Runtime/TranslationManager.h"
#include "engine/core/Paths.h"

namespace {

TEST(PlayerTextsTest, TheBatteryAndToolTextsExistInEnglishAndRussian) {
    using namespace TarnPlugins::Localization;
    using TM = TranslationManager;
    Testing::HeadlessApp app;
    const auto config = Engine::Paths::ReadContent("Localization/config.json");
    const auto table = Engine::Paths::ReadContent("Localization/general.csv");
    ASSERT_TRUE(config && table);
    // The manager's state is static and outlives a test, so it is cleared before use and again at
    // the end.
    TM::Reset();
    TM::SetSystemLanguage(SystemLanguage::English);
    // The configuration goes in before the table: AddFile then adds the texts under the name
    // "general", which the lookups below ask for.
    TM::Initialize(nullptr, TM::GetOrCreateTranslationConfig(*config));
    TM::AddFile(*table, "general");
    const char* keys[] = {"world/Full", "upgrade/shovel/wood", "upgrade/shovel/diamond/tip", "upgrade/drill/basic",
                          "upgrade/drill/turbo/tip", "upgrade/battery0", "upgrade/battery4/tip"};
    std::vector<std::string> english;
    // English has to come first, because the Russian pass compares each text with the English one
    // at the same index.
    for (const SystemLanguage language : {SystemLanguage::English, SystemLanguage::Russian}) {
        TM::SetLanguage(language, false);
        for (size_t i = 0; i < std::size(keys); ++i) {
            std::string text;
            // A failed lookup does not stop the loop, and the English text is stored even then, so
            // english[i] exists for every key in the second pass.
            EXPECT_TRUE(TM::Translate(keys[i], "general", text)) << keys[i];
            EXPECT_FALSE(text.empty()) << keys[i];
            if (language == SystemLanguage::English) {
                english.push_back(text);
            } else {
                // A Russian text equal to the English one counts as missing, which also catches a
                // row where the English was merely copied.
                EXPECT_NE(text, english[i]) << keys[i] << " has no Russian text";
            }
        }
    }
    std::string full;
    // The loop ended on Russian, so that is the language this lookup uses.
    ASSERT_TRUE(TM::Translate("world/Full", "general", full));
    EXPECT_EQ(full, "Полный");
    TM::Reset();
}

} // namespace

// ---------------- the shipped pieces ----------------

#include <nlohmann/json.hpp>

#include "Core/DigEffect/DigEffect.h"
#include "Core/DigEffect/DigEffectController.h"
#include "Core/PlayerControls/HighlightController.h"
#include "engine/particles/ParticleSystem.h"

namespace {

// Loads two objects out of the real scene file, so it checks the references the game ships with
// and not ones written for a test.
TEST(ShippedPiecesTest, TheBatteryStandLightsAndTheDigEffectTemplateCarriesItsEmitters) {
    Testing::HeadlessApp app;
    const auto text = Engine::Paths::ReadContent("Scenes/CoreScene.json");
    ASSERT_TRUE(text);
    const auto scene = nlohmann::ordered_json::parse(*text);
    nlohmann::ordered_json pieces = {{"name", "Pieces"}, {"objects", nlohmann::ordered_json::array()}};
    for (const auto& o : scene["objects"]) {
        // An object without a name yields an empty string here and is passed over, where a plain
        // lookup of the key could fail.
        const std::string name = o.value("name", "");
        if (name == "BatteryBuyObject" || name == "DigEffectController") {
            pieces["objects"].push_back(o);
        }
    }
    // Exactly two: a missing object and a name used twice both stop the test before anything is
    // loaded.
    ASSERT_EQ(pieces["objects"].size(), 2u) << "rerun scripts/make-core-scene";
    app.LoadScene("Pieces", pieces.dump());
    app.Frames(1);

    auto* mark = app.Find("BatteryBuyObject")->GetComponent<Core::Highlight::HighlightMark>();
    ASSERT_NE(mark, nullptr);
    ASSERT_TRUE(mark->Group);
    // The light is asked for through the mark's group, and the check below reads the mesh on the
    // child "Model", so the whole way from mark to renderer has to be wired.
    mark->Group->SetHighlight(true);
    EXPECT_EQ(app.Find("BatteryBuyObject/Model")->GetComponent<Engine::MeshRenderer>()->sharedMaterial(),
              Engine::Materials::Load("Highlight"));

    auto* effects = app.Find("DigEffectController")->GetComponent<Core::DigEffect::DigEffectController>();
    ASSERT_NE(effects, nullptr);
    // The same number that a controller gets when its scene sets no size.
    EXPECT_EQ(effects->m_InitialPoolSize, 10);
    ASSERT_TRUE(effects->m_ShovelEffectPrefab);
    // The component has to sit on the template's own object, since that is where it is looked up.
    auto* effect = effects->m_ShovelEffectPrefab->GetComponent<Core::DigEffect::DigEffect>();
    ASSERT_NE(effect, nullptr);
    // Both emitters must be set on the template, as the copies in the pool are made from it.
    EXPECT_TRUE(effect->m_ParticleSystem && effect->m_ParticleSystemS);
    EXPECT_FALSE(effects->m_ShovelEffectPrefab->activeSelf()) << "the template itself never plays";
}

} // namespace
