#pragma once
// A phase of the scene's start-up machine; controllers name it in their Stage markers.

namespace Core::SceneManagers::CoreScene::Phases {

struct CoreSceneInitPhase {
    static constexpr const char* Name = "CoreSceneInitPhase";
};

} // namespace Core::SceneManagers::CoreScene::Phases
