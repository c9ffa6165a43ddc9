// The sound service on the null device at 60 fps: one voice per name, lifetimes by the 0.5 s eraser,
// fades by frames, pausing loops, the switches and volumes, the playlist and the ambient channel, and
// the stand-in before start-up.
#include <limits>

#include "Common/Sound/ButtonClickSound.h"
#include "Common/Sound/Signals/VolumeSignals.h"
#include "Core/Settings/Scripts/Signals/SettingsSignals.h"
#include "SoundFixture.h"
#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

using namespace Common::Sound;
using namespace Core::Settings::Scripts::Signals;
using SoundTesting::SoundFixture;

using ControllerTest = SoundFixture;

TEST_F(ControllerTest, BeforeStartUpCallersGetAStandInThatPlaysNothing) {
    ISoundController& early = SoundController::Instance();
    EXPECT_TRUE(app.log().Contains("SoundController not ready, so no sound!"));
    EXPECT_FALSE(early.IsSoundActive());
    EXPECT_FALSE(early.IsMusicActive());
    EXPECT_FALSE(early.IsVibrationActive());
    early.SetIsSoundActive(true);
    EXPECT_TRUE(app.log().Contains("you try set value in mock object", Engine::LogType::Error));
    early.PlaySound("5_sell", 1, 1);
    app.Frames(2);
    EXPECT_TRUE(Plays().empty());
    Start();
    // The cast gives both sides the same base type, so the addresses can be compared.
    EXPECT_EQ(&SoundController::Instance(), static_cast<ISoundController*>(sound));
}

TEST_F(ControllerTest, OneVoicePerNameUntilTheEraserPassAfterTheClipsLength) {
    Start();
    sound->PlaySound("5_sell", 1, 1);
    app.Frames(6); // 0.1 s
    sound->PlaySound("5_sell", 1, 1);
    app.Frames(18); // 0.4 s: the clip (0.3 s) has ended, but the name is taken until the pass at 0.5 s
    sound->PlaySound("5_sell", 1, 1);
    // Three requests made one play: the second came while the clip sounded, the third after its
    // end but before the pass that frees the name.
    EXPECT_EQ(Count("Sounds/5_sell"), 1u);
    app.Frames(24); // 0.8 s
    EXPECT_TRUE(sound->PlayingSounds().empty());
    sound->PlaySound("5_sell", 0.5f, 1);
    EXPECT_EQ(Count("Sounds/5_sell"), 2u);
    ASSERT_NE(Node("5_sell"), nullptr);
    EXPECT_FLOAT_EQ(Node("5_sell")->Source().volume(), 0.5f);
    // One voice in the pool after two plays.
    EXPECT_EQ(sound->Pool()->TotalCount(), 1) << "the ended voice is reused";
}

TEST_F(ControllerTest, LoopsEndByTheirLifetimeOnTheNextEraserPass) {
    Start();
    struct Case {
        const char* name;
        float time;
        // -1 means no check on that side. A lifetime of 60 s is over by 60.6 s because passes come
        // every 0.5 s, a lifetime of 0 ends at the first pass, and a negative one lasts until the
        // loop is stopped.
        double present, gone; // seconds after the start at which the loop is still there / gone
    };
    // Clips of 0.2 s are far shorter than the times checked, so only looping can keep them
    // playing.
    app.AddContent("Resources/Sounds/a.wav", SoundTesting::Wav(0.2));
    app.AddContent("Resources/Sounds/b.wav", SoundTesting::Wav(0.2));
    app.AddContent("Resources/Sounds/c.wav", SoundTesting::Wav(0.2));
    const std::vector<Case> cases = {{"a", 60, 59.9, 60.6}, {"b", 0, -1, 0.55}, {"c", -1, 120, -1}};
    for (const Case& c : cases) {
        sound->PlayLoopSound(c.name, c.time, 1, 1);
    }
    ASSERT_EQ(sound->PlayingSounds().size(), 3u);
    EXPECT_TRUE(Node("a")->Source().loop());
    double t = 0;
    for (double at : {0.55, 59.9, 60.6, 120.0}) {
        // Moves on by the difference from the last checkpoint, which needs the times in ascending
        // order: 0.55, then 59.35, 0.7 and 59.4 seconds more.
        app.Seconds(at - t);
        t = at;
        for (const Case& c : cases) {
            const bool present = sound->PlayingSounds().count(c.name) != 0;
            // "a" is expected at 0.55 and 59.9 and gone at 60.6; "c", with 120, is expected at all
            // four checkpoints.
            if (c.present >= at) {
                EXPECT_TRUE(present) << c.name << " at " << at;
            }
            if (c.gone >= 0 && c.gone <= at) {
                EXPECT_FALSE(present) << c.name << " at " << at;
            }
        }
    }
    EXPECT_TRUE(Node("c")->Source().isPlaying());
}

TEST_F(ControllerTest, AFadingStopRemovesTheVoiceAfterFortyFourFramesAndAnInstantOneAtOnce) {
    Start();
    sound->Stop("13_drill", 0.1f); // not playing: nothing
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    // Kept here because looking the voice up by name finds nothing once the fade has ended, and
    // its source is still checked then.
    SoundNode* node = Node("13_drill");
    sound->Stop("13_drill", 0.1f);
    int frames = 0;
    // The limit of 100 frames makes a fade that never ends fail the test instead of hanging it.
    while (sound->PlayingSounds().count("13_drill") && frames < 100) {
        app.Frames(1);
        ++frames;
        if (frames == 22) {
            EXPECT_NEAR(node->Source().volume(), std::pow(0.9, 22), 1e-4) << "about -20 dB";
        }
    }
    // A speed of 0.1 leaves 0.9 of the volume each frame. After 43 frames that is 0.0108 and after
    // 44 it is 0.0097, the first value below one hundredth.
    EXPECT_EQ(frames, 44);
    EXPECT_FALSE(node->Source().isPlaying());
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    // A speed of 0 or less would never bring the volume down by fading, so the voice has to be
    // gone at once, without a frame in between.
    sound->Stop("13_drill", 0);
    EXPECT_TRUE(sound->PlayingSounds().empty());
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    sound->Stop("13_drill", -3);
    EXPECT_TRUE(sound->PlayingSounds().empty());
}

TEST_F(ControllerTest, ALoopRequestReplacesAFadingLoopAndIsIgnoredByARunningOne) {
    Start();
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    EXPECT_EQ(Count("Sounds/13_drill"), 1u);
    sound->Stop("13_drill", 0.1f);
    app.Frames(5);
    // Five frames of fading leave 0.9^5, about 0.59.
    EXPECT_LT(Node("13_drill")->Source().volume(), 0.6f);
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    EXPECT_EQ(Count("Sounds/13_drill"), 2u);
    // The entry under this name must belong to the new loop: the end of the old fade may neither
    // stop it nor lower its volume.
    EXPECT_FALSE(sound->PlayingSounds().at("13_drill").IsStopping);
    EXPECT_FLOAT_EQ(Node("13_drill")->Source().volume(), 1.0f);
    // Exactly one voice in the pool is idle, so the replaced one did not leak.
    EXPECT_EQ(sound->Pool()->ActiveCount(), sound->Pool()->TotalCount() - 1) << "the cut voice went back";
}

TEST_F(ControllerTest, PausingStopsOnlyLoopsAndTakesTheElapsedTimeOffOnce) {
    Start();
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    sound->PlayLoopSound("13_drill_fading", 60, 1, 1); // missing clip: logged, nothing kept
    app.Seconds(10);
    sound->PlaySound("5_sell", 1, 1);
    // Starts a fade just before the pause, so the test can see it freeze and go on later.
    sound->Stop("13_drill", 0.1f);
    sound->PauseLoopedSounds();
    sound->PauseLoopedSounds(); // a second pause changes nothing
    EXPECT_TRUE(sound->IsLoopedSoundsPaused());
    // Pausing takes the 10 s already played off the 60. Taken off again by the second pause, it
    // would leave 40.
    EXPECT_NEAR(sound->PlayingSounds().at("13_drill").Length, 50, 0.05);
    SoundNode* loop = Node("13_drill");
    EXPECT_FALSE(loop->Source().isPlaying());
    EXPECT_TRUE(Node("5_sell")->Source().isPlaying()) << "one-shots play on";
    const float volume = loop->Source().volume();
    // Long enough for the 0.3 s clip to end and for several eraser passes to come due, had the
    // pause not held them back.
    app.Seconds(5);
    EXPECT_FLOAT_EQ(loop->Source().volume(), volume) << "no fade while paused";
    EXPECT_EQ(sound->PlayingSounds().count("5_sell"), 1u) << "no erasing while paused";
    sound->UnpauseLoopedSounds();
    EXPECT_FALSE(sound->IsLoopedSoundsPaused());
    EXPECT_TRUE(loop->Source().isPlaying());
    sound->UnpauseLoopedSounds(); // not paused: the lifetimes stay
    // More than the 44 frames that a whole fade needs.
    app.Frames(60); // the fade goes on
    EXPECT_FALSE(sound->PlayingSounds().count("13_drill"));
    EXPECT_TRUE(app.log().Contains("SoundController >>> can't find sound = 13_drill_fading", Engine::LogType::Error));
}

TEST_F(ControllerTest, APausedLoopEndsItsRemainingTimeAfterTheResume) {
    Start();
    sound->PlayLoopSound("13_drill", 20, 1, 1);
    app.Seconds(5);
    sound->PauseLoopedSounds();
    sound->PauseLoopedSounds();
    // Longer than the loop's whole 20 s, so the loop would be gone after the resume if paused time
    // counted as played.
    app.Seconds(30);
    sound->UnpauseLoopedSounds();
    // 5 + 14.8 = 19.8 s played, just under the lifetime; the 0.8 s added below passes 20 s and the
    // next eraser pass.
    app.Seconds(14.8);
    EXPECT_EQ(sound->PlayingSounds().count("13_drill"), 1u) << "15 s were left, not 10";
    app.Seconds(0.8);
    EXPECT_EQ(sound->PlayingSounds().count("13_drill"), 0u);
}

TEST_F(ControllerTest, AVolumeOfZeroOrLessOrSoundOffPlaysNothingForOneShotsAndLoops) {
    Start();
    struct Case {
        bool on;
        float volume;
        const char* log;
    };
    // NaN needs its own case because every ordering comparison with it is false, so a test for "0
    // or less" alone would let it through.
    const std::vector<Case> cases = {{true, 0, "soundTrue, volume0"},
                                     {true, -0.5f, "soundTrue, volume-0.5"},
                                     {true, std::numeric_limits<float>::quiet_NaN(), "soundTrue, volumeNaN"},
                                     {false, 1, "soundFalse, volume1"}};
    for (const Case& c : cases) {
        // The message is checked for each case, so the one before must not be left in the log.
        app.log().Clear();
        data.m_EnableSound = c.on;
        data.m_PreferredSoundVolume = c.volume;
        sound->PlaySound("5_sell", 1, 1);
        sound->PlayLoopSound("13_drill", 60, 1, 1);
        app.Frames(1);
        EXPECT_TRUE(Plays().empty()) << c.log;
        EXPECT_TRUE(sound->PlayingSounds().empty()) << c.log;
        EXPECT_TRUE(app.log().Contains(c.log)) << c.log;
    }
    data.m_EnableSound = false;
    data.m_PreferredSoundVolume = 0.7f;
    // The getter answers 0 while the switch is off, but the saved 0.7 is untouched and returns
    // with the switch.
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0);
    data.m_EnableSound = true;
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.7f);
}

TEST_F(ControllerTest, SwitchingSoundOffStopsLoopsAndSilencesTheAmbientWhileMusicPlaysOn) {
    Start();
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    sound->SetVerticalSoundSmooth(0.8f, 0);
    VerticalSoundNode* ambient = VerticalSoundNode::Instance();
    ASSERT_NE(ambient, nullptr);
    // Half of the coefficient 0.8: the ambient channel starts from 0.5, as the music does.
    EXPECT_FLOAT_EQ(ambient->Source().volume(), 0.4f);
    bus.TriggerEvent<SoundChangeSignal, bool>(false);
    EXPECT_FALSE(sound->IsSoundActive());
    EXPECT_FALSE(data.m_EnableSound);
    EXPECT_TRUE(sound->PlayingSounds().empty());
    EXPECT_FLOAT_EQ(ambient->Source().volume(), 0);
    // A new depth and a new volume both arrive while sound is off. Neither may be heard, but both
    // must be kept, because the last line expects them once the switch is on again.
    sound->SetVerticalSoundSmooth(1, 0);
    bus.TriggerEvent<SoundVolumeChange, float>(0.6f);
    EXPECT_FLOAT_EQ(ambient->Source().volume(), 0) << "off stays silent";
    EXPECT_TRUE(MusicNode::Instance()->Source().isPlaying());
    EXPECT_FLOAT_EQ(MusicNode::Instance()->Source().volume(), 0.5f);
    bus.TriggerEvent<SoundChangeSignal, bool>(true);
    EXPECT_FLOAT_EQ(ambient->Source().volume(), 0.3f) << "0.5 x 0.6 x the coefficient 1";
}

// The effects slider reaches what plays: a running loop and a one-shot take the new volume times their own
// at once (0 silences them), and a fading voice keeps its share of the fade.
TEST_F(ControllerTest, AVolumeChangeReachesTheVoicesThatPlay) {
    Start();
    sound->PlayLoopSound("13_drill", 60, 0.8f, 1);
    sound->PlaySound("5_sell", 0.5f, 1);
    ASSERT_NE(Node("13_drill"), nullptr);
    ASSERT_NE(Node("5_sell"), nullptr);
    EXPECT_FLOAT_EQ(Node("13_drill")->Source().volume(), 0.8f);
    struct Case {
        float volume;
        float loop, shot;
    };
    // Zero comes first on purpose: the voices can return to 0.4 and 0.25 only if each keeps its
    // own volume (0.8 and 0.5) apart from the master, since nothing can be scaled back up from 0.
    for (const Case c : {Case{0, 0, 0}, Case{0.5f, 0.4f, 0.25f}, Case{1, 0.8f, 0.5f}}) {
        bus.TriggerEvent<SoundVolumeChange, float>(c.volume);
        EXPECT_FLOAT_EQ(Node("13_drill")->Source().volume(), c.loop) << c.volume;
        EXPECT_FLOAT_EQ(Node("5_sell")->Source().volume(), c.shot) << c.volume;
    }
    sound->Stop("13_drill", 0.1f);
    app.Frames(1);
    // Taken at the full master volume, so half the master must give exactly half of it with no
    // frame in between.
    const float fading = Node("13_drill")->Source().volume();
    EXPECT_LT(fading, 0.8f);
    bus.TriggerEvent<SoundVolumeChange, float>(0.5f);
    EXPECT_FLOAT_EQ(Node("13_drill")->Source().volume(), fading * 0.5f) << "the fade goes on from half";
    bus.TriggerEvent<SoundVolumeChange, float>(0);
    // The fade is judged by frames, so the silenced voice goes on the next one and not inside the
    // signal.
    app.Frames(1);
    EXPECT_EQ(Node("13_drill"), nullptr) << "a silenced fade ends";
}

TEST_F(ControllerTest, MusicSwitchAndVolumeSetThePlaylistGain) {
    Start();
    MusicNode* music = MusicNode::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->Source().volume(), 0.5f);
    bus.TriggerEvent<MusicChangeSignal, bool>(false);
    EXPECT_FLOAT_EQ(music->Source().volume(), 0);
    EXPECT_FALSE(data.m_EnableMusic);
    bus.TriggerEvent<MusicVolumeChange, float>(0.6f);
    // The new volume is saved while the music is off but must not switch it back on.
    EXPECT_FLOAT_EQ(music->Source().volume(), 0);
    EXPECT_FLOAT_EQ(data.m_PreferredMusicVolume, 0.6f);
    bus.TriggerEvent<MusicChangeSignal, bool>(true);
    // 0.5 x 0.6, using the volume chosen while the music was off.
    EXPECT_FLOAT_EQ(music->Source().volume(), 0.3f);
    // A volume that is not finite is refused before it reaches the saved settings, where it would
    // survive the session.
    bus.TriggerEvent<MusicVolumeChange, float>(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(data.m_PreferredMusicVolume, 0.6f);
    EXPECT_TRUE(app.log().Contains("SoundController >>> music volume refused", Engine::LogType::Error));
}

TEST_F(ControllerTest, ThePlaylistStartsOnceAtStartUpAndAdvancesByClipLength) {
    Start();
    // A second Init() must not start the playlist again; m0 is expected once.
    sound->Init();
    EXPECT_EQ(Plays("Test/"), (std::vector<std::string>{"Test/m0"}));
    // The three clip lengths add up to 1.75 s, and 0.1 s more is enough for the list to wrap round
    // to m0.
    app.Seconds(0.5 + 1.0 + 0.25 + 0.1);
    EXPECT_EQ(Plays("Test/"), (std::vector<std::string>{"Test/m0", "Test/m1", "Test/m2", "Test/m0"}));
    EXPECT_TRUE(MusicNode::Instance()->gameObject().activeInHierarchy());
}

TEST_F(ControllerTest, TheAmbientChannelIsSilentUntilTheFirstDepthAndKeepsItsClipForTheSameId) {
    Start();
    VerticalSoundNode* ambient = VerticalSoundNode::Instance();
    app.Frames(3);
    EXPECT_FALSE(ambient->Source().isPlaying());
    sound->SetVerticalSoundSmooth(0.5f, 1);
    EXPECT_EQ(ambient->CurrentClip()->name(), "Test/cave");
    // 0.5 x the depth coefficient 0.5; the getter below answers the coefficient without the base.
    EXPECT_FLOAT_EQ(ambient->Source().volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound->GetVerticalSoundVolume(), 0.5f);
    app.Frames(6);
    // The same id with a new coefficient changes the volume of the running clip, so the sound does
    // not jump back to its start as the depth changes.
    sound->SetVerticalSoundSmooth(1, 1);
    EXPECT_FLOAT_EQ(ambient->Source().volume(), 0.5f);
    EXPECT_EQ(Plays("Test/cave").size(), 1u) << "the same id is not restarted";
    bus.TriggerEvent<SoundVolumeChange, float>(0.6f);
    EXPECT_FLOAT_EQ(ambient->Source().volume(), 0.3f) << "the new volume without the coefficient";
    // The one signal updates both the effects volume and the ambient volume in the saved data.
    EXPECT_FLOAT_EQ(data.m_PreferredSoundVolume, 0.6f);
    EXPECT_FLOAT_EQ(data.m_PreferredSoundVerticalVolume, 0.6f);
}

TEST_F(ControllerTest, AWallClockJumpBackDoesNotKeepANameTaken) {
    Start();
    const Engine::DateTime noon(2026, 10, 25, 3, 0, 0, 0, Engine::DateTimeKind::Local);
    Engine::WallClock::Set(noon);
    sound->PlaySound("5_sell", 1, 1);
    // Measured by the wall clock, the voice would now be minus one hour old, and its name would
    // stay taken until the hour had passed again.
    Engine::WallClock::Set(noon.AddHours(-1)); // the autumn clock change
    app.Seconds(0.8);
    sound->PlaySound("5_sell", 1, 1);
    // The clock is set through static calls, so it has to be given back or later tests would run
    // on the fixed time.
    Engine::WallClock::UseSystem();
    EXPECT_EQ(Count("Sounds/5_sell"), 2u);
}

TEST_F(ControllerTest, AMissingClipIsLoggedAndTakesNoVoice) {
    Start();
    sound->PlaySound("no_such_sound", 1, 1);
    EXPECT_TRUE(app.log().Contains("SoundController >>> can't find sound = no_such_sound", Engine::LogType::Error));
    EXPECT_TRUE(sound->PlayingSounds().empty());
    // The clip is looked up before a voice is taken, so a wrong name does not even make the pool
    // grow.
    EXPECT_EQ(sound->Pool()->TotalCount(), 0);
}

TEST_F(ControllerTest, TheServiceSurvivesSceneLoadsAndLetsGoOfEverythingWhenDestroyed) {
    Start();
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    // The same pointer is used after the scene load, which also shows that the voice itself was
    // kept and not rebuilt.
    SoundNode* node = Node("13_drill");
    app.LoadScene("Next", R"({"objects":[]})");
    app.Frames(2);
    ASSERT_EQ(SoundController::Registered(), sound);
    EXPECT_TRUE(node->Source().isPlaying());
    EXPECT_NE(MusicNode::Instance(), nullptr);
    // After this line sound points to a destroyed object and may only be looked for, not used.
    Engine::DestroyImmediate(&sound->gameObject());
    EXPECT_EQ(SoundController::Registered(), nullptr);
    // A listener left on the bus would be called for an object that no longer exists.
    EXPECT_EQ(bus.ListenerCount<SoundChangeSignal>(), 0u);
    EXPECT_EQ(bus.ListenerCount<MusicVolumeChange>(), 0u);
}

TEST_F(ControllerTest, AClickSoundPlaysTapAndAnOpenedWindowRaisesItsSignal) {
    Start();
    int opened = 0;
    // The address of opened only serves to identify the subscriber; the counting is done by the
    // lambda.
    const TemplateEvents::Listener me(&opened);
    bus.Subscribe<OnOpenWindow>(me, [&] { ++opened; });
    app.LoadScene("Ui", R"({"objects":[
      {"name":"Button","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Button"},
                                     {"type":"Common.Sound.ButtonClickSound"}]},
      {"name":"Window","active":false,"components":[{"type":"Common.Sound.OpenWindowTrigger"}]}]})");
    app.Frames(1);
    app.Find("Button")->GetComponent<Engine::UI::Button>()->Press();
    EXPECT_EQ(Count("Sounds/tap"), 1u);
    // The window is inactive when loaded, so only the two activations count and hiding it in
    // between raises nothing.
    Engine::Object* window = app.Find("Window");
    window->SetActive(true);
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(opened, 2);
}

// An on-screen button that acts on press, as the HUD's do.
class PressButton final : public Engine::Component, public Engine::UI::IPointerDownHandler {
public:
    void OnPointerDown(Engine::UI::PointerEventData&) override { ++presses; }
    int presses = 0;
};

TEST_F(ControllerTest, BesideAButtonThatActsOnPressTheClickSoundPlaysOnEveryPress) {
    Start();
    app.LoadScene("Ui", R"({"objects":[{"name":"Hud"},{"name":"Label"}]})");
    Engine::Object* hud = app.Find("Hud");
    // PressButton is not an Engine::UI::Button. It only handles the press, and that has to be
    // enough for the click sound beside it.
    auto* button = hud->AddComponent<PressButton>();
    hud->AddComponent<ButtonClickSound>();
    // Nothing there takes a press: the sound says so once and stays silent.
    app.Find("Label")->AddComponent<ButtonClickSound>();
    app.Frames(1);
    EXPECT_TRUE(app.log().Contains("ButtonClickSound >>> no button on Label", Engine::LogType::Error));
    EXPECT_FALSE(app.log().Contains("ButtonClickSound >>> no button on Hud", Engine::LogType::Error));
    // The presses are sent straight to the handlers on each object, with no pointer position or
    // hit test involved.
    Engine::UI::PointerEventData press;
    for (Engine::Object* target : {hud, hud, app.Find("Label")}) {
        Engine::UI::ExecuteEvents::Execute<Engine::UI::IPointerDownHandler>(
            target, press, &Engine::UI::IPointerDownHandler::OnPointerDown);
        // 40 frames are about 0.67 s, longer than the 0.5 s between eraser passes, so the name
        // "tap" is free again and the second press is heard as a play of its own.
        app.Frames(40);
    }
    EXPECT_EQ(button->presses, 2);
    EXPECT_EQ(Count("Sounds/tap"), 2u);
}

} // namespace
