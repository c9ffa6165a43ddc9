#pragma once
// The start scene's manager: container, live operations, resources, the ads SDK start, the services
// that live until the app quits, and the final stage that waits for the ads SDK.
#include <memory>

#include "App/Core/SceneManagers/IAssetLoadingGate.h"
#include "App/Core/SceneManagers/SceneStartManagerBase.h"

namespace Common::Advertisement {
class AdsController;
}

namespace Core::SceneManagers::StartScene {

class StartSceneManager final : public SceneStartManagerBase {
public:
    static constexpr const char* AssetLoaderControllerKey =
        "Common.ResourceManager.External.AssetLoaderController";
    static constexpr const char* AdsControllerKey = "Common.Advertisement.AdsController";

protected:
    [[nodiscard]] std::unique_ptr<Korvex::IMachine> BuildMachine() override;

private:
    GateController<IAssetLoadingGate> m_AssetLoaderController;
    GateController<Common::Advertisement::AdsController> m_AdsController;
};

} // namespace Core::SceneManagers::StartScene
