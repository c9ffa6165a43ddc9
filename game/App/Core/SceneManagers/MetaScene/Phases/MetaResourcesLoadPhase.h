#pragma once
// A phase of the scene's start-up machine; controllers name it in their Stage markers.

namespace Core::SceneManagers::MetaScene::Phases {

struct MetaResourcesLoadPhase {
    static constexpr const char* Name = "MetaResourcesLoadPhase";
};

} // namespace Core::SceneManagers::MetaScene::Phases
