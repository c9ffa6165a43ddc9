#pragma once
// The start manager of a scene: builds the scene's start-up machine when it is created and runs it.
#include <vector>

namespace Korvex {
class IControlEntity;
}

namespace Core::SceneManagers {

class ISceneStartManager {
public:
    virtual ~ISceneStartManager() = default;

    // Developer command "Show Controllers Order": logs the listing of a freshly built machine.
    virtual void ShowOrderedControllers() = 0;
    [[nodiscard]] virtual std::vector<Korvex::IControlEntity*> GetControlEntities() const = 0;
    virtual void RestartPreviousStage() = 0;
};

} // namespace Core::SceneManagers
