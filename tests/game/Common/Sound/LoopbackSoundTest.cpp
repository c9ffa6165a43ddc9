// The sound service on OpenAL's loopback device, mixed into memory: a loop is heard at the preferred
// volume times its own and follows a change of the volume while it plays, a stopped one and a switched-off
// sound are silent.
#include <cmath>

#include "SoundFixture.h"
#include "Common/Sound/Signals/VolumeSignals.h"
#include "Core/Settings/Scripts/Signals/SettingsSignals.h"
#include "engine/audio/OpenAlDevice.h"

namespace {

constexpr int kRate = 22050;

class LoopbackSoundTest : public SoundTesting::SoundFixture {
protected:
    void SetUp() override {
        auto device = Engine::OpenAlDevice::OpenLoopback(kRate);
        if (!device) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
        al = device.get();
        Engine::Audio::UseDevice(std::move(device));
        data.m_EnableMusic = false; // the playlist stays at gain 0, so only the effects are heard
        Start();
    }
    double Rms(int frames = 2205) {
        std::vector<float> out(size_t(frames) * 2);
        al->Render(out.data(), frames);
        double sum = 0;
        for (float s : out) {
            sum += double(s) * s;
        }
        return std::sqrt(sum / double(out.size()));
    }
    // The level after the mix has settled.
    double Settled() {
        Rms(1024);
        return Rms();
    }
    Engine::OpenAlDevice* al = nullptr;
};

TEST_F(LoopbackSoundTest, ALoopIsHeardAtThePreferredVolumeTimesItsOwnAndAStoppedOneIsSilent) {
    EXPECT_EQ(Settled(), 0.0);
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    const double full = Settled();
    EXPECT_GT(full, 0.02);
    sound->Stop("13_drill", 0);
    EXPECT_EQ(Settled(), 0.0);
    data.m_PreferredSoundVolume = 0.5f;
    sound->PlayLoopSound("13_drill", 60, 0.8f, 1);
    EXPECT_NEAR(Settled() / full, 0.4, 0.03);
    bus.TriggerEvent<Core::Settings::Scripts::Signals::SoundChangeSignal, bool>(false);
    EXPECT_EQ(Settled(), 0.0) << "switching sound off stops the loop";
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    EXPECT_EQ(Settled(), 0.0);
}

// The effects slider reaches a loop that is already playing: at 0 % it is silent at once, at 50 % it plays
// at half its level, without waiting for the loop to end.
TEST_F(LoopbackSoundTest, AVolumeChangeIsHeardOnALoopThatIsPlaying) {
    sound->PlayLoopSound("13_drill", 60, 1, 1);
    const double full = Settled();
    ASSERT_GT(full, 0.02);
    bus.TriggerEvent<Common::Sound::SoundVolumeChange, float>(0);
    EXPECT_EQ(Settled(), 0.0) << "0 % silences the running loop";
    bus.TriggerEvent<Common::Sound::SoundVolumeChange, float>(0.5f);
    EXPECT_NEAR(Settled() / full, 0.5, 0.03);
}

} // namespace
