#pragma once
// The loading-bar values used across a scene start.

namespace Core::Scene {

struct ScreenLoadingStep {
    static constexpr float Step00 = 0.0f;
    static constexpr float Step05 = 0.5f;
    static constexpr float Step08 = 0.8f;
};

} // namespace Core::Scene
