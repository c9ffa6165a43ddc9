/*
 * Handle starts the load, its completion calls OnLoaded, and Done publishes the outcome to pollers
 * and to the task. CompleteFromCache goes straight to Done when the load was never started.
 */
#include "Common/ResourceManager/Runtime/DownloadHandler.h"

#include "Common/ResourceManager/AssetLoader.h"
#include "engine/assets/IAssetCatalogue.h"

namespace ResourceManager::Runtime {

DownloadHandlerBase::DownloadHandlerBase(StringKeyEvaluator key, Engine::Assets::AssetKind kind)
    : m_Key(std::move(key)), m_Kind(kind) {}

void DownloadHandlerBase::Handle(AssetLoader& loader) {
    if (m_IsInited || m_IsDone) {
        return; // each handler is started once
    }
    m_IsInited = true;
    m_Handle = Engine::Assets::Catalogue::Current().LoadAssetAsync(m_Key.RuntimeKey(), m_Kind);
    // The callback holds no strong reference, so a pending load doesn't keep this handler alive.
    // The handler must be owned by a shared_ptr, or the lock below fails and Done never runs.
    std::weak_ptr<DownloadHandlerBase> weak = weak_from_this();
    std::weak_ptr<void> alive = loader.AliveToken();
    AssetLoader* target = &loader;
    m_Handle->OnCompleted([weak, alive, target]() {
        if (auto self = weak.lock()) {
            // The raw loader pointer is passed on only while its token lives.
            self->OnLoaded(alive.expired() ? nullptr : target);
        }
    });
}

void DownloadHandlerBase::OnLoaded(AssetLoader* loader) {
    const auto& asset = m_Handle->Result();
    if (m_Handle->Status() == Engine::Assets::OperationStatus::Succeeded && asset) {
        if (loader) {
            Done(loader->ConfigureAssetHolderAndCacheAfterLoad(m_Key, asset).Asset());
        } else {
            // With the loader gone there is no cache to take the asset, so it is given back here.
            Engine::Assets::Catalogue::Current().Release(asset);
            Done(nullptr);
        }
        return;
    }
    if (loader) {
        loader->OnQueuedLoadFailed(m_Key, m_Handle->OperationException());
    }
    Done(nullptr);
}

void DownloadHandlerBase::CompleteFromCache(const std::shared_ptr<Engine::Assets::Asset>& asset) {
    if (!m_IsInited && !m_IsDone) {
        Done(asset);
    }
}

void DownloadHandlerBase::Done(std::shared_ptr<Engine::Assets::Asset> asset) {
    // Result and flag are set first, so code resumed by the completion finds both ready.
    m_Result = std::move(asset);
    m_IsDone = true;
    m_Completion.SetResult(m_Result);
}

Engine::Routine DownloadHandlerBase::WaitDone() {
    // Keep this handler alive while the caller waits on it.
    auto self = shared_from_this();
    // CompleteFromCache sets only m_IsDone, so testing m_IsInited alone would wait forever.
    while (!self->m_IsInited && !self->m_IsDone) {
        co_await Engine::NextFrame{};
    }
    while (!self->m_IsDone) {
        co_await Engine::NextFrame{};
    }
}

} // namespace ResourceManager::Runtime
