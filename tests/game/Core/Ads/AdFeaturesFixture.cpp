/*
 * Builds a headless scene for testing the shovel boost and the reward buttons, wiring controllers,
 * saves and one event bus by hand. The constructor loads the scene, then links the shovel, HUD,
 * ads and upgrades, on which the two features depend. A test starts a feature with StartBoost or
 * StartButtons, moves time on through Frames, and reads the outcome from the view's state, the
 * watched list or the services journal. Global engine state is reset at both ends, so one test
 * does not leak into the next.
 */
#include "AdFeaturesFixture.h"

#include <gtest/gtest.h>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Currency/External/GoldCurrencyController.h"
#include "App/Core/UI/HudGraphics.h"
#include "App/Core/UI/MainWindowController.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Core/Ads/Rewards/RewardButtons.h"
#include "Core/Ads/Rewards/TemporaryUpgradeShovelAdsController.h"
#include "Core/HudViews/HudViews.h"
#include "Core/Upgrades/Data/Events/UpgradeEvent.h"
#include "Core/Upgrades/UpgradeController.h"
#include "PopupCanvasScene.h"
#include "ServicesJournal.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Testing {

namespace {

// Each row is derived from its index: row 5 costs 500, has range 6 and is the first with method 2.
Core::Shovel::Data::Config::ShovelMainConfig SevenLevels() {
    Core::Shovel::Data::Config::ShovelMainConfig c;
    c.upgrade.index = 1;
    c.upgrade.analytics = "shovel";
    for (int i = 0; i < Core::Shovel::ShovelConfigController::kLevels; ++i) {
        Core::Upgrades::Data::UpgradeLevelConfig level;
        level.m_Price = 100 * i;
        c.upgrade.levels.push_back(level);
        Core::Shovel::Data::Config::ShovelOptionsConfig row;
        row.method = i >= 5 ? 2 : 1;
        row.range = 1.0f + static_cast<float>(i);
        row.frequency = 0.5f;
        row.energy = 1;
        c.options.push_back(row);
    }
    return c;
}

// The found object is used unchecked, so the name must be in the loaded scene.
template <typename T> T* Get(HeadlessApp& app, const char* name) {
    return app.Find(name)->GetComponent<T>();
}

} // namespace

AdFeaturesFixture::AdFeaturesFixture(int shovelLevel, bool tutorialOver, const std::string& sdk) {
    Engine::Assets::ContentCatalogue::Instance().Reset();
    bus.Init();
    app.AddContent("Services/AdsSdk.json", AdsSdkSettings(sdk));
    loader = std::make_unique<ResourceManager::AssetLoader>(
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>());
    // The commas between objects sit in these literals, so an inserted object must bring none of
    // its own.
    app.LoadScene("Core", std::string(R"({"objects":[
      )" + std::string(Testing::kMainCanvasObject) +
                                      R"(,
      {"name":"Gold","components":[{"type":"App.Core.Currency.External.GoldCurrencyController"}]},
      {"name":"Hud","components":[{"type":"Core.UI.MainWindowController"}]},
      {"name":"Ads","components":[{"type":"Core.Ads.GameAdsController"}]},
      )") + kAdServiceObject + R"(,
      {"name":"Upgrades","components":[{"type":"Core.Upgrades.UpgradeController"}]},
      {"name":"Boost","components":[{"type":"Core.Ads.TemporaryUpgradeShovelAdsController"}]},
      {"name":"Buttons","components":[{"type":"Core.Ads.RewardButtonsController"}]}]})");
    app.Frames(1);
    shovelConfig.Main = SevenLevels();
    // The starting level goes into the save before Init, which runs once both config and save are
    // attached.
    shovelSave.current_level = shovelLevel;
    shovel.m_Config = &shovelConfig;
    shovel.m_Save = &shovelSave;
    shovel.Init();
    upgradeSave.is_tutor_end = tutorialOver;

    hud = Get<Core::UI::MainWindowController>(app, "Hud");
    hud->m_EventManager = &bus;
    hud->m_MainCanvas = Get<App::Core::Canvases::External::MainCanvas>(app, "MainCanvas");
    hud->m_AssetLoaderController = loader.get();
    auto* gold = Get<App::Core::Currency::External::GoldCurrencyController>(app, "Gold");
    // The gold controller gets its bus and data before the HUD that refers to it is initialised.
    gold->m_EventManager = &bus;
    gold->m_GoldCurrencyData = &goldData;
    hud->m_GoldCurrencyController = gold;
    hud->Init();

    ads = Get<Core::Ads::GameAdsController>(app, "Ads");
    ads->m_EventManager = &bus;
    // Connected before the ad service starts; type "a" at place "b" is recorded as "a:b".
    m_Watch = ads->OnAdWatch().Connect(
        [this](const std::string& type, const std::string& place) { watched.push_back(type + ":" + place); });
    service = StartAdService(app, ads, adBalance, "", false);
    upgrades = Get<Core::Upgrades::UpgradeController>(app, "Upgrades");
    upgrades->m_Save = &upgradeSave;

    // Both features are only wired here, so a test can still change saves or config before
    // starting them.
    boost = Get<Core::Ads::TemporaryUpgradeShovelAdsController>(app, "Boost");
    boost->m_GameAdsController = ads;
    boost->m_MainWindowController = hud;
    boost->m_UpgradeController = upgrades;
    boost->m_ShovelUpgradeController = &shovel;
    boost->m_EventManager = &bus;
    buttons = Get<Core::Ads::RewardButtonsController>(app, "Buttons");
    buttons->m_AdsController = service;
    buttons->m_MainWindowController = hud;
}

AdFeaturesFixture::~AdFeaturesFixture() {
    // The scene goes first, as in the game, where the shovel's upgrade (a global bean) outlives it.
    Engine::World::Instance().Reset();
    // Tweens are global and could otherwise outlive the objects they animate.
    Engine::Tweens::Clear();
    Engine::Assets::ContentCatalogue::Instance().Reset();
}

void AdFeaturesFixture::StartBoost() {
    EXPECT_TRUE(boost->Initing().IsSuccess);
}

void AdFeaturesFixture::StartButtons() {
    EXPECT_TRUE(buttons->Initing().IsSuccess);
    // From here on Frames also drives the buttons' OnUpdate.
    m_ButtonsStarted = true;
}

// Steps one frame at a time so that a started buttons controller updates once after each frame,
// not once per call.
void AdFeaturesFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        app.Frames(1);
        if (m_ButtonsStarted) {
            buttons->OnUpdate();
        }
    }
}

// Counts 60 frames a second, rounded to the nearest: 0.11 s is 6.6 frames and runs 7.
void AdFeaturesFixture::Seconds(double seconds) {
    Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

// Stops at the first frame with a reward ready; zero seconds just reads the current state.
bool AdFeaturesFixture::WaitForReward(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0) && !service->IsRewardReady(); ++i) {
        Frames(1);
    }
    return service->IsRewardReady();
}

// A failed ASSERT leaves only this helper, and the calling test goes on.
void AdFeaturesFixture::ClickBoost() {
    auto* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->m_Button.Get(), nullptr);
    view->m_Button->onClick().Invoke();
}

void AdFeaturesFixture::WatchOtherAd() {
    ads->ShowRewarded("OresX2", [](bool) {});
    Frames(3);
}

// The level rises first because the event carries the new level.
void AdFeaturesFixture::UpgradeShovel() {
    shovel.UpgradeCurrentLevel();
    bus.TriggerEvent<Core::Upgrades::Data::Events::OnUpgrade>(
        Core::Upgrades::Data::Events::UpgradeEvent("shovel", shovel.GetActualLevel()));
}

Core::Ads::TemporaryUpgradeShovelAdsView* AdFeaturesFixture::View() const {
    auto* window = hud->MainWindow();
    return window ? window->ShovelAdsView.Get() : nullptr;
}

// A missing view counts as hidden. Exactly one state object must be on; two give "states shown:
// 2", which matches no valid state.
std::string AdFeaturesFixture::BoostState() const {
    auto* view = View();
    if (!view || !view->gameObject().activeSelf()) {
        return "hidden";
    }
    const auto on = [](const Engine::Ref<Engine::Object>& o) { return o.Get() && o->activeSelf(); };
    const int shown =
        int(on(view->m_AvailableState)) + int(on(view->m_InProgressState)) + int(on(view->m_CooldownState));
    if (shown != 1) {
        return "states shown: " + std::to_string(shown);
    }
    return on(view->m_AvailableState) ? "available" : on(view->m_InProgressState) ? "progress" : "cooldown";
}

float AdFeaturesFixture::Fill() const {
    auto* view = View();
    if (!view || !view->m_ProgressImage.Get() || !view->m_CooldownImage.Get()) {
        return -1;
    }
    const float progress = view->m_ProgressImage->fillAmount();
    return progress == view->m_CooldownImage->fillAmount() ? progress : -2;
}

// Counts the ShowAd calls journalled in the app's data folder, independently of the watched list.
size_t AdFeaturesFixture::Shows() const {
    return JournalCalls(ReadServicesJournal(app.dataDir()), "AdsSdk", "ShowAd").size();
}

} // namespace Testing
