#pragma once
// A queued load of one key as an asset type T. Started once by the loader's DownloadAll (or never, when the
// key got loaded another way first); the finished load is cached by the loader, a failed one logged.
#include <memory>
#include <string>

#include "Common/ResourceManager/Runtime/IDownloadHandler.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "engine/assets/AssetOperations.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace ResourceManager::Runtime {

class DownloadHandlerBase : public IDownloadHandler,
                            public std::enable_shared_from_this<DownloadHandlerBase> {
public:
    DownloadHandlerBase(StringKeyEvaluator key, Engine::Assets::AssetKind kind);

    void Handle(AssetLoader& loader) override;
    [[nodiscard]] bool IsInProcess() const override { return m_IsDone; }
    [[nodiscard]] bool IsInited() const override { return m_IsInited; }
    void CompleteFromCache(const std::shared_ptr<Engine::Assets::Asset>& asset) override;

    [[nodiscard]] const StringKeyEvaluator& Key() const { return m_Key; }
    // Finishes with the asset the load brought (the cached one), or none after a failure.
    [[nodiscard]] Engine::Task<std::shared_ptr<Engine::Assets::Asset>> GetTask() const {
        return m_Completion.GetTask();
    }
    // Waits frame by frame until the load has been started and then until it has finished.
    Engine::Routine WaitDone();

protected:
    [[nodiscard]] const std::shared_ptr<Engine::Assets::Asset>& Loaded() const { return m_Result; }

private:
    void OnLoaded(AssetLoader* loader);
    void Done(std::shared_ptr<Engine::Assets::Asset> asset);

    std::shared_ptr<Engine::Assets::LoadOperation> m_Handle;
    bool m_IsInited = false;
    StringKeyEvaluator m_Key;
    bool m_IsDone = false;
    Engine::Assets::AssetKind m_Kind;
    std::shared_ptr<Engine::Assets::Asset> m_Result;
    Engine::TaskCompletionSource<std::shared_ptr<Engine::Assets::Asset>> m_Completion;
};

template <typename T> class DownloadHandler final : public DownloadHandlerBase {
public:
    explicit DownloadHandler(StringKeyEvaluator key)
        : DownloadHandlerBase(std::move(key), Engine::Assets::AssetType<T>::Kind) {}
    // The loaded asset as T; none while loading, after a failure or when it is of another kind.
    [[nodiscard]] std::shared_ptr<T> Result() const { return Engine::Assets::AssetType<T>::From(Loaded()); }
};

} // namespace ResourceManager::Runtime
