#pragma once
// The meta scene's manager: rebinds the container's scene context, then starts the lobby's controllers.
#include <memory>

#include "App/Core/SceneManagers/SceneStartManagerBase.h"

namespace Core::SceneManagers::MetaScene {

class MetaSceneManager final : public SceneStartManagerBase {
protected:
    [[nodiscard]] std::unique_ptr<Korvex::IMachine> BuildMachine() override;
};

} // namespace Core::SceneManagers::MetaScene
