// Sources on the null device inside the headless frame (1/60 s a frame): play positions move on by
// frames, pause holds them, resume goes on from there, one-shots end at their clip's end and loops wrap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "HeadlessApp.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace {

using namespace Engine;

// Expected play positions are written as a frame count times this, so 15 frames stand for 0.25 s.
constexpr double kFrame = 1.0 / 60.0;

// A silent clip of exactly `seconds` (at 6000 Hz, so 1/60 s is a whole 100 frames).
std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds) {
    PcmSound pcm;
    pcm.channels = 1;
    pcm.sampleRate = 6000;
    // Rounded rather than truncated, so that a product landing just under a whole number does not
    // lose a sample; 0.5 s gives 3000 samples.
    pcm.samples.assign(size_t(std::lround(seconds * 6000)), 0);
    return AudioClip::FromPcm(name, std::move(pcm));
}

// Each test starts with a fresh null device in use and a stopped source holding a clip of 0.5 s,
// which is 30 frames. Audio owns the device, so `null` may be used only while that device stays in
// place: the tests that shut it down or swap it go through Audio::Device() afterwards.
class SourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<NullAudioDevice>();
        // Taken before the move, which leaves `device` empty.
        null = device.get();
        Audio::UseDevice(std::move(device));
        // Spending that frame here lets the tests count N frames as N/60 s. The fallback test does
        // not do so and needs 31 frames to reach 0.5 s.
        app.Frames(1); // the first frame takes no time
        source = Object::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(Clip("Sounds/half", 0.5));
    }

    Testing::HeadlessApp app;
    NullAudioDevice* null = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SourceTest, TheHeadlessRunGetsTheNullDeviceWithoutALine) {
    // Drops the fixture's device, so the Device() call below has to come up with one by itself. In
    // a headless run that is the null device by choice, not as a fallback, hence no warning in the
    // log.
    Audio::Shutdown();
    EXPECT_STREQ(Audio::Device().name(), "null");
    EXPECT_FALSE(app.log().Contains("no sound device"));
}

TEST_F(SourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    source->Play();
    app.Frames(15);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 15 * kFrame, 1e-4);
    source->Pause();
    // As many frames as the whole clip lasts: a position that kept running during the pause would
    // have reached the end.
    app.Frames(30);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 15 * kFrame, 1e-4);
    source->UnPause();
    app.Frames(6);
    EXPECT_TRUE(source->isPlaying());
    // 15 frames before the pause and 6 after it make 0.35 s; the 30 paused frames count for
    // nothing.
    EXPECT_NEAR(source->time(), 21 * kFrame, 1e-4);
    // Play restarts from the beginning.
    source->Play();
    app.Frames(3);
    EXPECT_NEAR(source->time(), 3 * kFrame, 1e-4);
}

// The end is pinned to the frame: after 29 frames (0.483 s) the source still plays, and the 30th
// stops it and rewinds it to 0 without a call to Stop.
TEST_F(SourceTest, AOneShotEndsAtItsClipsEndAndALoopWraps) {
    source->Play();
    app.Frames(29);
    EXPECT_TRUE(source->isPlaying());
    app.Frames(1); // 30 frames = 0.5 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);

    source->SetLoop(true);
    source->Play();
    app.Frames(40);
    EXPECT_TRUE(source->isPlaying());
    // 40 frames less one full pass of 30 leave 10, about 0.167 s into the second pass.
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-4);
}

TEST_F(SourceTest, StopRewindsAndAStoppedSourceCannotBeUnPaused) {
    source->Play();
    app.Frames(10);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    // UnPause resumes a paused source only. After Stop there is no held position to go on from, so
    // it must not act as a Play.
    source->UnPause();
    app.Frames(5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(SourceTest, PitchScalesHowFastTheClipPlays) {
    source->SetPitch(2);
    source->Play();
    app.Frames(10);
    // 10 frames at pitch 2 cover 20 frames of clip, so time() is a position in the clip and not
    // the time spent playing.
    EXPECT_NEAR(source->time(), 20 * kFrame, 1e-4);
    app.Frames(5); // 30 frames of clip: the end
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SourceTest, VolumeAndPitchAreReadBackClampedAndNonNumbersAreRefused) {
    struct Case {
        float set;
        float volume;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case& c : std::vector<Case>{{0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {1e30f, 1.0f}, {nan, 1.0f}}) {
        // Gives the refused NaN a known value to leave in place, which is why its row expects 1.
        source->SetVolume(1);
        source->SetVolume(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.volume) << c.set;
        source->Play();
        // The first voice of a new device has 1 in both the upper and the lower 16 bits of its id,
        // 65537 in all. The same id answers after every Play in this loop, so replaying a source
        // keeps its voice.
        EXPECT_FLOAT_EQ(null->Gain(VoiceId(1 << 16 | 1)), c.volume) << "the voice carries it: " << c.set;
    }
    EXPECT_TRUE(app.log().Contains("audio: volume is not a number, ignored"));
    // Pitch is not pulled to the nearest limit as volume is: 4 reads back as 1, while the pitch
    // test above gets 2 accepted.
    for (float bad : {0.0f, -1.0f, 4.0f, nan, std::numeric_limits<float>::infinity()}) {
        source->SetPitch(bad);
        EXPECT_FLOAT_EQ(source->pitch(), 1.0f) << bad;
    }
}

TEST_F(SourceTest, TheCallLogWritesOneLinePerCall) {
    null->SetCallLog(true);
    source->SetVolume(0.5f);
    source->SetLoop(true);
    source->Play();
    source->Pause();
    source->UnPause();
    source->Stop();
    null->SetCallLog(false);
    // Made with the log switched off, so it must add no second play line to the count below.
    source->Play();
    const std::vector<std::string> expected = {"play Sounds/half gain=0.5 pitch=1 loop=1", "pause Sounds/half",
                                               "resume Sounds/half", "stop Sounds/half"};
    long at = 0;
    for (const std::string& line : expected) {
        // Each search starts at the previous hit, so the lines must also come in this order. The
        // volume and loop set before Play appear as gain and loop in the play line.
        at = app.log().Find(line, size_t(at));
        EXPECT_GE(at, 0) << line;
    }
    EXPECT_EQ(app.log().Count("play Sounds/half"), 1u);
}

TEST_F(SourceTest, AVoiceIsMadeAgainOnANewDeviceAndTheListenerVolumeCarriesOver) {
    AudioListener::SetVolume(0.3f);
    source->SetVolume(0.6f);
    // Replaces the fixture's device, and the source's voice with it: the source reads as stopped
    // until the next Play makes a voice on the new device.
    Audio::UseDevice(std::make_unique<NullAudioDevice>());
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    app.Frames(6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 6 * kFrame, 1e-4);
    EXPECT_FLOAT_EQ(Audio::Device().ListenerGain(), 0.3f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.3f);
    EXPECT_EQ(Audio::Device().VoiceCount(), 1u);
    // The listener volume is static and outlives devices, so it is put back to keep 0.3 from
    // reaching a later test.
    AudioListener::SetVolume(1);
}

TEST_F(SourceTest, DestroyedSourcesFreeTheirVoicesAndStaleIdsReachNoOtherVoice) {
    source->Play();
    const VoiceId stale = VoiceId(1 << 16 | 1);
    EXPECT_TRUE(null->IsPlaying(stale));
    // Frees the voice at once, without waiting for a frame. `source` goes with its object and must
    // not be used below.
    DestroyImmediate(&source->gameObject());
    EXPECT_EQ(null->VoiceCount(), 0u);
    auto* other = Object::Create("Other")->AddComponent<AudioSource>();
    other->SetClip(Clip("Sounds/other", 1));
    other->Play();
    EXPECT_TRUE(other->isPlaying());
    // Stopping by this id must do nothing. If the device looked at the slot alone, it would
    // silence `other`.
    null->Stop(stale); // the old id names a freed slot that now has a new generation
    EXPECT_TRUE(other->isPlaying());
}

TEST_F(SourceTest, ASourceWithoutAClipPlaysNothing) {
    auto* empty = Object::Create("Empty")->AddComponent<AudioSource>();
    // A clip that can't be found leaves a line in the log, and Play on the source then does
    // nothing.
    empty->SetClip("Sounds/not_there");
    empty->Play();
    app.Frames(2);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(app.log().Contains("audio clip 'Sounds/not_there' not found"));
}

} // namespace

namespace {

// Values read from a scene are held to the same limits as the setters: volume 7 becomes 1, and
// pitch -1 becomes 1 with a line in the log. Nothing here calls Play, so a playing source shows
// that m_PlayOnAwake took effect.
TEST_F(SourceTest, AScenesSourceLoadsItsClipAndPlaysOnAwakeWithItsValuesClamped) {
    app.LoadScene("Room", R"({"objects":[{"name":"Radio","components":[{"type":"Engine.AudioSource",
        "fields":{"m_Clip":"Sounds/5_sell","m_Volume":7,"m_Pitch":-1,"m_Loop":true,"m_PlayOnAwake":true}}]},
        {"name":"Ear","components":[{"type":"Engine.AudioListener"}]}]})");
    Object* radio = app.Find("Radio");
    ASSERT_NE(radio, nullptr);
    auto* s = radio->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->clip());
    EXPECT_EQ(s->clip()->name(), "Sounds/5_sell");
    EXPECT_FLOAT_EQ(s->volume(), 1.0f);
    EXPECT_FLOAT_EQ(s->pitch(), 1.0f);
    EXPECT_TRUE(app.log().Contains("audio: pitch -1"));
    EXPECT_TRUE(s->isPlaying());
    // 60 frames are 1 s, enough for two full passes of the clip and part of a third.
    app.Frames(60); // longer than the 0.4 s clip: it loops
    EXPECT_TRUE(s->isPlaying());
    radio->SetActive(false); // a disabled source falls silent
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
