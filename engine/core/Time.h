#pragma once
// Frame time. Game time is scaled by timeScale; real time comes from the application's clock, which
// tests and the headless mode replace with a fixed-step clock.
#include <cstdint>

namespace Engine {

// The source of real time, in seconds since an arbitrary start.
class IClock {
public:
    virtual ~IClock() = default;
    virtual double Now() = 0;
};

// Steady system time.
class SystemClock final : public IClock {
public:
    double Now() override;
};

// Real time that only moves when told to; the application advances it by a fixed step per frame.
class ManualClock final : public IClock {
public:
    double Now() override { return m_Now; }
    void Advance(double seconds) { m_Now += seconds; }
    void Set(double now) { m_Now = now; }

private:
    double m_Now = 0;
};

class Time {
public:
    [[nodiscard]] static float deltaTime();
    [[nodiscard]] static float unscaledDeltaTime();
    [[nodiscard]] static float time();
    [[nodiscard]] static double timeAsDouble();
    [[nodiscard]] static float unscaledTime();
    [[nodiscard]] static double unscaledTimeAsDouble();
    [[nodiscard]] static float realtimeSinceStartup();
    [[nodiscard]] static double realtimeSinceStartupAsDouble();
    [[nodiscard]] static float fixedDeltaTime();
    [[nodiscard]] static float fixedTime();
    [[nodiscard]] static float fixedUnscaledDeltaTime();
    [[nodiscard]] static int64_t frameCount();
    // The number of the frame running now; -1 before the first frame.
    [[nodiscard]] static int64_t frameIndex() { return s_State.frameCount; }
    [[nodiscard]] static float timeScale();
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float dt);
    [[nodiscard]] static float maximumDeltaTime();
    [[nodiscard]] static bool inFixedTimeStep();

private:
    friend class Application;
    struct State {
        double realStart = 0;
        double realNow = 0;
        double time = 0;
        double unscaledTime = 0;
        double fixedTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        int64_t frameCount = -1;
        bool inFixedStep = false;
    };
    static State s_State;
};

} // namespace Engine
