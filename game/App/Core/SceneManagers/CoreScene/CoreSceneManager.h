#pragma once
// The core scene's (and every location scene's) manager: rebinds the scene context, an empty resource
// stage, then the gameplay controllers once every queued asset is loaded.
#include <memory>

#include "App/Core/SceneManagers/IAssetLoadingGate.h"
#include "App/Core/SceneManagers/SceneStartManagerBase.h"

namespace Core::SceneManagers::CoreScene {

class CoreSceneManager final : public SceneStartManagerBase {
public:
    static constexpr const char* AssetLoaderControllerKey =
        "Common.ResourceManager.External.AssetLoaderController";

protected:
    [[nodiscard]] std::unique_ptr<Korvex::IMachine> BuildMachine() override;

private:
    GateController<IAssetLoadingGate> m_AssetLoaderController;
};

} // namespace Core::SceneManagers::CoreScene
