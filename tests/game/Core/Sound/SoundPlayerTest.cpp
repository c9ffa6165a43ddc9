// The game's sounds: every signal of the table plays its effect at its volume through the sound service
// (the null device's call log), the purchase sounds by key, and the lava and drill loops.
#include <functional>
#include <map>

#include "../../Common/Sound/SoundFixture.h"
#include "Common/Sound/ButtonClickSound.h"
#include "Core/Health/Signals/HealthSignals.h"
#include "Core/Barrier/Signals/LavaSignals.h"
#include "Core/Flashlight/FlashlightController.h"
#include "Core/GameNotification/External/GameNotificationController.h"
#include "Core/Items/Signals/ItemSignals.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Health/Data/Events/BuyInteractiveObject.h"
#include "Core/PlayerControls/Signals/AimSignals.h"
#include "Core/Treasure/Signals/TreasureSignals.h"
#include "Core/Sound/SoundPlayerController.h"
#include "LunvarMobile/Scripts/Signals/PlayerSignals.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace {

using namespace Core::Sound;
namespace Player = Lunvar_Mobile::Scripts::Signals;
using Core::Health::Data::Events::OnBuyComplete;

// The controller under test comes from a real scene, but its event bus and sound service are
// assigned by hand before Init, because the scene JSON names only the component type. The tests
// then raise signals on the bus and read back what the null device logged.
class SoundPlayerTest : public SoundTesting::SoundFixture {
protected:
    SoundPlayerTest() {
        Start();
        app.LoadScene("Core", R"({"objects":[{"name":"Sounds","components":[
            {"type":"Core.Sound.SoundPlayerController"}]}]})");
        player = app.Find("Sounds")->GetComponent<SoundPlayerController>();
        player->m_EventManager = &bus;
        player->m_SoundController = Engine::Ref<Common::Sound::SoundController>(sound);
        player->Init();
        player->Init(); // once only
        // PlayLines and Plays look at the log as a whole, so whatever loading and Init wrote must
        // be gone before a test counts plays.
        app.log().Clear();
    }
    // "play Sounds/<name> gain=<g> pitch=1 loop=<0|1>" lines, as {name, line}.
    std::vector<std::string> PlayLines() const {
        std::vector<std::string> out;
        for (const std::string& line : app.log().Lines()) {
            // With a start position of 0, rfind can match only at the beginning of the line, so
            // this is a prefix test that never searches the rest of the text.
            if (line.rfind("play Sounds/", 0) == 0) {
                out.push_back(line);
            }
        }
        return out;
    }
    // The scene object owns the component, so this pointer dangles once a test destroys that
    // object.
    SoundPlayerController* player = nullptr;
};

// Rows are compared by index, so moving a row in the table fails here even if its contents are
// unchanged.
TEST(SoundsDefinitionTest, TheTableHoldsEverySignalInOrderWithItsSoundAndVolume) {
    struct Row {
        const char* signal;
        const char* sound;
        float volume;
    };
    const std::vector<Row> expected = {
        {"OnTakeTreasure", "3_take_stone", 1},   {"OnTakeOre", "3_take_stone", 1},
        {"OnSellOres", "5_sell", 1},             {"OnCollectTreasure", "5_sell", 1},
        {"OnBuyComplete", "6_buy", 1},           {"OnBombDamage", "4_dynamite_boom", 1},
        {"OnDigHitBarrier", "2_rock", 1},        {"OnDig", "1_digging", 0.7f},
        {"OnUseJetpack", "7_jetpack", 0.15f},    {"OnFootStepped", "8_walking", 0.6f},
        {"OnDigBigTreasure", "9_bigTreasure", 1}, {"OnLavaEnter", "10_lava", 1},
        {"OnLavaExit", "10_lava", 1},            {"OnNotification", "11_notification", 1},
        {"OnNotificationCritical", "12_notification_critical", 1}, {"OnOreDestroy", "15_ore_destroyed", 1},
        {"OnDamage", "14_damage", 1},            {"OnFlashlightToggle", "16_flashlight_on", 1},
        {"OnMetalDetectorOut", "18_metal_detector_out", 1}, {"OnMetalDetectorAway", "19_metal_detector_away", 1},
        {"OnMetalDetectorUp", "20_metal_detector_up", 1},   {"OnMetalDetectorDown", "21_metal_detector_down", 1},
        {"OnLanding", "22_landing", 0.7f},       {"OnOpenWindow", "23_open_window", 1},
        {"OnDynamiteFuse", "26_dynamite_fuse", 1}, {"OnDigDrill", "13_drill", 0.7f}};
    // A fatal check, because the loop below indexes kSignalSounds by the expected size and would
    // read past its end if the table were shorter.
    ASSERT_EQ(kSignalSounds.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kSignalSounds[i].signal, expected[i].signal) << i;
        // The sound is a C string, so EXPECT_STREQ compares the characters where EXPECT_EQ would
        // compare two addresses.
        EXPECT_STREQ(kSignalSounds[i].sound, expected[i].sound) << i;
        EXPECT_FLOAT_EQ(kSignalSounds[i].volume, expected[i].volume) << i;
    }
    // The toggle row carries two effects: a true payload plays 16_flashlight_on and a false one
    // plays this offSound.
    EXPECT_STREQ(FindSignalSound("OnFlashlightToggle")->offSound, "17_flashlight_off");
    // An unknown name gives null, so a caller may dereference the result only for names known to
    // be in the table.
    EXPECT_EQ(FindSignalSound("OnNothing"), nullptr);
}

TEST(SoundsDefinitionTest, EveryEffectNameHasAShippedClip) {
    Testing::HeadlessApp app;
    // Checking the signal table alone would miss 24_heal and 25_charge, which are chosen by the
    // purchase key and appear in no row.
    for (const char* name : SoundsDefinition::All) {
        EXPECT_NE(Engine::AudioClip::Load(std::string("Sounds/") + name), nullptr) << name;
    }
    EXPECT_NE(Engine::AudioClip::Load("Sounds/tap"), nullptr);
}

// Drives the test from the controller's own list of heard signals: each name is looked up in the
// table for the expected line and in the map below for the way to raise it.
TEST_F(SoundPlayerTest, EveryHeardSignalPlaysItsSoundAtItsVolume) {
    namespace Treasure = Core::Treasure::Signals;
    // The keys are views of string literals, which live for the whole program, so they cannot
    // dangle. OnLavaExit has no entry because stop rows are skipped in the loop. The purchase uses
    // the key "bomb" since "health" or "battery" would add a second play line and break the
    // one-line comparison.
    const std::map<std::string_view, std::function<void()>> raise = {
        {"OnBuyComplete", [&] { bus.TriggerEvent<OnBuyComplete, std::string>(std::string("bomb")); }},
        {"OnDigHitBarrier", [&] { bus.TriggerEvent<Player::OnDigHitBarrier>(); }},
        {"OnDig", [&] { bus.TriggerEvent<Player::OnDig>(); }},
        {"OnUseJetpack", [&] { bus.TriggerEvent<Player::OnUseJetpack>(); }},
        {"OnFootStepped", [&] { bus.TriggerEvent<Player::OnFootStepped>(); }},
        {"OnDigBigTreasure", [&] { bus.TriggerEvent<Trevik::Lunvar::OnDigBigTreasure>(); }},
        {"OnLavaEnter", [&] { bus.TriggerEvent<Core::Barrier::OnLavaEnter>(); }},
        {"OnFlashlightToggle", [&] { bus.TriggerEvent<Core::Flashlight::OnFlashlightToggle, bool>(true); }},
        {"OnLanding", [&] { bus.TriggerEvent<Trevik::Lunvar::OnLanding>(); }},
        {"OnOpenWindow", [&] { bus.TriggerEvent<Common::Sound::OnOpenWindow>(); }},
        {"OnDigDrill", [&] { bus.TriggerEvent<Player::OnDigDrill, bool>(true); }},
        {"OnTakeTreasure", [&] { bus.TriggerEvent<Treasure::OnTakeTreasure>(); }},
        {"OnCollectTreasure", [&] { bus.TriggerEvent<Treasure::OnCollectTreasure>(); }},
        {"OnMetalDetectorOut", [&] { bus.TriggerEvent<Treasure::OnMetalDetectorOut>(); }},
        {"OnMetalDetectorAway", [&] { bus.TriggerEvent<Treasure::OnMetalDetectorAway>(); }},
        {"OnMetalDetectorUp", [&] { bus.TriggerEvent<Treasure::OnMetalDetectorUp>(); }},
        {"OnMetalDetectorDown", [&] { bus.TriggerEvent<Treasure::OnMetalDetectorDown>(); }},
        {"OnTakeOre", [&] { bus.TriggerEvent<Core::Ore::Data::Events::OnTakeOre, int32_t>(3); }},
        {"OnSellOres", [&] { bus.TriggerEvent<Core::Ore::Data::Events::OnSellOres>(); }},
        {"OnOreDestroy", [&] { bus.TriggerEvent<Core::Ore::Data::Events::OnOreDestroy>(); }},
        {"OnDamage", [&] { bus.TriggerEvent<Core::Health::OnDamage>(); }},
        {"OnBombDamage", [&] { bus.TriggerEvent<Core::Items::OnBombDamage>(); }},
        {"OnDynamiteFuse", [&] { bus.TriggerEvent<Core::Items::OnDynamiteFuse>(); }},
        {"OnNotification", [&] { bus.TriggerEvent<Core::GameNotification::External::OnNotification>(); }},
        {"OnNotificationCritical",
         [&] { bus.TriggerEvent<Core::GameNotification::External::OnNotificationCritical>(); }},
    };
    data.m_PreferredSoundVolume = 0.5f; // the gain is the preferred volume times the row's
    for (std::string_view signal : player->HeardSignals()) {
        const SignalSound& row = *FindSignalSound(signal);
        if (row.action == SoundAction::LoopStop) {
            continue; // heard below, with its loop
        }
        auto it = raise.find(signal);
        // Fatal, because the iterator is called through a few lines down. A signal newly added to
        // the table and heard by the controller also needs an entry in the map above.
        ASSERT_NE(it, raise.end()) << signal;
        app.Seconds(2); // signals that share a sound: the earlier one has ended and been erased
        app.log().Clear();
        it->second();
        const bool loop = row.action == SoundAction::LoopStart || row.action == SoundAction::LoopToggle;
        char gain[32];
        // Formatted with %g, whose six significant digits hide the float rounding: for OnDig, 0.5
        // × 0.7f is slightly below 0.35 but prints as 0.35, and OnUseJetpack gives 0.075.
        std::snprintf(gain, sizeof gain, "%g", 0.5 * row.volume);
        const std::string line = std::string("play Sounds/") + row.sound + " gain=" + gain + " pitch=1 loop=" +
                                 (loop ? "1" : "0");
        // Comparing the complete list also catches an extra sound, not just a missing or wrong
        // one.
        EXPECT_EQ(PlayLines(), std::vector<std::string>{line}) << signal;
    }
    // OnLavaExit counts here although the loop above skipped it: 25 signals were raised and one
    // was passed over.
    EXPECT_EQ(player->HeardSignals().size(), 26u) << "every row of the table";
    size_t last = 0;
    for (std::string_view signal : player->HeardSignals()) {
        // FindSignalSound returns a pointer into the table, so subtracting the table's start gives
        // the row index. The indices must never decrease along the heard list.
        const size_t at = size_t(FindSignalSound(signal) - kSignalSounds.data());
        EXPECT_GE(at, last) << signal << " is heard in the table's order";
        last = at;
    }
}

// The key must match exactly: "health" adds the heal sound, while "Health" with a capital gets the
// buy sound alone.
TEST_F(SoundPlayerTest, APurchasePlaysTheBuySoundAndTheHealOrChargeByItsExactKey) {
    struct Case {
        const char* key;
        std::vector<std::string> sounds;
    };
    const std::vector<Case> cases = {{"health", {"Sounds/6_buy", "Sounds/24_heal"}},
                                     {"bomb", {"Sounds/6_buy"}},
                                     {"battery", {"Sounds/6_buy", "Sounds/25_charge"}},
                                     {"ads", {"Sounds/6_buy"}},
                                     {"Health", {"Sounds/6_buy"}},
                                     {"", {"Sounds/6_buy"}}};
    for (const Case& c : cases) {
        // A sound that is still playing is not started again, so without this gap 6_buy would be
        // missing from the next case.
        app.Seconds(3); // every earlier purchase sound has ended and been erased
        app.log().Clear();
        bus.TriggerEvent<OnBuyComplete, std::string>(std::string(c.key));
        // The order counts as well: the buy sound comes before the heal or charge.
        EXPECT_EQ(Plays(), c.sounds) << c.key;
    }
}

TEST_F(SoundPlayerTest, LavaLoopsFromEntryToExitForAtMostSixtySeconds) {
    bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
    // Fatal, since the next line dereferences the node that plays this sound.
    ASSERT_EQ(sound->PlayingSounds().count("10_lava"), 1u);
    EXPECT_TRUE(Node("10_lava")->Source().loop());
    bus.TriggerEvent<Core::Barrier::OnLavaExit>();
    EXPECT_EQ(sound->PlayingSounds().count("10_lava"), 0u);
    bus.TriggerEvent<Core::Barrier::OnLavaEnter>();
    EXPECT_EQ(Count("Sounds/10_lava"), 2u) << "re-entry starts it again";
    // The time runs from the second entry, not the first. At 59.9 s the loop must still be there,
    // and another 0.7 s makes 60.6 s, just beyond the 60.5 s allowed for the stop.
    app.Seconds(59.9);
    EXPECT_EQ(sound->PlayingSounds().count("10_lava"), 1u);
    app.Seconds(0.7);
    EXPECT_EQ(sound->PlayingSounds().count("10_lava"), 0u) << "silent after 60 to 60.5 s";
}

TEST_F(SoundPlayerTest, TheDrillLoopIsNotRestartedWhileItRunsAndStopsAtOnce) {
    bus.TriggerEvent<Player::OnDigDrill, bool>(true);
    app.Frames(10);
    bus.TriggerEvent<Player::OnDigDrill, bool>(true);
    // The second true signal arrived ten frames into the loop and must leave a single play in the
    // log.
    EXPECT_EQ(Count("Sounds/13_drill"), 1u);
    bus.TriggerEvent<Player::OnDigDrill, bool>(false);
    // No frame runs between the signal and this check, so the stop has to happen inside the
    // trigger itself.
    EXPECT_EQ(sound->PlayingSounds().count("13_drill"), 0u);
    bus.TriggerEvent<Core::Flashlight::OnFlashlightToggle, bool>(false);
    // Only the last play is compared because the drill's own play is still in the log.
    EXPECT_EQ(Plays().back(), "Sounds/17_flashlight_off");
}

TEST_F(SoundPlayerTest, StepsCloserThanTheirClipPlayOnceAndTheControllerLetsGoWhenDestroyed) {
    bus.TriggerEvent<Player::OnFootStepped>();
    app.Frames(3);
    bus.TriggerEvent<Player::OnFootStepped>();
    EXPECT_EQ(Count("Sounds/8_walking"), 1u);
    // Destruction takes effect within this call, so the listener counts can be checked without
    // running a frame. The player pointer must not be used from here on.
    Engine::DestroyImmediate(&player->gameObject());
    EXPECT_EQ(bus.ListenerCount<Player::OnDig>(), 0u);
    EXPECT_EQ(bus.ListenerCount<OnBuyComplete>(), 0u);
    // Raising a signal that nobody listens to must be harmless. The digging sound was not played
    // earlier in this test, so a count of zero proves that the destroyed controller stayed silent.
    bus.TriggerEvent<Player::OnDig>();
    EXPECT_EQ(Count("Sounds/1_digging"), 0u);
}

} // namespace
