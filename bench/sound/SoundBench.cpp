// Main-thread cost of the sound service in one frame at its fullest: 28 named voices (the 27 effects and
// "tap", every name playing, four of them fading out and started again), the music playlist and the
// ambient loop, on the null device. A frame of the same otherwise empty application is measured beside
// it; the difference is the sound load (the goal: at most 0.05 ms).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Common/Sound/SoundController.h"
#include "Core/Sound/SoundsDefinition.h"
#include "HeadlessApp.h"
#include "engine/audio/Audio.h"

namespace {

std::vector<std::string> Names() {
    std::vector<std::string> names(Core::Sound::SoundsDefinition::All.begin(),
                                   Core::Sound::SoundsDefinition::All.end());
    names.emplace_back("tap");
    return names;
}

void BM_FrameWithFullSound(benchmark::State& state) {
    Testing::HeadlessApp app;
    Engine::Audio::UseDevice(std::make_unique<Engine::NullAudioDevice>());
    app.LoadScene("Start", R"({"objects":[
      {"name":"SoundController","components":[{"type":"Common.Sound.SoundController","fields":{
         "m_MusicNodeTemplate":"SoundController/Music","m_VerticalSoundNodeTemplate":"SoundController/Ambient"}}],
       "children":[
         {"name":"Music","active":false,"components":[{"type":"Common.Sound.MusicNode","fields":{
            "clipPaths":["Sounds/music_1","Sounds/music_2"]}}]},
         {"name":"Ambient","active":false,"components":[{"type":"Common.Sound.VerticalSoundNode","fields":{
            "clipPaths":["Sounds/ambient_surface","Sounds/ambient_cave"]}}]}]}]})");
    auto* sound = app.Find("SoundController")->GetComponent<Common::Sound::SoundController>();
    sound->Preload();
    sound->Init();
    sound->SetVerticalSoundSmooth(0.7f, 1);
    const std::vector<std::string> names = Names();
    for (const std::string& name : names) {
        sound->PlayLoopSound(name, -1, 1, 1);
    }
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        if (frame % 11 == 0) { // a fade starts now and then, and a faded name is asked for again
            sound->Stop(names[size_t(frame / 11) % names.size()], 0.1f);
        }
        for (const std::string& name : names) {
            if (!sound->PlayingSounds().count(name)) {
                sound->PlayLoopSound(name, -1, 1, 1);
            }
        }
        app.Frames(1);
    }
    state.counters["voices"] = double(sound->PlayingSounds().size());
    Engine::Audio::UseDevice(nullptr);
}

void BM_FrameEmpty(benchmark::State& state) {
    Testing::HeadlessApp app;
    Engine::Audio::UseDevice(std::make_unique<Engine::NullAudioDevice>());
    app.LoadScene("Start", R"({"objects":[]})");
    const std::vector<std::string> names = Names();
    for (auto _ : state) {
        for (const std::string& name : names) {
            benchmark::DoNotOptimize(name.size());
        }
        app.Frames(1);
    }
    Engine::Audio::UseDevice(nullptr);
}

} // namespace

BENCHMARK(BM_FrameWithFullSound);
BENCHMARK(BM_FrameEmpty);
BENCHMARK_MAIN();
