/*
 * Keeps loaded assets in a cache by key and records the clones made from them under the same key.
 * Queued loads are started by the DownloadAll routine; a finished load enters the cache through
 * ConfigureAssetHolderAndCacheAfterLoad, and a failed one leaves the queue through
 * OnQueuedLoadFailed. Giving up an asset has two steps: UnloadAsset, or the removal of the last
 * clone, marks the entry, and UnloadUnusedAssets later passes the cache to the unload strategy.
 * UnloadResourceImmediate skips the mark. The preload routines talk to the catalogue directly and
 * touch neither cache nor queue.
 */
#include "Common/ResourceManager/AssetLoader.h"

#include <algorithm>

#include "Common/ResourceManager/ContextUnloader/EmptyContextUnloader.h"
#include "engine/assets/IAssetCatalogue.h"
#include "engine/core/Demangle.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(ResourceManager::AssetLoader, "ResourceManager.AssetLoader").Module("Common");

namespace ResourceManager {

using Engine::Debug;

// Prefers the key under which the type was registered and falls back to the demangled C++ name for
// an unregistered type.
std::string ComponentTypeName(std::type_index type) {
    if (const auto* info = Engine::Reflect::Registry::Instance().Find(type)) {
        return info->key;
    }
    return Engine::Demangle(type);
}

AssetLoader::AssetLoader(std::unique_ptr<DestroyStrategy::IDestroyStrategy> destroyStrategy,
                         std::unique_ptr<UnloadStrategy::IUnloadStrategy> unloadStrategy,
                         std::unique_ptr<ContextUnloader::IContextUnloader> contextUnloader)
    : m_DestroyStrategy(std::move(destroyStrategy)), m_UnloadStrategy(std::move(unloadStrategy)),
      m_ContextUnloader(std::move(contextUnloader)) {}

// Supplies a context unloader in place of the missing argument, because SetOptions and
// UnloadInstance call it without a null test.
AssetLoader::AssetLoader(std::unique_ptr<DestroyStrategy::IDestroyStrategy> destroyStrategy,
                         std::unique_ptr<UnloadStrategy::IUnloadStrategy> unloadStrategy)
    : AssetLoader(std::move(destroyStrategy), std::move(unloadStrategy),
                  std::make_unique<ContextUnloader::EmptyContextUnloader>()) {}

AssetLoader::~AssetLoader() = default;

// Counts as a use of the asset: it renews the time and withdraws a pending unload mark. The
// pointer leads into the cache itself, so it must not be kept past a call that may erase the
// entry, such as UnloadResourceImmediate. Null means the key is not cached.
AssetHolder* AssetLoader::Touch(const Key& key) {
    auto it = m_CachedAssets.find(key);
    if (it == m_CachedAssets.end()) {
        return nullptr;
    }
    it->second.SetUsedLastTime(Engine::Time::realtimeSinceStartup());
    it->second.SetMarkToUnload(false);
    return &it->second;
}

AssetLoader::AssetPtr AssetLoader::LoadFromCatalogue(const Key& key, Engine::Assets::AssetKind kind) {
    return Engine::Assets::Catalogue::Current().LoadSync(key.RuntimeKey(), kind);
}

// Ends a load for its key, whether it came from the queue or from a direct call. For a key already
// cached, the first asset is kept, with its time and mark unchanged, and the returned holder is
// that older entry.
const AssetHolder& AssetLoader::ConfigureAssetHolderAndCacheAfterLoad(const Key& key, AssetPtr asset) {
    auto it = m_CachedAssets.find(key);
    if (it == m_CachedAssets.end()) {
        it = m_CachedAssets
                 .emplace(key, AssetHolder(std::move(asset), Engine::Time::realtimeSinceStartup(), key))
                 .first;
    } else {
        // Loaded twice (LoadSync while the queued load ran): the entry stays, the extra hold goes back.
        Engine::Assets::Catalogue::Current().Release(asset);
    }
    // A queued record that was never started would wait for ever: it ends with the cached asset.
    if (auto queued = m_AddressableLoadingQueue.GetLoadingInfo(key);
        queued.IsExist && queued.Object.m_Handle && !queued.Object.m_Handle->IsInited()) {
        // Takes the asset from the entry and not from the argument, which by now has been moved
        // into the cache or released.
        queued.Object.m_Handle->CompleteFromCache(it->second.Asset());
    }
    // Removed whether the queued handler had started or not; otherwise HandlerFor would attach a
    // later request to a load that is already over.
    m_AddressableLoadingQueue.Remove(key);
    return it->second;
}

// Nothing is cached for a failed load. Dropping the record lets a later request for the key queue
// a new attempt.
void AssetLoader::OnQueuedLoadFailed(const Key& key, const std::string& error) {
    Debug::LogError("[ResourceManager] asset with id: " + key.RuntimeKey() + " failed to load: " + error);
    m_AddressableLoadingQueue.Remove(key);
}

AssetLoader::Instantiated AssetLoader::InstantiateObject(const Key& key, const TransformParams* placement,
                                                         Engine::Transform* parent,
                                                         std::optional<std::type_index> context) {
    // A key cached as a text or a sprite reaches CreateObjectClone, which says so; an uncached one is
    // loaded as a template.
    AssetPtr asset;
    // Asked for as the base type, so that a cached asset of another kind is found too and no
    // second load is started for its key.
    if (auto cached = GetFromCache<Engine::Assets::Asset>(key); cached.IsExist()) {
        asset = cached.Object();
    } else {
        auto loaded = LoadSync<Engine::Assets::TemplateAsset>(key);
        if (!loaded.IsExist()) {
            Debug::LogError("[ResourceManager] asset with id: " + key.RuntimeKey() +
                            " is not loaded. And cannot be loaded.");
            return {};
        }
        asset = loaded.Object();
    }
    return CloneFrom(key, asset, placement, parent, context);
}

AssetLoader::Instantiated AssetLoader::CloneFrom(const Key& key, const AssetPtr& asset,
                                                 const TransformParams* placement, Engine::Transform* parent,
                                                 std::optional<std::type_index> context) {
    // A clone made without a context belongs to the scene context.
    const std::type_index ctx = context.value_or(Context::ContextOf<Context::SceneResourceContext>());
    Engine::Object* clone =
        placement ? CreateObjectClone(key, asset, ctx, placement->Position, placement->Rotation, parent)
                  : CreateObjectClone(key, asset, ctx, parent);
    // The second value is true even when no clone could be made, so the pointer has to be tested
    // on its own.
    return {clone, true};
}

Engine::Object* AssetLoader::CreateObjectClone(const Key& key, const AssetPtr& asset, std::type_index context,
                                               const Engine::Vector3& position,
                                               const Engine::Quaternion& rotation,
                                               Engine::Transform* parent) {
    // The cast gives null for a text, a sprite or a null asset; all of them are logged and none is
    // cloned.
    auto templ = std::dynamic_pointer_cast<Engine::Assets::TemplateAsset>(asset);
    if (!templ) {
        Debug::LogError("I think you want instantiate Sprite/TextAsset object or something like that");
        return nullptr;
    }
    Engine::Object* clone =
        Engine::Instantiate(templ->root(), position, rotation, parent ? &parent->gameObject() : nullptr);
    if (clone) {
        SetOptions(key, context, *clone);
    }
    return clone;
}

Engine::Object* AssetLoader::CreateObjectClone(const Key& key, const AssetPtr& asset, std::type_index context,
                                               Engine::Transform* parent) {
    auto templ = std::dynamic_pointer_cast<Engine::Assets::TemplateAsset>(asset);
    if (!templ) {
        Debug::LogError("I think you want instantiate Sprite/TextAsset object or something like that");
        return nullptr;
    }
    Engine::Object* clone =
        Engine::Instantiate(templ->root(), parent ? &parent->gameObject() : nullptr, false);
    if (clone) {
        SetOptions(key, context, *clone);
    }
    return clone;
}

// Enters a new clone in two records: the clones of its key, which decide when the asset can be
// marked for unloading, and its context, through which clones are cleared as a group. Both hold
// engine references and not owners, so a clone destroyed elsewhere leaves a null reference behind.
void AssetLoader::SetOptions(const Key& key, std::type_index context, Engine::Object& clone) {
    auto& clones = m_InstantiateObjects[key];
    const Engine::Ref<Engine::Object> ref(&clone);
    if (std::find(clones.begin(), clones.end(), ref) == clones.end()) {
        clones.push_back(ref);
        if (auto it = m_CachedAssets.find(key); it != m_CachedAssets.end()) {
            // An asset that was waiting to be unloaded is in use again through this clone, so its
            // mark is withdrawn.
            it->second.SetMarkToUnload(false);
        }
    } else {
        Debug::LogError("[ResourceManager] this is strange, new instantiate object already exist in cache");
    }
    if (!m_ContextUnloader->AddToContext(context, ref, key)) {
        Debug::LogError(
            "[ResourceManager] this is strange, new instantiate object already exist in context map");
    }
}

// Releases nothing yet: the entry stays cached and usable, and Touch or a new clone withdraws the
// mark. The time is renewed so that the entry's age counts from this moment and not from its last
// use.
void AssetLoader::UnloadAsset(const Key& key) {
    auto it = m_CachedAssets.find(key);
    if (it == m_CachedAssets.end()) {
        Debug::LogError("asset with key " + key.RuntimeKey() + " is not cached. Check names");
        return;
    }
    it->second.SetMarkToUnload(true);
    it->second.SetUsedLastTime(Engine::Time::realtimeSinceStartup());
}

// Destroys one clone and marks the asset once the last one is gone. With two clones, the first
// call leaves one in the set and returns; the second empties the set and goes on to UnloadAsset. A
// key that never had clones goes straight to UnloadAsset, whatever object was passed.
void AssetLoader::UnloadInstance(const Key& key, const Engine::Ref<Engine::Object>& object) {
    if (auto set = m_InstantiateObjects.find(key); set != m_InstantiateObjects.end()) {
        auto& clones = set->second;
        Engine::Object* live = object.Get();
        if (!live) {
            Debug::LogError(
                "[ResourceManager] I cant let you unload objects without reference. If u want unload "
                "resource, u must call UnloadResourceImmediate(assetId)");
            // A clone destroyed elsewhere must not keep its key's set from emptying for ever.
            std::erase(clones, object);
            return;
        }
        auto found = std::find(clones.begin(), clones.end(), object);
        if (found == clones.end()) {
            Debug::LogError("[ResourceManager] This object cannot be unload cause it is not exists in cache");
            return;
        }
        // The clone leaves both records before it is destroyed, so neither still lists it while
        // the destroy strategy runs.
        clones.erase(found);
        m_ContextUnloader->RemoveFromContexts(object);
        m_DestroyStrategy->Destroy(*live);
        // Sweeps out clones destroyed elsewhere as well; their leftover references would otherwise
        // keep the set from being empty and the asset from being marked.
        std::erase_if(clones, [](const Engine::Ref<Engine::Object>& c) { return c.IsNull(); });
        if (!clones.empty()) {
            return;
        }
        // Possible because UnloadResourceImmediate erases the cache entry without looking at the
        // clones. There is nothing left to mark then.
        if (m_CachedAssets.find(key) == m_CachedAssets.end()) {
            Debug::LogError(
                "[ResourceManager] consistency error: instantiate objects exists but cached is not");
            return;
        }
    }
    UnloadAsset(key);
}

// A component that is already gone becomes an empty reference, and the object overload deals with
// that case.
void AssetLoader::UnloadInstance(const Key& key, const Engine::Ref<Engine::Component>& component) {
    Engine::Component* c = component.Get();
    UnloadInstance(key, c ? Engine::Ref<Engine::Object>(&c->gameObject()) : Engine::Ref<Engine::Object>());
}

void AssetLoader::ClearAllObjectsByContext(std::type_index context) {
    m_ContextUnloader->ClearAllObjectsByContext(context, *this);
}

// Acts at once, ignoring both the mark and any living clones, and does nothing for an uncached
// key. The catalogue is given its asset back before the entry is erased, since the iterator is
// invalid afterwards.
void AssetLoader::UnloadResourceImmediate(const Key& key) {
    auto it = m_CachedAssets.find(key);
    if (it == m_CachedAssets.end()) {
        return;
    }
    Engine::Assets::Catalogue::Current().Release(it->second.Asset());
    m_CachedAssets.erase(it);
}

// The strategy is handed the cache and not the clone sets. Clones show there through the mark,
// which SetOptions clears and the last UnloadInstance sets.
void AssetLoader::UnloadUnusedAssets() {
    m_UnloadStrategy->UnloadUnused(m_CachedAssets);
}

// Counts recorded references, so a clone destroyed elsewhere is included until UnloadInstance
// sweeps it out.
size_t AssetLoader::CloneCount(const Key& key) const {
    auto it = m_InstantiateObjects.find(key);
    return it == m_InstantiateObjects.end() ? 0 : it->second.size();
}

// Runs without end and works in batches: it starts what is queued, waits for the whole batch, then
// looks at the queue again. Requests made during the wait are picked up by the next batch.
Engine::Routine AssetLoader::DownloadAll() {
    while (true) {
        if (m_AddressableLoadingQueue.GetCount() == 0) {
            co_await Engine::NextFrame{};
            continue;
        }
        // A start may finish at once and take its record out of the queue: start from a snapshot.
        std::vector<std::shared_ptr<Runtime::IDownloadHandler>> queued;
        for (int i = 0; i < m_AddressableLoadingQueue.GetCount(); ++i) {
            // The shared pointer keeps the handler alive after its record is gone. If records 0
            // and 1 were started straight from the queue and 0 finished at once, 1 would move to
            // index 0 and be passed over.
            queued.push_back(m_AddressableLoadingQueue.GetByIndex(i).Object.m_Handle);
        }
        for (auto& handler : queued) {
            handler->Handle(*this);
            m_Handlers.push_back(handler);
        }
        // The whole batch has been started by now, so waiting for the handlers in turn takes about
        // as long as the slowest one.
        for (size_t i = 0; i < m_Handlers.size(); ++i) {
            while (!m_Handlers[i]->IsInProcess()) {
                co_await Engine::NextFrame{};
            }
        }
        m_Handlers.clear();
        // Yields even when the batch was over at once; otherwise a queue that does not empty would
        // hold the loop inside a single frame.
        co_await Engine::NextFrame{};
    }
}

// Lets requests for the same key share one load: a handler already queued is returned, and make is
// called only when there is none of the expected type.
std::shared_ptr<Runtime::DownloadHandlerBase>
AssetLoader::HandlerFor(const Key& key, std::function<std::shared_ptr<Runtime::DownloadHandlerBase>()> make) {
    if (auto queued = m_AddressableLoadingQueue.GetLoadingInfo(key); queued.IsExist) {
        auto handler = std::dynamic_pointer_cast<Runtime::DownloadHandlerBase>(queued.Object.m_Handle);
        if (handler) {
            return handler;
        }
    }
    auto handler = make();
    m_AddressableLoadingQueue.Enqueue(LoadingQueue::LoadingInfo{key, handler});
    return handler;
}

// The key is taken by value because the routine outlives the call: a reference could dangle after
// the first wait. A need exists only if the size query succeeded with a size other than 0, so a
// failed query counts as no need.
Engine::Routine AssetLoader::NeedToPreload(Key key, std::function<void(Key, bool)> callback) {
    auto& catalogue = Engine::Assets::Catalogue::Current();
    auto size = catalogue.GetDownloadSizeAsync(key.RuntimeKey());
    while (!size->IsDone()) {
        co_await Engine::NextFrame{};
    }
    const bool need = size->Status() == Engine::Assets::OperationStatus::Succeeded && size->Result() != 0;
    if (callback) {
        callback(key, need);
    }
    catalogue.Release(*size);
}

Engine::Routine AssetLoader::Preload(Key key, std::function<void(bool, Key)> onComplete,
                                     std::function<void(float)> onProgress) {
    bool need = false;
    // Capturing the local by reference works because this routine is suspended, with its frame
    // intact, until the awaited one has ended.
    co_await NeedToPreload(key, [&need](const Key&, bool n) { need = n; });
    if (!need) {
        if (onComplete) {
            onComplete(true, key);
        }
        co_return;
    }
    auto& catalogue = Engine::Assets::Catalogue::Current();
    auto download = catalogue.DownloadDependenciesAsync(key.RuntimeKey(), false);
    float reported = 0;
    while (true) {
        if (download->IsDone()) {
            if (onComplete) {
                onComplete(download->Status() == Engine::Assets::OperationStatus::Succeeded, key);
            }
            // Released only after the status has been read for onComplete.
            catalogue.Release(*download);
            co_return;
        }
        const float percent = download->GetDownloadStatus().Percent;
        // Reports only growth of more than a tenth over the last reported value, to spare the
        // callback small steps. After 0.50, a value of 0.54 stays silent and 0.56 is passed on.
        // The end is told by onComplete and not by a final progress call.
        if (percent > reported * 1.1f) {
            reported = percent;
            if (onProgress) {
                onProgress(percent);
            }
        }
        co_await Engine::NextFrame{};
    }
}

// Applies the same rule as NeedToPreload but returns the answer, so the result is saved before the
// operation is released.
Engine::Task<bool> AssetLoader::NeedToPreloadAsync(Key key) {
    auto& catalogue = Engine::Assets::Catalogue::Current();
    auto size = catalogue.GetDownloadSizeAsync(key.RuntimeKey());
    while (!size->IsDone()) {
        co_await Engine::NextFrame{};
    }
    const bool need = size->Status() == Engine::Assets::OperationStatus::Succeeded && size->Result() != 0;
    catalogue.Release(*size);
    co_return need;
}

// Returns true when nothing has to be downloaded, without calling onProgress. Otherwise progress
// starts with 0 and follows once per frame without the threshold used in Preload; the end shows in
// the returned value.
Engine::Task<bool> AssetLoader::PreloadAsync(Key key, std::function<void(float)> onProgress) {
    const bool need = co_await NeedToPreloadAsync(key);
    if (!need) {
        co_return true;
    }
    if (onProgress) {
        onProgress(0);
    }
    auto& catalogue = Engine::Assets::Catalogue::Current();
    auto download = catalogue.DownloadDependenciesAsync(key.RuntimeKey(), false);
    while (!download->IsDone()) {
        if (onProgress) {
            onProgress(download->PercentComplete());
        }
        co_await Engine::NextFrame{};
    }
    // Read before the release, after which the operation must no longer be used.
    const bool ok = download->Status() == Engine::Assets::OperationStatus::Succeeded;
    catalogue.Release(*download);
    co_return ok;
}

} // namespace ResourceManager
