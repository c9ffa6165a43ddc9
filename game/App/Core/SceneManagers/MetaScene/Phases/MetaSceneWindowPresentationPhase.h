#pragma once
// A phase of the scene's start-up machine; controllers name it in their Stage markers.

namespace Core::SceneManagers::MetaScene::Phases {

struct MetaSceneWindowPresentationPhase {
    static constexpr const char* Name = "MetaSceneWindowPresentationPhase";
};

} // namespace Core::SceneManagers::MetaScene::Phases
