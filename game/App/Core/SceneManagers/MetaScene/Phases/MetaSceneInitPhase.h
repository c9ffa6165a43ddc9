#pragma once
// A phase of the scene's start-up machine; controllers name it in their Stage markers.

namespace Core::SceneManagers::MetaScene::Phases {

struct MetaSceneInitPhase {
    static constexpr const char* Name = "MetaSceneInitPhase";
};

} // namespace Core::SceneManagers::MetaScene::Phases
