/*
 * Maps a bundle name and hash to a file under Root() and stores, lists, opens and deletes such
 * files. The disk holds all the state, and Root() is worked out anew on each call. Store and Load
 * both pass the bytes through OpenVerified, Store before writing and Load after reading. Storing
 * or removing a version first checks that the folders from the root down are not links, because a
 * link there would lead the operation elsewhere.
 */
#include "engine/bundles/BundleCache.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/core/Paths.h"

namespace Engine::Bundles {

namespace fs = std::filesystem;

namespace {

// True when `path` is missing, or a real folder (not a link to one).
bool MissingOrRealFolder(const fs::path& path) {
    // symlink_status describes a link itself, not its target. A status that can't be read is
    // neither type, so the answer is false and the caller refuses.
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory;
}

bool IsRealFolder(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::directory;
}

// The cache's folders down to `path` (below Root) are real folders or missing.
bool NoLinksOnTheWay(const fs::path& root, std::string_view name, std::string_view hash = {}) {
    if (!MissingOrRealFolder(root) || !MissingOrRealFolder(root / name)) {
        return false;
    }
    return hash.empty() || MissingOrRealFolder(root / name / hash);
}

bool RemoveVersion(const fs::path& root, std::string_view name, std::string_view hash) {
    const fs::path folder = root / name / hash;
    if (!IsRealFolder(root) || !IsRealFolder(root / name) || !IsRealFolder(folder)) {
        return false;
    }
    // On failure remove_all returns the largest uintmax_t, which is above zero, so `ec` has to be
    // tested as well.
    std::error_code ec;
    // remove_all takes links inside the folder away as links; it never follows them.
    return fs::remove_all(folder, ec) > 0 && !ec;
}

// Drops the name's folder once its last version is gone.
void RemoveIfEmpty(const fs::path& folder) {
    std::error_code ec;
    if (IsRealFolder(folder) && fs::is_empty(folder, ec)) {
        fs::remove(folder, ec);
    }
}

} // namespace

std::string BundleCache::Root() {
    return Files::Join(Paths::PersistentDataPath(), std::string(kFolder));
}

std::vector<std::string> BundleCache::CacheFolders() {
    return {Root()};
}

std::string BundleCache::PathOf(std::string_view name, const Hash128& hash) {
    // Joining an absolute path with operator/ drops the left side, and ".." would climb out of the
    // cache; the name check rules out both.
    if (!IsValidBundleName(name) || !hash.isValid()) {
        return {};
    }
    return (fs::path(Root()) / name / hash.ToString() / kDataFile).string();
}

std::vector<Hash128> BundleCache::GetCachedVersions(std::string_view name) {
    std::vector<Hash128> versions;
    if (!IsValidBundleName(name) || !IsRealFolder(Root()) || !IsRealFolder(fs::path(Root()) / name)) {
        return versions;
    }
    for (const std::string& entry : Files::List((fs::path(Root()) / name).string())) {
        const auto hash = Hash128::Parse(entry);
        // Only the exact spelling ToString() gives counts, because PathOf builds the folder's name
        // from it.
        if (hash && hash->ToString() == entry && IsVersionCached(name, *hash)) {
            versions.push_back(*hash);
        }
    }
    return versions;
}

// Looks only for a regular file in the right place; its contents are checked against the hash when
// it is loaded.
bool BundleCache::IsVersionCached(std::string_view name, const Hash128& hash) {
    const std::string path = PathOf(name, hash);
    if (path.empty() || !NoLinksOnTheWay(Root(), name, hash.ToString())) {
        return false;
    }
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

bool BundleCache::ClearCachedVersion(std::string_view name, const Hash128& hash) {
    if (!IsValidBundleName(name) || !hash.isValid()) {
        return false;
    }
    const bool removed = RemoveVersion(Root(), name, hash.ToString());
    RemoveIfEmpty(fs::path(Root()) / name);
    return removed;
}

bool BundleCache::ClearOtherCachedVersions(std::string_view name, const Hash128& keep) {
    if (!IsValidBundleName(name) || !IsRealFolder(Root()) || !IsRealFolder(fs::path(Root()) / name)) {
        return false;
    }
    bool removed = false;
    for (const std::string& entry : Files::List((fs::path(Root()) / name).string())) {
        const auto hash = Hash128::Parse(entry);
        // Entries that are no hash go as well, if they are folders; RemoveVersion turns down loose
        // files, which then keep the name's folder in place. When `keep` is not cached, removal is
        // tried on every version.
        if (!hash || *hash != keep) {
            // RemoveVersion stands first so that it runs for each entry passed to it; after
            // `removed ||` it would stop at the first success.
            removed = RemoveVersion(Root(), name, entry) || removed;
        }
    }
    RemoveIfEmpty(fs::path(Root()) / name);
    return removed;
}

bool BundleCache::ClearAllCachedVersions(std::string_view name) {
    if (!IsValidBundleName(name) || !IsRealFolder(Root()) || !IsRealFolder(fs::path(Root()) / name)) {
        return false;
    }
    std::error_code ec;
    return fs::remove_all(fs::path(Root()) / name, ec) > 0 && !ec;
}

bool BundleCache::ClearCache() {
    const fs::path root = Root();
    std::error_code ec;
    if (fs::symlink_status(root, ec).type() == fs::file_type::not_found) {
        return false;
    }
    // A link in the cache's place goes as a link; what it points to stays.
    return fs::remove_all(root, ec) > 0 && !ec;
}

std::shared_ptr<Bundle> BundleCache::OpenVerified(std::string_view archive, const Hash128& hash,
                                                  std::string& why) {
    // Compared first, so bytes with the wrong hash never reach Bundle::Open.
    const Hash128 actual = Hash128::OfArchive(archive);
    if (actual != hash) {
        why = "its hash is " + actual.ToString() + ", not " + hash.ToString();
        return nullptr;
    }
    return Bundle::Open(archive, why);
}

std::shared_ptr<Bundle> BundleCache::Store(std::string_view name, const Hash128& hash,
                                           std::string_view archive, std::string& why) {
    const std::string path = PathOf(name, hash);
    if (path.empty()) {
        // Built apart and moved in: GCC 12 at -O3 reports copying a short literal into `why` as an overflow.
        std::string message = Files::Printable(name);
        message.append("' with hash ").append(hash.ToString()).append(" can't be cached");
        why = std::move(message.insert(0, 1, '\''));
        return nullptr;
    }
    // Opened before anything is written, so a bad archive leaves the cache as it was. If the write
    // then fails, the opened bundle is dropped too, so a returned bundle is always one that was
    // stored.
    auto bundle = OpenVerified(archive, hash, why);
    if (!bundle) {
        return nullptr;
    }
    if (!NoLinksOnTheWay(Root(), name, hash.ToString()) || !Files::WriteAtomic(path, archive)) {
        why = "it can't be written to the cache";
        return nullptr;
    }
    return bundle;
}

namespace {
// Works from a finished path and asks nothing of Paths, so LoadAsync can run it off the main
// thread.
std::shared_ptr<Bundle> ReadVerified(const std::string& path, const Hash128& hash, std::string& why) {
    Files::ReadOptions options;
    // The file may have been replaced since IsVersionCached looked, so a link is refused here
    // again.
    options.followLinks = false;
    options.maxSize = Bundle::kMaxFileSize;
    const Files::ReadResult read = Files::Read(path, options);
    if (!read.text) {
        why = "the cached file " + read.reason;
        return nullptr;
    }
    return BundleCache::OpenVerified(*read.text, hash, why);
}
} // namespace

std::shared_ptr<Bundle> BundleCache::Load(std::string_view name, const Hash128& hash, std::string& why) {
    if (!IsVersionCached(name, hash)) {
        why = "it is not cached";
        return nullptr;
    }
    return ReadVerified(PathOf(name, hash), hash, why);
}

std::shared_ptr<Bundle::AsyncLoad> BundleCache::LoadAsync(std::string_view name, const Hash128& hash) {
    // The path is made here: the data folder setting is the main thread's.
    const std::string path = IsVersionCached(name, hash) ? PathOf(name, hash) : std::string();
    // Only copies go to the thread, as `name` is a view that may be gone by then. A version that
    // is not cached still gives an AsyncLoad, with the reason in error(), so callers need no null
    // check.
    return std::make_shared<Bundle::AsyncLoad>([path, hash](std::string& why) -> std::shared_ptr<Bundle> {
        if (path.empty()) {
            why = "it is not cached";
            return nullptr;
        }
        return ReadVerified(path, hash, why);
    });
}

} // namespace Engine::Bundles
