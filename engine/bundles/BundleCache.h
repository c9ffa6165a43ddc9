#pragma once
// Downloaded bundles kept between runs: DATA/BundleCache/NAME/HASH/__data, one folder per version, where
// HASH is the version's Hash128 in lower case. A version enters only whole and checked: its bytes must
// open as a bundle and hash to HASH; they are written to a unique temporary file and renamed in, so a
// version that is there is always complete, and a failed store leaves what was cached before.
//
// Names must be valid bundle names (IsValidBundleName) and hashes valid; anything else is refused, so no
// operation reaches outside the cache. Folders on the way that are links are never written through or
// deleted through.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/Bundle.h"
#include "engine/bundles/Hash128.h"

namespace Engine::Bundles {

class BundleCache {
public:
    static constexpr std::string_view kFolder = "BundleCache";
    static constexpr std::string_view kDataFile = "__data";

    // DATA/BundleCache, under the current persistent data folder.
    [[nodiscard]] static std::string Root();
    // The folders versions are kept in (one: Root()).
    [[nodiscard]] static std::vector<std::string> CacheFolders();
    // The cache needs no start-up; kept for callers that wait for it.
    [[nodiscard]] static bool IsReady() { return true; }

    // Where version `hash` of `name` lives; empty for an invalid name or the zero hash.
    [[nodiscard]] static std::string PathOf(std::string_view name, const Hash128& hash);
    // The versions of `name` that are cached, by hash text.
    [[nodiscard]] static std::vector<Hash128> GetCachedVersions(std::string_view name);
    [[nodiscard]] static bool IsVersionCached(std::string_view name, const Hash128& hash);

    // Each returns true when something was removed.
    static bool ClearCachedVersion(std::string_view name, const Hash128& hash);
    static bool ClearOtherCachedVersions(std::string_view name, const Hash128& keep);
    static bool ClearAllCachedVersions(std::string_view name);
    static bool ClearCache();

    // Puts `archive` in as version `hash` of `name` when it opens as a bundle and hashes to `hash`:
    // returns the bundle opened from it, or none with the reason in `why`.
    [[nodiscard]] static std::shared_ptr<Bundle> Store(std::string_view name, const Hash128& hash,
                                                       std::string_view archive, std::string& why);
    // Opens a cached version (checked against its hash again); none with the reason.
    [[nodiscard]] static std::shared_ptr<Bundle> Load(std::string_view name, const Hash128& hash,
                                                      std::string& why);
    // Load off the main thread.
    [[nodiscard]] static std::shared_ptr<Bundle::AsyncLoad> LoadAsync(std::string_view name,
                                                                      const Hash128& hash);
    // Opens archive bytes that must hash to `hash`; none with the reason.
    [[nodiscard]] static std::shared_ptr<Bundle> OpenVerified(std::string_view archive, const Hash128& hash,
                                                              std::string& why);
};

} // namespace Engine::Bundles
