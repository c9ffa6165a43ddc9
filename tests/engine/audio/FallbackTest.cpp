// A machine without a sound device (this program runs with an output driver that does not exist):
// the real device can't open, so sound falls back to the null device with one line and every source
// keeps its state.
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

namespace {

using namespace Engine;

TEST(AudioFallback, NoSoundDeviceMeansTheNullDeviceAndOneLine) {
    Testing::HeadlessApp app;
    Audio::UseDevice(Audio::OpenBest(true));
    EXPECT_STREQ(Audio::Device().name(), "null");
    EXPECT_EQ(app.log().Count("audio: no sound device, running silent"), 1u);

    PcmSound pcm;
    pcm.channels = 1;
    pcm.sampleRate = 6000;
    pcm.samples.assign(6000, 0);
    auto* source = Object::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromPcm("Sounds/second", std::move(pcm)));
    source->Play();
    app.Frames(31);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5, 1e-4);
    EXPECT_EQ(app.log().Count("no sound device"), 1u);
}

} // namespace
