/*
 * Runs the asset loader's background work from a start-up stage. Initing starts two coroutines on
 * this object: one serves the download queue, the other regularly runs the unload strategy. Both
 * work on the injected m_AssetLoader, which must be set before Init. IsAllLoaded reports whether
 * the queue has drained, and OnDestroy stops both coroutines.
 */
#include "Common/ResourceManager/External/AssetLoaderController.h"

#include "Common/ResourceManager/AssetLoader.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::ResourceManager::External::AssetLoaderController,
             "Common.ResourceManager.External.AssetLoaderController")
    .Module("Common")
    .Implements<Korvex::IControlEntity>()
    .Implements<Core::SceneManagers::IAssetLoadingGate>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage("StartResourcesLoadPhase", 0))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_AssetLoader", &Common::ResourceManager::External::AssetLoaderController::m_AssetLoader,
           Tessel::Inject{})
    .Method("Init", &Common::ResourceManager::External::AssetLoaderController::Init);

namespace Common::ResourceManager::External {

Korvex::OperationStatus AssetLoaderController::PreInit() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus AssetLoaderController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus AssetLoaderController::PostInit() {
    return Korvex::OperationStatus::Success();
}

// Call once: a second call would start another pair of coroutines and overwrite the handles
// OnDestroy needs.
void AssetLoaderController::Init() {
    if (!m_AssetLoader) {
        Engine::Debug::LogError("[ResourceManager] AssetLoaderController has no asset loader");
        return;
    }
    // The coroutines belong to this object, so it has to survive scene changes.
    Engine::DontDestroyOnLoad(&gameObject());
    m_UnloadCoroutine = StartCoroutine(UnloadAll());
    m_DownloadCoroutine = StartCoroutine(m_AssetLoader->DownloadAll());
}

bool AssetLoaderController::IsAllLoaded() const {
    // A missing loader counts as loaded, so it cannot block a waiting stage. With two loads
    // queued, this stays false until both records leave the queue.
    return !m_AssetLoader || !m_AssetLoader->IsDownloadingQueueNotEmpty();
}

Engine::Routine AssetLoaderController::UnloadAll() {
    while (true) {
        // Waiting first puts the first pass about a second after Init.
        co_await Engine::WaitForSeconds{1};
        if (m_AssetLoader) {
            m_AssetLoader->UnloadUnusedAssets();
        }
    }
}

void AssetLoaderController::OnDestroy() {
    // The handle is not valid if Init returned early or never ran.
    if (m_DownloadCoroutine.Valid()) {
        StopCoroutine(m_DownloadCoroutine);
    }
    if (m_UnloadCoroutine.Valid()) {
        StopCoroutine(m_UnloadCoroutine);
    }
}

} // namespace Common::ResourceManager::External
