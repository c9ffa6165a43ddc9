/*
 * Turns the names used by the game into cache names and answers look-ups and loads from the
 * engine's bundle cache. Every method passes its name through CacheName first, and an empty result
 * ends the operation before the engine cache is asked. PathInCache also serves both load methods
 * as their test for a usable name, hash and cache folder. The folder list it reads is the class's
 * one piece of state.
 */
#include "Common/AssetBundles/Loading/AssetBundleCache.h"

#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleCache.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Common::AssetBundles {

namespace {
void EraseAll(std::string& text, std::string_view part) {
    // The search resumes where the text was cut, so repeats go too, anywhere in the text and not
    // just at its end.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
}
} // namespace

// For example "ui.sd/hero.hd" becomes "ui/hero" and then "hero". Names that differ only in folder
// or in these marks therefore share one cache entry.
std::string AssetBundleCache::CacheName(const std::string& fullName) {
    std::string name = fullName;
    EraseAll(name, ".sd");
    EraseAll(name, ".hd");
    // Backslashes count as separators too, so "..\x" can't slip past the cut.
    if (const size_t slash = name.find_last_of("/\\"); slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    return Engine::Bundles::IsValidBundleName(name) ? name : std::string();
}

bool AssetBundleCache::IsExistsInCache(const std::string& name) {
    const std::string cacheName = CacheName(name);
    // Any cached version counts, whatever its hash, so true doesn't mean that the version a
    // manifest asks for is present.
    return !cacheName.empty() && !Engine::Bundles::BundleCache::GetCachedVersions(cacheName).empty();
}

Engine::Bundles::Hash128 AssetBundleCache::GetHash(const std::string& name) {
    const std::string cacheName = CacheName(name);
    const auto versions = cacheName.empty() ? std::vector<Engine::Bundles::Hash128>{}
                                            : Engine::Bundles::BundleCache::GetCachedVersions(cacheName);
    return versions.empty() ? Engine::Bundles::Hash128() : versions.front();
}

std::string AssetBundleCache::PathInCache(const Engine::Bundles::Hash128& hash, const std::string& fullName) {
    // The folders are read on first use and then kept; while the list is empty, the next call asks
    // again.
    if (m_CachedPaths.empty()) {
        m_CachedPaths = Engine::Bundles::BundleCache::CacheFolders();
    }
    const std::string name = CacheName(fullName);
    if (name.empty() || !hash.isValid() || m_CachedPaths.empty()) {
        return {};
    }
    return PathHelper::Combine(
        {m_CachedPaths.front(), name, hash.ToString(), std::string(Engine::Bundles::BundleCache::kDataFile)});
}

AssetBundle AssetBundleCache::LoadBundleSync(const Engine::Bundles::Hash128& hash, const std::string& name) {
    const std::string cacheName = CacheName(name);
    Engine::Debug::Log(Engine::Files::Printable(name) + " try found in cache");
    std::string why;
    // The path is only a test here: the load goes by name and hash, and a non-empty path doesn't
    // prove that the file exists.
    return PathInCache(hash, name).empty() ? nullptr
                                           : Engine::Bundles::BundleCache::Load(cacheName, hash, why);
}

Engine::Routine AssetBundleCache::LoadBundleAsync(std::string name, Engine::Bundles::Hash128 hash,
                                                  std::function<void(AssetBundle, bool)> callback) {
    Engine::Debug::Log("Start to load bundle from local cache [" + Engine::Files::Printable(name) + "]");
    // A caller waiting for the callback must allow for this exit, which doesn't call it.
    if (PathInCache(hash, name).empty()) {
        co_return;
    }
    const auto load = Engine::Bundles::BundleCache::LoadAsync(CacheName(name), hash);
    // The lambda copies the load handle, so the handle stays valid for as long as the wait polls
    // it.
    Engine::WaitUntil loaded{[load] { return load->isDone(); }};
    co_await loaded;
    const AssetBundle bundle = load->bundle();
    callback(bundle, bundle != nullptr);
}

} // namespace Common::AssetBundles
