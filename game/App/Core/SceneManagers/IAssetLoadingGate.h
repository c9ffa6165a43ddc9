#pragma once
// What the loading gates of the start and core scenes read of the asset loader's controller
// (Common.ResourceManager.External.AssetLoaderController implements it).

namespace Core::SceneManagers {

class IAssetLoadingGate {
public:
    virtual ~IAssetLoadingGate() = default;
    // True when no queued asset load is waiting or running.
    [[nodiscard]] virtual bool IsAllLoaded() const = 0;
};

} // namespace Core::SceneManagers
