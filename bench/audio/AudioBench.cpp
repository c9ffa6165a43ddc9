// Main-thread cost of the game's sound load in one frame: 28 effect voices (one per sound name, a few
// of them fading each frame), the streamed music and the streamed ambient loop, on the null device and
// on OpenAL (run it with ALSOFT_DRIVERS=null on a machine without sound). OpenAL mixes on its own
// thread; what is measured here is the frame's update, the parameter changes and the stream refills.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "HeadlessApp.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/OpenAlDevice.h"
#include "engine/core/Object.h"

namespace {

constexpr int kEffects = 28;

void Run(benchmark::State& state, std::unique_ptr<Engine::AudioDevice> device) {
    Testing::HeadlessApp app;
    if (!device) {
        state.SkipWithError("no device");
        return;
    }
    Engine::Audio::UseDevice(std::move(device));
    const char* effects[] = {"1_digging", "7_jetpack", "10_lava", "13_drill", "5_sell", "8_walking", "tap"};
    std::vector<Engine::AudioSource*> voices;
    for (int i = 0; i < kEffects; ++i) {
        auto* s = Engine::Object::Create("Voice")->AddComponent<Engine::AudioSource>();
        s->SetClip(std::string("Sounds/") + effects[i % 7]);
        s->SetLoop(true);
        s->Play();
        voices.push_back(s);
    }
    for (const char* stream : {"Sounds/music_1", "Sounds/ambient_cave"}) {
        auto* s = Engine::Object::Create("Stream")->AddComponent<Engine::AudioSource>();
        s->SetClip(std::string(stream));
        s->SetLoop(true);
        s->Play();
        voices.push_back(s);
    }
    Engine::AudioDevice& d = Engine::Audio::Device();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < 4; ++i) { // fades: a few voices change gain every frame
            auto* v = voices[size_t(frame + i) % voices.size()];
            v->SetVolume(v->volume() > 0.05f ? v->volume() * 0.9f : 1.0f);
        }
        benchmark::DoNotOptimize(voices[size_t(frame) % voices.size()]->isPlaying());
        d.Update(1.0 / 60.0);
    }
}

void BM_FrameNullDevice(benchmark::State& state) { Run(state, std::make_unique<Engine::NullAudioDevice>()); }
void BM_FrameOpenAl(benchmark::State& state) { Run(state, Engine::OpenAlDevice::OpenDefault()); }

// One stream refill: a buffer of `kStreamFrames` (2048) frames decoded from Ogg, which a stream needs
// about every 5.6 frames at 22 050 Hz and 60 fps.
void BM_StreamBlockDecode(benchmark::State& state) {
    Testing::HeadlessApp app;
    auto clip = Engine::AudioClip::Load("Sounds/music_1");
    auto decoder = clip->OpenStream();
    std::vector<int16_t> block(Engine::OpenAlDevice::kStreamFrames);
    for (auto _ : state) {
        if (decoder->Read(block.data(), Engine::OpenAlDevice::kStreamFrames) < Engine::OpenAlDevice::kStreamFrames) {
            decoder->Rewind();
        }
        benchmark::DoNotOptimize(block.data());
    }
}

} // namespace

BENCHMARK(BM_FrameNullDevice);
BENCHMARK(BM_FrameOpenAl)->UseRealTime();
BENCHMARK(BM_StreamBlockDecode);
BENCHMARK_MAIN();
