#pragma once
// A sound service on the null device with its call log on (1/60 s a frame), with effect clips of exact
// lengths in the content overlay, a three-track playlist and two ambient loops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Common/EventManager/EventManager.h"
#include "Common/Sound/SoundController.h"
#include "HeadlessApp.h"
#include "engine/audio/Audio.h"

namespace SoundTesting {

// 8-bit mono WAV at 6000 Hz of the given length, a tone so a mix is not silent.
inline std::string Wav(double seconds) {
    const uint32_t n = uint32_t(std::lround(seconds * 6000));
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    std::string fmt = "fmt " + u32(16) + std::string("\x01\x00\x01\x00", 4) + u32(6000) + u32(6000) +
                      std::string("\x01\x00\x08\x00", 4);
    std::string data(n, char(128));
    for (uint32_t i = 0; i < n; ++i) {
        data[i] = char(128 + ((i / 6) % 2 ? 60 : -60));
    }
    std::string body = "WAVE" + fmt + "data" + u32(n) + data;
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() {
        auto device = std::make_unique<Engine::NullAudioDevice>();
        device->SetCallLog(true);
        Engine::Audio::UseDevice(std::move(device));
        bus.Init();
        app.AddContent("Resources/Sounds/5_sell.wav", Wav(0.3));
        app.AddContent("Resources/Sounds/13_drill.wav", Wav(0.2));
        app.AddContent("Resources/Sounds/tap.wav", Wav(0.1));
        app.AddContent("Resources/Test/m0.wav", Wav(0.5));
        app.AddContent("Resources/Test/m1.wav", Wav(1.0));
        app.AddContent("Resources/Test/m2.wav", Wav(0.25));
        app.AddContent("Resources/Test/surface.wav", Wav(0.4));
        app.AddContent("Resources/Test/cave.wav", Wav(0.4));
        app.Frames(1);
    }
    ~SoundFixture() override {
        Engine::Audio::UseDevice(nullptr);
    }
    // Builds the service in a scene with its two channel templates, and starts it as the start-up does.
    void Start(bool init = true) {
        app.LoadScene("Start", R"({"objects":[
          {"name":"SoundController","components":[{"type":"Common.Sound.SoundController","fields":{
             "m_MusicNodeTemplate":"SoundController/Music","m_VerticalSoundNodeTemplate":"SoundController/Ambient"}}],
           "children":[
             {"name":"Music","active":false,"components":[{"type":"Common.Sound.MusicNode","fields":{
                "clipPaths":["Test/m0","Test/m1","Test/m2"]}}]},
             {"name":"Ambient","active":false,"components":[{"type":"Common.Sound.VerticalSoundNode","fields":{
                "clipPaths":["Test/surface","Test/cave"]}}]}]}]})");
        sound = app.Find("SoundController")->GetComponent<Common::Sound::SoundController>();
        sound->m_EventManager = &bus;
        sound->m_SoundData = &data;
        sound->Preload();
        if (init) {
            sound->Init();
        }
    }
    // The clips voices started, in order ("Sounds/5_sell", "Test/m0", ...).
    std::vector<std::string> Plays(const std::string& prefix = "Sounds/") const {
        std::vector<std::string> out;
        for (const std::string& line : app.log().Lines()) {
            if (line.rfind("play " + prefix, 0) == 0) {
                out.push_back(line.substr(5, line.find(' ', 5) - 5));
            }
        }
        return out;
    }
    [[nodiscard]] size_t Count(const std::string& clip) const {
        size_t n = 0;
        for (const std::string& p : Plays()) {
            n += p == clip;
        }
        return n;
    }
    [[nodiscard]] Common::Sound::SoundNode* Node(const std::string& name) const {
        auto it = sound->PlayingSounds().find(name);
        return it == sound->PlayingSounds().end() ? nullptr : it->second.Node.Get();
    }

    // Declared before the app, so they outlive the service's teardown.
    Common::Sound::SoundData data;
    TemplateEvents::EventManager bus;
    Testing::HeadlessApp app;
    Common::Sound::SoundController* sound = nullptr;
};

} // namespace SoundTesting
