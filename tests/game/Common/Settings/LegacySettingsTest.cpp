// The older settings popup and the vibration button: the switches show the saved settings, flipping them
// changes no setting, and a tap vibrates 40 ms only while vibration is switched on.
#include <memory>

#include "../Sound/SoundFixture.h"
#include "Common/Settings/SettingsWindow.h"
#include "Common/VibrationPlugin/VibrationService.h"
#include "engine/ui/Button.h"

namespace {

using namespace Common::Settings;
using namespace Common::VibrationPlugin;

// Takes the place of the device and keeps the requested durations in call order, so a test can
// compare the whole sequence at once.
class Recorder final : public IVibrator {
public:
    int inits = 0;
    std::vector<int> calls;
    void Init() override { ++inits; }
    void Vibrate(int ms) override { calls.push_back(ms); }
};

class LegacySettingsTest : public SoundTesting::SoundFixture {
protected:
    // The recorder is installed before Start() so that whatever start-up does with the vibrator
    // already meets it.
    LegacySettingsTest() {
        recorder = std::make_shared<Recorder>();
        Vibrator::Use(recorder);
        Start();
    }
    // Vibrator is reached through static calls and outlives the fixture; without this reset it
    // would hold on to this test's recorder.
    ~LegacySettingsTest() override { Vibrator::Use(nullptr); }
    std::shared_ptr<Recorder> recorder;
};

TEST_F(LegacySettingsTest, AVibrationButtonVibratesFortyMillisecondsOnlyWhileVibrationIsOn) {
    app.LoadScene("Ui", R"({"objects":[
      {"name":"Vibrate","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
                                      {"type":"Common.VibrationPlugin.VibrationButton"}]},
      {"name":"Vibration","components":[{"type":"Common.VibrationPlugin.VibrationController"}]}]})");
    app.Frames(1);
    // Initialisation is called by hand, and the count below shows that it reaches the vibrator
    // exactly once.
    ASSERT_TRUE(app.Find("Vibration")->GetComponent<VibrationController>()->Initing().IsSuccess);
    EXPECT_EQ(recorder->inits, 1);
    auto* button = app.Find("Vibrate")->GetComponent<Engine::UI::Button>();
    // The flag is changed in the data between presses without telling the button, so the button
    // has to look at it on each press.
    data.m_EnableVibration = false;
    button->Press();
    EXPECT_TRUE(recorder->calls.empty());
    data.m_EnableVibration = true;
    button->Press();
    button->Press();
    // Two entries for three presses: the one made while vibration was off left nothing behind, not
    // even a call with 0 ms.
    EXPECT_EQ(recorder->calls, (std::vector<int>{40, 40}));
}

TEST_F(LegacySettingsTest, TheWindowShowsTheSavedSwitchesAndFlippingThemChangesNoSetting) {
    app.LoadScene("Ui", R"({"objects":[
      {"name":"Button","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
                                     {"type":"Common.Settings.SettingsButton"}]},
      {"name":"Window","active":false,"components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.CanvasGroup"},
         {"type":"Common.Settings.SettingsWindow","fields":{"m_MusicToggle":"Window/Music",
            "m_SoundToggle":"Window/Sound","m_VibrationToggle":"Window/Vibration","m_CloseButton":"Window/Close"}}],
       "children":[
         {"name":"Music","components":[{"type":"Engine.UI.RectTransform"},{"type":"Common.Windows.Elements.GameToggle"}]},
         {"name":"Sound","components":[{"type":"Engine.UI.RectTransform"},{"type":"Common.Windows.Elements.GameToggle"}]},
         {"name":"Vibration","components":[{"type":"Engine.UI.RectTransform"},{"type":"Common.Windows.Elements.GameToggle"}]},
         {"name":"Close","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"}]}]},
      {"name":"Settings","components":[{"type":"Common.Settings.SettingsController","fields":{
         "m_SettingsButton":"Button"}}]}]})");
    app.Frames(1);
    auto* window = app.Find("Window")->GetComponent<SettingsWindow>();
    auto* settings = app.Find("Settings")->GetComponent<SettingsController>();
    // The scene JSON fills in the toggles and buttons by path; the sound controller, the window
    // and the data are set here by hand, and that has to happen before the two Init() calls below.
    // The controller gets a plain pointer to the fixture's data, so what it reads is what the test
    // changes.
    window->m_SoundController = Engine::Ref<Common::Sound::SoundController>(sound);
    settings->m_SettingsWindow = Engine::Ref<SettingsWindow>(window);
    settings->m_SoundData = &data;
    // Mixed values, so a window that showed the same state for each switch would fail at least one
    // check.
    data.m_EnableMusic = false;
    data.m_EnableSound = true;
    data.m_EnableVibration = false;
    window->Init();
    settings->Init();
    std::vector<bool> sounds;
    // The handler writes to sounds by reference. The connection is declared after the vector and
    // is therefore destroyed first, so no signal can reach a vector that is gone.
    Engine::ScopedConnection heard = settings->OnSoundChange.Connect([&](bool v) { sounds.push_back(v); });
    // The window starts inactive, so clicks pass through until the settings button has opened it.
    EXPECT_FALSE(settings->BlocksClick());
    app.Find("Button")->GetComponent<Engine::UI::Button>()->Press();
    // A second is given for the window to open before its state is read; closing gets the same
    // time below.
    app.Seconds(1);
    EXPECT_TRUE(settings->BlocksClick());
    EXPECT_FALSE(app.Find("Button")->activeSelf()) << "the settings button hides while the window shows";
    EXPECT_FALSE(window->m_MusicToggle->Value());
    EXPECT_TRUE(window->m_SoundToggle->Value());
    EXPECT_FALSE(window->m_VibrationToggle->Value());
    window->m_SoundToggle->DoChangeValue();
    window->m_VibrationToggle->DoChangeValue();
    // The sound switch went from true to false, so one signal arrives with the new value. The
    // vibration switch was flipped too and adds nothing here.
    EXPECT_EQ(sounds, std::vector<bool>{false});
    EXPECT_TRUE(data.m_EnableSound) << "the popup changes nothing by itself";
    EXPECT_FALSE(data.m_EnableVibration);
    app.Find("Window/Close")->GetComponent<Engine::UI::Button>()->Press();
    app.Seconds(1);
    // Closing has to undo both effects of opening: clicks are let through again and the settings
    // button returns.
    EXPECT_FALSE(settings->BlocksClick());
    EXPECT_TRUE(app.Find("Button")->activeSelf());
}

} // namespace
