#pragma once
// A phase of the scene's start-up machine; controllers name it in their Stage markers.

namespace Core::SceneManagers::StartScene::Phases {

struct StartTesselPhase {
    static constexpr const char* Name = "StartTesselPhase";
};

} // namespace Core::SceneManagers::StartScene::Phases
