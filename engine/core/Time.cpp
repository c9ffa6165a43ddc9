/*
 * Answers time queries from one static state that Application, as a friend, can write directly.
 * Inside a fixed step, deltaTime and time switch to the fixed values, so the same game code works
 * in both kinds of update.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace Engine {

Time::State Time::s_State;

// The steady clock never runs backwards, so differences between two readings can't be negative.
double SystemClock::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

float Time::deltaTime() { return s_State.inFixedStep ? s_State.fixedDeltaTime : s_State.deltaTime; }
float Time::unscaledDeltaTime() { return s_State.unscaledDeltaTime; }
float Time::time() { return static_cast<float>(s_State.inFixedStep ? s_State.fixedTime : s_State.time); }
double Time::timeAsDouble() { return s_State.time; }
float Time::unscaledTime() { return static_cast<float>(s_State.unscaledTime); }
double Time::unscaledTimeAsDouble() { return s_State.unscaledTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(s_State.realNow - s_State.realStart); }
double Time::realtimeSinceStartupAsDouble() { return s_State.realNow - s_State.realStart; }
float Time::fixedDeltaTime() { return s_State.fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(s_State.fixedTime); }
// Real seconds covered by one fixed step: 0.02 at time scale 0.5 gives 0.04. A scale of 0 would
// divide by zero, so the plain step is returned.
float Time::fixedUnscaledDeltaTime() {
    return s_State.timeScale > 0 ? s_State.fixedDeltaTime / s_State.timeScale : s_State.fixedDeltaTime;
}
// Hides the -1 that stands before the first frame.
int64_t Time::frameCount() { return s_State.frameCount < 0 ? 0 : s_State.frameCount; }
float Time::timeScale() { return s_State.timeScale; }
void Time::SetTimeScale(float scale) { s_State.timeScale = scale < 0 ? 0 : scale; }
void Time::SetFixedDeltaTime(float dt) {
    if (dt > 0) {
        s_State.fixedDeltaTime = dt;
    }
}
float Time::maximumDeltaTime() { return s_State.maximumDeltaTime; }
bool Time::inFixedTimeStep() { return s_State.inFixedStep; }

} // namespace Engine
