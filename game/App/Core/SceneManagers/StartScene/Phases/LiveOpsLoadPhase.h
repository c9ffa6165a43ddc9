#pragma once
// A phase of the scene's start-up machine; controllers name it in their Stage markers.

namespace Core::SceneManagers::StartScene::Phases {

struct LiveOpsLoadPhase {
    static constexpr const char* Name = "LiveOpsLoadPhase";
};

} // namespace Core::SceneManagers::StartScene::Phases
