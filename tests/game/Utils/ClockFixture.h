#pragma once
// A headless application with the wall clock set to 5.3.2024 14:07:09 (local time).
#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/core/DateTime.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

namespace Testing {

class ClockTest : public ::testing::Test {
protected:
    ClockTest() : m_Clock(Engine::DateTime(2024, 3, 5, 14, 7, 9, 0, Engine::DateTimeKind::Local)) {
        app.LoadScene("S", R"({"objects":[]})");
    }
    ~ClockTest() override { Engine::Tweens::Clear(); }

    // Moves the wall clock only; frames run separately.
    void Advance(double seconds) { Engine::WallClock::Advance(Engine::TimeSpan::FromSeconds(seconds)); }

    HeadlessApp app;

private:
    Engine::ScopedWallClock m_Clock;
};

} // namespace Testing
