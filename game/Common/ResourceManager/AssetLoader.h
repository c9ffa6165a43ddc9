#pragma once
// The game's one asset loader: assets by string key from the addressable-asset catalogue, one cache entry
// per key, every clone made from a template remembered with its key and resource context, a queue of
// loads that a start-up stage waits for, and release of marked assets once they have been idle.
//
// The pattern: queue keys in PreInit (RequestToLoadAddressableAsset), let the stage wait for IsAllLoaded
// (AssetLoaderController), read the cached asset in Initing (LoadSync) or clone it (InstantiateSync), and
// mark a text asset for release when done with it (UnloadAsset). A scene change destroys the clones of the
// scene context (ClearAllObjectsByContext).
//
// Asset types T: Engine::Assets::TextAsset, SpriteAsset, AudioClipAsset, SceneAsset, TemplateAsset, or
// Engine::Object for a template's root object. The instantiating forms take the component type wanted on
// the clone (or Engine::Object / Engine::Transform for the clone itself).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "Common/CommonUtils/Result.h"
#include "Common/ResourceManager/AssetHolder.h"
#include "Common/ResourceManager/Context/IResourceContext.h"
#include "Common/ResourceManager/ContextUnloader/IContextUnloader.h"
#include "Common/ResourceManager/DestroyStrategy/IDestroyStrategy.h"
#include "Common/ResourceManager/LoadingQueue/AddressableLoadingQueue.h"
#include "Common/ResourceManager/Runtime/DownloadHandler.h"
#include "Common/ResourceManager/TransformParams.h"
#include "Common/ResourceManager/UnloadStrategy/IUnloadStrategy.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace ResourceManager {

class AssetLoader {
public:
    using Key = Runtime::StringKeyEvaluator;
    using AssetPtr = std::shared_ptr<Engine::Assets::Asset>;
    using CacheMap = UnloadStrategy::CacheMap;

    AssetLoader(std::unique_ptr<DestroyStrategy::IDestroyStrategy> destroyStrategy,
                std::unique_ptr<UnloadStrategy::IUnloadStrategy> unloadStrategy,
                std::unique_ptr<ContextUnloader::IContextUnloader> contextUnloader);
    // With a context unloader that keeps nothing.
    AssetLoader(std::unique_ptr<DestroyStrategy::IDestroyStrategy> destroyStrategy,
                std::unique_ptr<UnloadStrategy::IUnloadStrategy> unloadStrategy);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Queues a load unless the key is cached (a use of the entry) or already queued.
    template <typename T> void RequestToLoadAddressableAsset(const Key& key) {
        if (GetFromCache<T>(key).IsExist() || m_AddressableLoadingQueue.Contains(key)) {
            return;
        }
        m_AddressableLoadingQueue.Enqueue(
            LoadingQueue::LoadingInfo{key, std::make_shared<Runtime::DownloadHandler<T>>(key)});
    }

    // True when the key is cached; a use of the entry.
    template <typename T = Engine::Assets::Asset> [[nodiscard]] bool IsAssetLoad(const Key& key) {
        return GetFromCache<T>(key).IsExist();
    }

    // The cached asset (a use), else loaded from the catalogue at once and cached. (none, false) when the
    // load fails; nothing is logged.
    template <typename T> [[nodiscard]] Common::Utils::Result<std::shared_ptr<T>> LoadSync(const Key& key) {
        auto cached = GetFromCache<T>(key);
        if (cached.IsExist()) {
            return cached;
        }
        AssetPtr asset = LoadFromCatalogue(key, Engine::Assets::AssetType<T>::Kind);
        if (!asset) {
            return {nullptr, false};
        }
        const AssetHolder& holder = ConfigureAssetHolderAndCacheAfterLoad(key, asset);
        return {Engine::Assets::AssetType<T>::From(holder.Asset()), true};
    }

    // A clone of the key's template under `parent` (keeping the template's local placement), registered
    // under the key and the context (the scene context when none); the clone's T, or none (logged).
    template <typename T>
    T* InstantiateSync(const Key& key, Engine::Transform* parent = nullptr,
                       std::optional<std::type_index> context = std::nullopt) {
        return Pick<T>(key, InstantiateObject(key, nullptr, parent, context));
    }
    // A clone at a world position and rotation, under the parent when one is given.
    template <typename T>
    T* InstantiateSync(const Key& key, const Engine::Vector3& position, const Engine::Quaternion& rotation,
                       Engine::Transform* parent = nullptr,
                       std::optional<std::type_index> context = std::nullopt) {
        const TransformParams placement(position, rotation, parent);
        return Pick<T>(key, InstantiateObject(key, &placement, parent, context));
    }
    template <typename T>
    T* InstantiateSync(const Key& key, const TransformParams& params,
                       std::optional<std::type_index> context = std::nullopt) {
        return Pick<T>(key, InstantiateObject(key, &params, params.Parent, context));
    }

    // Marks the cached entry for release and stamps it with the current real time; logs when the key is
    // not cached. Clones of the key are not looked at.
    void UnloadAsset(const Key& key);
    // Destroys one clone made through the loader; marks the asset for release when its last clone is gone.
    void UnloadInstance(const Key& key, const Engine::Ref<Engine::Object>& object);
    void UnloadInstance(const Key& key, const Engine::Ref<Engine::Component>& component);
    // Destroys every clone registered under the context.
    void ClearAllObjectsByContext(std::type_index context);
    template <typename C> void ClearAllObjectsByContext() {
        ClearAllObjectsByContext(Context::ContextOf<C>());
    }
    // Releases the asset and drops its entry at once; clones are not touched.
    void UnloadResourceImmediate(const Key& key);
    // One pass of the unload strategy over the cache.
    void UnloadUnusedAssets();
    [[nodiscard]] bool IsDownloadingQueueNotEmpty() const { return m_AddressableLoadingQueue.GetCount() > 0; }
    // Endless: starts the queued loads, waits for them, and starts again with what was queued meanwhile.
    Engine::Routine DownloadAll();

    // Makes a clone of a template asset and registers it; none (logged) when the asset is no template.
    Engine::Object* CreateObjectClone(const Key& key, const AssetPtr& asset, std::type_index context,
                                      const Engine::Vector3& position, const Engine::Quaternion& rotation,
                                      Engine::Transform* parent = nullptr);
    Engine::Object* CreateObjectClone(const Key& key, const AssetPtr& asset, std::type_index context,
                                      Engine::Transform* parent = nullptr);
    // Registers a new clone under its key and context.
    void SetOptions(const Key& key, std::type_index context, Engine::Object& clone);

    // Preloading: whether the key's dependencies must be downloaded, and downloading them.
    Engine::Routine NeedToPreload(Key key, std::function<void(Key, bool)> callback);
    Engine::Routine Preload(Key key, std::function<void(bool, Key)> onComplete = {},
                            std::function<void(float)> onProgress = {});
    Engine::Task<bool> NeedToPreloadAsync(Key key);
    Engine::Task<bool> PreloadAsync(Key key, std::function<void(float)> onProgress = {});

    // Loads through the queue, over several frames (they rely on DownloadAll running).
    template <typename T> Engine::Routine Load(Key key, std::function<void(std::shared_ptr<T>)> onComplete);
    template <typename T> Engine::Task<std::shared_ptr<T>> LoadAsync(Key key);
    template <typename T>
    Engine::Routine Instantiate(Key key, std::function<void(T*)> onComplete, Engine::Vector3 position,
                                Engine::Quaternion rotation, Engine::Transform* parent = nullptr,
                                std::optional<std::type_index> context = std::nullopt);
    template <typename T>
    Engine::Routine Instantiate(Key key, std::function<void(T*)> onComplete, TransformParams params,
                                std::optional<std::type_index> context = std::nullopt);
    template <typename T>
    Engine::Task<Engine::Ref<T>> InstantiateAsync(Key key, Engine::Vector3 position,
                                                  Engine::Quaternion rotation,
                                                  Engine::Transform* parent = nullptr,
                                                  std::optional<std::type_index> context = std::nullopt);
    template <typename T>
    Engine::Task<Engine::Ref<T>> InstantiateAsync(Key key, TransformParams params,
                                                  std::optional<std::type_index> context = std::nullopt);

    // The cache lookup: a use of the entry (its time stamped, its mark cleared). (asset as T, true) when
    // cached (none when of another type), else (none, false).
    template <typename T> Common::Utils::Result<std::shared_ptr<T>> GetFromCache(const Key& key) {
        AssetHolder* holder = Touch(key);
        if (!holder) {
            return {nullptr, false};
        }
        return {Engine::Assets::AssetType<T>::From(holder->Asset()), true};
    }
    // Stores a loaded asset under its key (an entry already there is kept and the new copy released) and
    // drops the key from the queue.
    const AssetHolder& ConfigureAssetHolderAndCacheAfterLoad(const Key& key, AssetPtr asset);
    // A queued load that failed: the record leaves the queue.
    void OnQueuedLoadFailed(const Key& key, const std::string& error);

    // What the loader holds, for its controller and diagnostics.
    [[nodiscard]] const CacheMap& CachedAssets() const { return m_CachedAssets; }
    [[nodiscard]] const LoadingQueue::AddressableLoadingQueue& Queue() const {
        return m_AddressableLoadingQueue;
    }
    [[nodiscard]] size_t CloneCount(const Key& key) const;
    // Expires when the loader is destroyed; loads that finish later no longer reach it.
    [[nodiscard]] std::weak_ptr<void> AliveToken() const { return m_Alive; }

private:
    AssetHolder* Touch(const Key& key);
    AssetPtr LoadFromCatalogue(const Key& key, Engine::Assets::AssetKind kind);
    // The clone, or none; `loaded` tells whether the template could be had at all.
    struct Instantiated {
        Engine::Object* clone = nullptr;
        bool loaded = false;
    };
    Instantiated InstantiateObject(const Key& key, const TransformParams* placement,
                                   Engine::Transform* parent, std::optional<std::type_index> context);
    Instantiated CloneFrom(const Key& key, const AssetPtr& asset, const TransformParams* placement,
                           Engine::Transform* parent, std::optional<std::type_index> context);
    std::shared_ptr<Runtime::DownloadHandlerBase>
    HandlerFor(const Key& key, std::function<std::shared_ptr<Runtime::DownloadHandlerBase>()> make);

    template <typename T> static T* ComponentOf(Engine::Object* clone) {
        if (!clone) {
            return nullptr;
        }
        if constexpr (std::is_same_v<T, Engine::Object>) {
            return clone;
        } else if constexpr (std::is_same_v<T, Engine::Transform>) {
            return &clone->transform();
        } else {
            return clone->GetComponent<T>();
        }
    }
    template <typename T> T* Pick(const Key& key, Instantiated made) {
        if (!made.loaded) {
            return nullptr;
        }
        T* component = ComponentOf<T>(made.clone);
        if (!component) {
            Engine::Debug::LogError("[ResourceManager] error with load asset with id: " + key.RuntimeKey());
        }
        return component;
    }

    CacheMap m_CachedAssets;
    std::map<Key, std::vector<Engine::Ref<Engine::Object>>> m_InstantiateObjects;
    LoadingQueue::AddressableLoadingQueue m_AddressableLoadingQueue;
    std::vector<std::shared_ptr<Runtime::IDownloadHandler>> m_Handlers;
    std::unique_ptr<DestroyStrategy::IDestroyStrategy> m_DestroyStrategy;
    std::unique_ptr<UnloadStrategy::IUnloadStrategy> m_UnloadStrategy;
    std::unique_ptr<ContextUnloader::IContextUnloader> m_ContextUnloader;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

// Full names of component types for messages.
std::string ComponentTypeName(std::type_index type);

template <typename T>
Engine::Routine AssetLoader::Load(Key key, std::function<void(std::shared_ptr<T>)> onComplete) {
    auto cached = GetFromCache<T>(key);
    if (cached.IsExist()) {
        if (onComplete) {
            onComplete(cached.Object());
        }
        co_return;
    }
    auto handler = HandlerFor(key, [key]() { return std::make_shared<Runtime::DownloadHandler<T>>(key); });
    co_await handler->WaitDone();
    if (onComplete) {
        auto typed = std::dynamic_pointer_cast<Runtime::DownloadHandler<T>>(handler);
        onComplete(typed ? typed->Result() : nullptr);
    }
}

template <typename T> Engine::Task<std::shared_ptr<T>> AssetLoader::LoadAsync(Key key) {
    auto cached = GetFromCache<T>(key);
    if (cached.IsExist()) {
        co_return cached.Object();
    }
    auto handler = HandlerFor(key, [key]() { return std::make_shared<Runtime::DownloadHandler<T>>(key); });
    auto typed = std::dynamic_pointer_cast<Runtime::DownloadHandler<T>>(handler);
    if (!typed) {
        Engine::Debug::LogError("DownloadHandler is null, u're doing something wrong");
        co_return nullptr;
    }
    while (!typed->IsInited() && !typed->IsInProcess()) {
        co_await Engine::NextFrame{};
    }
    co_await typed->GetTask();
    co_return typed->Result();
}

template <typename T>
Engine::Routine AssetLoader::Instantiate(Key key, std::function<void(T*)> onComplete,
                                         Engine::Vector3 position, Engine::Quaternion rotation,
                                         Engine::Transform* parent, std::optional<std::type_index> context) {
    co_await Instantiate<T>(std::move(key), std::move(onComplete),
                            TransformParams(position, rotation, parent), context);
}

template <typename T>
Engine::Routine AssetLoader::Instantiate(Key key, std::function<void(T*)> onComplete, TransformParams params,
                                         std::optional<std::type_index> context) {
    std::shared_ptr<Engine::Assets::TemplateAsset> asset;
    co_await Load<Engine::Assets::TemplateAsset>(
        key, [&asset](std::shared_ptr<Engine::Assets::TemplateAsset> a) { asset = std::move(a); });
    Engine::Object* clone =
        CreateObjectClone(key, asset, context.value_or(Context::ContextOf<Context::SceneResourceContext>()),
                          params.Position, params.Rotation, params.Parent);
    T* component = ComponentOf<T>(clone);
    if (!component) {
        Engine::Debug::LogError("[ResourceManager] error with load asset with id: " + key.RuntimeKey() +
                                " no component " + ComponentTypeName(typeid(T)) + " was found");
        co_return;
    }
    if (onComplete) {
        onComplete(component);
    }
}

template <typename T>
Engine::Task<Engine::Ref<T>>
AssetLoader::InstantiateAsync(Key key, Engine::Vector3 position, Engine::Quaternion rotation,
                              Engine::Transform* parent, std::optional<std::type_index> context) {
    co_return co_await InstantiateAsync<T>(std::move(key), TransformParams(position, rotation, parent),
                                           context);
}

template <typename T>
Engine::Task<Engine::Ref<T>> AssetLoader::InstantiateAsync(Key key, TransformParams params,
                                                           std::optional<std::type_index> context) {
    auto asset = co_await LoadAsync<Engine::Assets::TemplateAsset>(key);
    Engine::Object* clone =
        CreateObjectClone(key, asset, context.value_or(Context::ContextOf<Context::SceneResourceContext>()),
                          params.Position, params.Rotation, params.Parent);
    T* component = ComponentOf<T>(clone);
    if (!component) {
        Engine::Debug::LogError("[ResourceManager] error with load asset with id: " + key.RuntimeKey());
        co_return Engine::Ref<T>();
    }
    if constexpr (std::is_base_of_v<Engine::EngineObject, T>) {
        co_return Engine::Ref<T>(component);
    } else {
        co_return Engine::Ref<T>::FromParts(component, clone);
    }
}

} // namespace ResourceManager
