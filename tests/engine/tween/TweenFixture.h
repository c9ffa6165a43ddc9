#pragma once
// Every test starts and ends with an empty tween pool and default settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tweens.h"

namespace TweenTest {

class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::Tweens::Clear(); }
    void TearDown() override { Engine::Tweens::Clear(); }

    // Runs `frames` tween updates of `dt` seconds of game and real time.
    static void Step(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) {
            Engine::Tweens::Update(dt, dt);
        }
    }
};

// Records callback names in the order they fire.
struct Recorder {
    std::vector<std::string> events;
    Engine::TweenCallback Note(std::string name) {
        return [this, name = std::move(name)] { events.push_back(name); };
    }
    [[nodiscard]] long Count(const std::string& name) const {
        long n = 0;
        for (const auto& e : events) {
            n += e == name ? 1 : 0;
        }
        return n;
    }
};

// A float property with a counted getter.
struct Prop {
    float value = 0;
    int reads = 0;
    int writes = 0;
    Engine::Tween To(float end, float duration) {
        return Engine::Tweens::To(
            [this] {
                ++reads;
                return value;
            },
            [this](float v) {
                ++writes;
                value = v;
            },
            end, duration);
    }
};

} // namespace TweenTest
