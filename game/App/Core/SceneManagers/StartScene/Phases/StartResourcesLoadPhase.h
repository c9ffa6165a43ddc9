#pragma once
// A phase of the scene's start-up machine; controllers name it in their Stage markers.

namespace Core::SceneManagers::StartScene::Phases {

struct StartResourcesLoadPhase {
    static constexpr const char* Name = "StartResourcesLoadPhase";
};

} // namespace Core::SceneManagers::StartScene::Phases
