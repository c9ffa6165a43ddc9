// What OpenAL really mixes, rendered into memory through its loopback device: a played clip is heard
// at its gain, a stopped or paused one and a muted listener are silent, streamed music keeps going
// past its first buffers.
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessApp.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Object.h"

namespace {

using namespace Engine;

constexpr int kRate = 22050;

std::shared_ptr<const AudioClip> Tone(double seconds, double amplitude = 0.5) {
    PcmSound pcm;
    pcm.channels = 1;
    pcm.sampleRate = kRate;
    for (int i = 0; i < int(seconds * kRate); ++i) {
        pcm.samples.push_back(int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 441.0 * i / kRate))));
    }
    return AudioClip::FromPcm("Sounds/tone", std::move(pcm));
}

class LoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = OpenAlDevice::OpenLoopback(kRate);
        if (!device) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
        al = device.get();
        Audio::UseDevice(std::move(device));
        source = Object::Create("Speaker")->AddComponent<AudioSource>();
    }
    // The root mean square of the next `frames` frames of both channels (float output: no dither).
    double Rms(int frames = 2205) {
        std::vector<float> out(size_t(frames) * 2);
        al->Render(out.data(), frames);
        double sum = 0;
        for (float s : out) {
            sum += double(s) * s;
        }
        return std::sqrt(sum / double(out.size()));
    }

    Testing::HeadlessApp app;
    OpenAlDevice* al = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(LoopbackTest, APlayedClipIsHeardAtItsGainAndAStoppedOneIsSilent) {
    source->SetClip(Tone(2));
    source->SetLoop(true);
    EXPECT_EQ(Rms(), 0.0) << "nothing plays yet";
    source->Play();
    Rms(1024); // past the start of the mix
    const double full = Rms();
    EXPECT_GT(full, 0.05);
    source->SetVolume(0.5f);
    Rms(1024);
    EXPECT_NEAR(Rms() / full, 0.5, 0.03);
    source->SetVolume(0.25f);
    Rms(1024);
    EXPECT_NEAR(Rms() / full, 0.25, 0.02);
    source->Stop();
    Rms(1024);
    EXPECT_EQ(Rms(), 0.0);
}

TEST_F(LoopbackTest, PauseSilencesAndUnPauseIsHeardAgainAsTheListenerVolumeScalesAll) {
    source->SetClip(Tone(2));
    source->Play();
    Rms(1024);
    const double full = Rms();
    ASSERT_GT(full, 0.05);
    source->Pause();
    Rms(1024);
    EXPECT_EQ(Rms(), 0.0);
    source->UnPause();
    Rms(1024);
    EXPECT_NEAR(Rms() / full, 1.0, 0.03);
    AudioListener::SetVolume(0.5f);
    Rms(1024);
    EXPECT_NEAR(Rms() / full, 0.5, 0.03);
    AudioListener::SetVolume(0);
    Rms(1024);
    EXPECT_EQ(Rms(), 0.0);
    AudioListener::SetVolume(1);
}

TEST_F(LoopbackTest, AOneShotFallsSilentAtItsEndAndTheFrameSeesItStopped) {
    source->SetClip(Tone(0.05));
    source->Play();
    EXPECT_GT(Rms(512), 0.05);
    Rms(1024); // the clip's last 590 frames and the first after its end
    EXPECT_EQ(Rms(), 0.0) << "past the clip's end";
    app.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(LoopbackTest, StreamedMusicIsRefilledFrameByFrameAndLoopsWhenAsked) {
    auto music = AudioClip::Load("Sounds/ambient_surface");
    ASSERT_TRUE(music);
    ASSERT_TRUE(music->streamed());
    source->SetClip(music);
    source->SetLoop(true);
    source->Play();
    // Well past the queue's first buffers, and past the clip's end: each frame refills the queue.
    const int perFrame = kRate / 60;
    const int frames = int((music->length() + 1.0) * 60);
    double quietest = 1;
    for (int f = 0; f < frames; ++f) {
        quietest = std::min(quietest, Rms(perFrame));
        app.Frames(1);
    }
    EXPECT_GT(quietest, 0.0005) << "the stream never ran dry";
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->time(), 0.0f);
    EXPECT_LT(source->time(), music->length());
}

} // namespace
