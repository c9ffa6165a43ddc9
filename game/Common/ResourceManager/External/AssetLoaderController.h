#pragma once
// Drives the shared asset loader from the start scene on: runs its DownloadAll and, once a second of game
// time, its unload pass; answers the start-up gates (IsAllLoaded). Kept across scene loads.
#include "App/Core/SceneManagers/IAssetLoadingGate.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace ResourceManager {
class AssetLoader;
}

namespace Common::ResourceManager::External {

class AssetLoaderController : public Engine::Component,
                              public Korvex::IControlEntity,
                              public Core::SceneManagers::IAssetLoadingGate {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;
    // Keeps the object across scene loads and starts both routines.
    void Init();
    // True when no key is queued or loading (whether or not the loads succeeded).
    [[nodiscard]] bool IsAllLoaded() const override;
    Engine::Routine UnloadAll();

    void OnDestroy() override;

    // The container injects it; tests set it.
    ::ResourceManager::AssetLoader* m_AssetLoader = nullptr;

private:
    Engine::Coroutine m_DownloadCoroutine;
    Engine::Coroutine m_UnloadCoroutine;
};

} // namespace Common::ResourceManager::External
