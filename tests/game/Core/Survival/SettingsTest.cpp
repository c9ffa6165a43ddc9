// The settings window: slider conversions and texts, what a move stores and sends, the restart, refused
// ranges; the haptics and the vibration switch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/DestroyStrategy/CommonDestroyStrategy.h"
#include "Common/ResourceManager/UnloadStrategy/DefaultUnloadStrategy.h"
#include "Common/Sound/Signals/VolumeSignals.h"
#include "Core/GameSettings/FloatSliderUI.h"
#include "Core/GameSettings/GameSettingsController.h"
#include "Core/GameSettings/GameSettingsWindow.h"
#include "Core/GameSettings/SliderText.h"
#include "Core/Haptic/HapticController.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/PlayerControls/CameraLook.h"
#include "Core/PlayerPosition/ResetPlayerPositionButton.h"
#include "HeadlessApp.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "engine/services/HapticsSdk.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using Core::GameSettings::FormatPercent;
using Core::GameSettings::FormatTenths;
using Core::GameSettings::GameSettingsController;

// Checks the path of a setting from the slider to its users: a normalised position becomes a value
// in the configured range, is stored in the save, shown as text, and passed to the camera or sent
// as a volume signal. The text rules are tested alone first, then the whole path on an
// instantiated settings window. Start initialises the settings and then the haptics, and calling
// it again on the same saves plays the part of a restart. The haptics test follows the vibration
// toggle through its save to the clips that get played.
TEST(SliderTextTest, TenthsRoundHalvesAwayFromZeroAndPercentsTruncateTheWrittenValue) {
    struct Tenths {
        float raw;
        const char* text;
    };
    // 1.75 and 0.25 are exact in binary, so they are true halves and round away from zero. 0.35f
    // is stored slightly below 0.35 and so gives 0.3. -0.04 rounds to zero and must not keep its
    // minus sign, 9.96 carries over into 10.0, and NaN reads as 0.0.
    const Tenths tenths[] = {{1.75f, "1.8"}, {0.25f, "0.3"},   {-0.25f, "-0.3"}, {0.35f, "0.3"}, {0, "0.0"},
                             {10, "10.0"},   {-0.04f, "0.0"},  {2.449f, "2.4"},  {9.96f, "10.0"},
                             {std::nanf(""), "0.0"}};
    for (const auto& c : tenths) {
        EXPECT_EQ(FormatTenths(c.raw), c.text) << c.raw;
    }
    struct Percent {
        float raw;
        const char* text;
    };
    // 0.29f is stored as about 0.28999999, so multiplying it by 100 in double precision and
    // truncating would give 28. Working from the written value 0.29 gives 29. Truncation still
    // applies to real fractions: 0.999 shows 99% and not 100%.
    const Percent percents[] = {{0.29f, "29%"}, {0.57f, "57%"}, {0.25f, "25%"}, {1, "100%"},
                                {0, "0%"},      {0.999f, "99%"}, {1e-5f, "0%"}, {0.07f, "7%"},
                                {-0.29f, "-29%"}, {std::numeric_limits<float>::infinity(), "0%"}};
    for (const auto& c : percents) {
        EXPECT_EQ(FormatPercent(c.raw), c.text) << c.raw;
    }
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        bus.Init();
        // The haptics service is one instance for the whole process, so clips played by an earlier
        // test would otherwise count here. The destructor resets it again for the tests that
        // follow.
        Engine::Services::HapticsSdk::Instance().Reset();
        app.LoadScene("Core", R"({"objects":[
          {"name":"Look","components":[{"type":"Trevik.CameraLook"}]},
          {"name":"Settings","components":[{"type":"Core.GameSettings.GameSettingsController"}]},
          {"name":"Haptics","components":[{"type":"Core.Haptic.HapticController"}]}]})");
        app.Frames(1);
        window = loader.InstantiateSync<Core::GameSettings::GameSettingsWindow>(
            ResourceManager::Runtime::StringKeyEvaluator("UI/Settings/Window"), nullptr, std::nullopt);
        window->gameObject().SetActive(true);
        settings = app.Find("Settings")->GetComponent<GameSettingsController>();
        // The first pair is the sensitivity range, 0.5 to 3. The other two run from 0 to 1, so a
        // volume equals its slider position.
        settings->m_Config = Core::GameSettings::Data::GameSettingsConfig{{0.5f, 3}, {0, 1}, {0, 1}};
        settings->m_EventManager = &bus;
        settings->m_Save = &save;
        settings->m_Window = window;
        haptics = app.Find("Haptics")->GetComponent<Core::Haptic::HapticController>();
        haptics->m_EventManager = &bus;
        haptics->m_GameSettingsController = settings;
        haptics->m_Save = &hapticSave;
        look = app.Find("Look")->GetComponent<Trevik::CameraLook>();
        const TemplateEvents::Listener me(&listener);
        bus.Subscribe<Common::Sound::SoundVolumeChange, float>(me, [this](const float& v) { sounds.push_back(v); });
        bus.Subscribe<Common::Sound::MusicVolumeChange, float>(me, [this](const float& v) { musics.push_back(v); });
    }
    ~SettingsTest() override { Engine::Services::HapticsSdk::Instance().Reset(); }
    // The settings come first because the haptics controller holds a pointer to them.
    void Start() {
        settings->Init();
        haptics->Init();
    }
    [[nodiscard]] static std::string Text(const Engine::Ref<Core::GameSettings::FloatSliderUI>& slider) {
        return slider->m_Text->text();
    }

    // Declared first and so destroyed last of the members, after the scene and the window that
    // refer to it through their controllers.
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    ResourceManager::AssetLoader loader{
        std::make_unique<ResourceManager::DestroyStrategy::CommonDestroyStrategy>(),
        std::make_unique<ResourceManager::UnloadStrategy::DefaultUnloadStrategy>()};
    Core::GameSettings::GameSettingsWindow* window = nullptr;
    GameSettingsController* settings = nullptr;
    Core::Haptic::HapticController* haptics = nullptr;
    Trevik::CameraLook* look = nullptr;
    Core::GameSettings::Data::GameSettingsSave save;
    Core::Haptic::HapticSave hapticSave;
    int listener = 0;
    std::vector<float> sounds, musics;
};

TEST_F(SettingsTest, AFreshRecordHasFullVolumesTheConfiguredLookAndVibrationOn) {
    Core::GameSettings::Data::GameSettingsSave fresh;
    fresh.m_PlayerInputConfig.emplace();
    // 4 lies outside the slider range used by the fixture, which shows that a new record takes the
    // configured value as it stands.
    fresh.m_PlayerInputConfig->camera_look.sensitivity = 4;
    fresh.WhenCreateNewData();
    EXPECT_FLOAT_EQ(fresh.sound, 1);
    EXPECT_FLOAT_EQ(fresh.music, 1);
    EXPECT_FLOAT_EQ(fresh.sensitivity, 4);
    Core::Haptic::HapticSave haptic;
    // Switched off beforehand, so the check proves that creating a new record turns vibration on
    // and does not just leave a default alone.
    haptic.isEnabled = false;
    haptic.WhenCreateNewData();
    EXPECT_TRUE(haptic.IsEnabled());
}

TEST_F(SettingsTest, SliderMovesAreStoredShownAndPassedOn) {
    ASSERT_NE(window, nullptr);
    save.sensitivity = 0.5f;
    save.sound = 1;
    save.music = 1;
    Start();
    // Overwrites what Start gave the camera with a value no slider can produce, so the 1.75
    // checked below must come from the slider move.
    look->SetSensitivity(Engine::Vector2(9, 9));
    EXPECT_TRUE(sounds.empty()) << "placing the sliders tells nobody";
    window->Sound->m_Slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(save.sound, 0.25f);
    EXPECT_EQ(Text(window->Sound), "25%");
    EXPECT_EQ(sounds, std::vector<float>{0.25f});
    window->Music->m_Slider->SetValue(0.29f);
    EXPECT_EQ(Text(window->Music), "29%");
    EXPECT_EQ(musics, std::vector<float>{0.29f});
    // Halfway through the range is 0.5 + 0.5 * (3 - 0.5) = 1.75. The save and the camera keep
    // 1.75; just the text is rounded to 1.8.
    window->Sensitivity->m_Slider->SetValue(0.5f);
    EXPECT_FLOAT_EQ(save.sensitivity, 1.75f);
    EXPECT_EQ(Text(window->Sensitivity), "1.8");
    EXPECT_FLOAT_EQ(look->Sensitivity().x, 1.75f);
    EXPECT_FLOAT_EQ(look->Sensitivity().y, 1.75f);
    // A restart places the sliders where they were left, with the same texts.
    window->Sound->m_Slider->SetValueWithoutNotify(1);
    window->Sound->m_Text->SetText("");
    // The slider and text were spoiled without notifying anyone, so the save still holds 0.25 and
    // is the one source they can be restored from. Sensitivity takes the way back: (1.75 - 0.5) /
    // 2.5 = 0.5.
    Start();
    EXPECT_FLOAT_EQ(window->Sound->Normalized(), 0.25f);
    EXPECT_EQ(Text(window->Sound), "25%");
    EXPECT_FLOAT_EQ(window->Sensitivity->Normalized(), 0.5f);
    EXPECT_EQ(Text(window->Sensitivity), "1.8");
}

TEST_F(SettingsTest, ARangeWithEqualEndsIsRefused) {
    // Turning a value back into a slider position divides by the length of the range, which is 2 -
    // 2 = 0 here.
    settings->m_Config = Core::GameSettings::Data::GameSettingsConfig{{2, 2}, {0, 1}, {0, 1}};
    app.log().Clear();
    Start();
    EXPECT_TRUE(app.log().Contains("[GameSettingsController] \"Config/Settings\" refused: \"sensitivity\" needs two "
                                   "different finite ends"));
    // The slider stays usable after the refusal, so a move must not pass NaN or infinity to the
    // camera.
    window->Sensitivity->m_Slider->SetValue(0.5f);
    EXPECT_TRUE(std::isfinite(look->Sensitivity().x));
    // The refused configuration is dropped, so later code can tell from the empty optional that
    // there is no range to use.
    EXPECT_FALSE(settings->m_Config.has_value());
    Core::GameSettings::Data::GameSettingsConfig nan{{0, 1}, {0, std::nanf("")}, {0, 1}};
    EXPECT_NE(nan.Validate(), "");
}

TEST_F(SettingsTest, HapticsPlayOnlyWhileVibrationIsOn) {
    Start();
    auto& sdk = Engine::Services::HapticsSdk::Instance();
    bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDigHaptic>();
    bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDigItem>();
    bus.TriggerEvent<Core::Ore::Data::Events::OnUncoverTreasure>();
    // Asserted because the lines below index into the list.
    ASSERT_EQ(sdk.PlayedClips().size(), 3u);
    EXPECT_EQ(sdk.PlayedClips()[0].clip, "dig");
    EXPECT_EQ(sdk.PlayedClips()[1].clip, "dig_object");
    EXPECT_EQ(sdk.PlayedClips()[2].clip, "uncover");
    EXPECT_FLOAT_EQ(sdk.PlayedClips()[0].level, 0.5f);
    EXPECT_FLOAT_EQ(sdk.PlayedClips()[0].frequencyShift, 0);
    // The service records a clip even where the device cannot vibrate, which lets the test count
    // clips without such hardware.
    EXPECT_TRUE(app.log().Contains("[HapticsSdk] no vibration on this device"));
    EXPECT_TRUE(window->VibrationToggle->isOn());
    // Goes through the toggle as a tap would, so its change handler has to write the save.
    window->VibrationToggle->SetIsOn(false);
    EXPECT_FALSE(hapticSave.isEnabled);
    bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDigHaptic>();
    bus.TriggerEvent<Core::Ore::Data::Events::OnUncoverTreasure>();
    EXPECT_EQ(sdk.PlayedClips().size(), 3u);
    window->VibrationToggle->SetIsOn(true);
    EXPECT_TRUE(hapticSave.isEnabled);
    bus.TriggerEvent<Lunvar_Mobile::Scripts::Signals::OnDigHaptic>();
    EXPECT_EQ(sdk.PlayedClips().size(), 4u);
    // A saved "off" shows on the toggle at the next start.
    hapticSave.isEnabled = false;
    // The save was changed behind the toggle's back, so the toggle can show "off" just by being
    // placed from the save during Init.
    Start();
    EXPECT_FALSE(window->VibrationToggle->isOn());
}

// The shipped window's position-reset button has a free face and an ad face, one shown at a time, and the
// ad face says so.
TEST_F(SettingsTest, TheResetButtonShowsItsAdFaceWhileAResetNeedsAnAd) {
    Start();
    auto* reset = settings->GetResetButton();
    ASSERT_NE(reset, nullptr);
    ASSERT_TRUE(reset->m_FreeView) << "the free face";
    ASSERT_TRUE(reset->m_AdsView) << "the ad face";
    // Going to the ad face, back and again covers a switch in both directions, so a face that is
    // shown but never hidden is caught.
    for (const bool ad : {true, false, true}) {
        reset->SetView(ad);
        // activeInHierarchy also depends on the parents, so these checks need the window that the
        // fixture's constructor made active.
        EXPECT_EQ(reset->m_AdsView->activeInHierarchy(), ad);
        EXPECT_EQ(reset->m_FreeView->activeInHierarchy(), !ad);
    }
    bool saysAd = false;
    // The loop above ended on the ad face, so its texts are read while it is showing. One label
    // reading "AD" is enough.
    for (auto* text : reset->m_AdsView->GetComponentsInChildren<Engine::UI::Text>(true)) {
        saysAd = saysAd || text->text() == "AD";
    }
    EXPECT_TRUE(saysAd);
}

} // namespace
