/*
 * Fetches the two manifests over HTTP as routines and hands each outcome to a callback. Both
 * fetches take the same path: build the address, let ContentLoader fill a local reply and flag,
 * reject the reply step by step, then save it and report it converted for use. Every path ends in
 * one onComplete call, and its flag is true only after the save. The routines use members after
 * they have waited, so a loader must outlive the fetch it started.
 */
#include "Common/AssetBundles/Loaders/ManifestLoaders.h"

#include "Common/AssetBundles/AssetBundleConstants.h"
#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "Common/AssetBundles/Loading/AssetBundleCache.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Common::AssetBundles {

namespace {

// Puts one "/" between items and none before the first, so {"a", "b", "c"} gives "a/b/c". An empty
// item still gets its slash: {"a", "", "b"} gives "a//b", which keeps later parts at their
// position.
std::string JoinUrl(std::initializer_list<std::string> items) {
    std::string url;
    for (const std::string& item : items) {
        // The address comparison singles out the first item; testing url.empty() alone would also
        // drop the slash after an empty first item.
        url += (url.empty() && &item == items.begin() ? "" : "/") + item;
    }
    return url;
}

// Logs the reply's status line; true when its status is 0.
bool StatusIsZero(const char* loader, const std::string& status, const std::string& error) {
    Engine::Debug::Log(std::string(loader) + " response: status = " + Engine::Files::Printable(status) +
                       " error = " + Engine::Files::Printable(error));
    const auto value = Dto::ParseStatus(status);
    // A status that doesn't parse is logged apart from a non-zero one, yet both make the function
    // return false: "0" passes, while "7" and "abc" don't.
    if (!value) {
        Engine::Debug::LogError(std::string(loader) + " status '" + Engine::Files::Printable(status) +
                                "' is not a number");
    } else if (*value != 0) {
        Engine::Debug::LogError(std::string(loader) + " the server answered status " +
                                std::to_string(*value) + "; its data is not used");
    }
    return value && *value == 0;
}

// Every entry names a bundle the cache can hold and carries a hash that parses; a manifest with one that
// doesn't is an error reply, not data.
bool EntriesAreUsable(const Dto::BundleManifestDto& manifest) {
    for (const auto& [group, entries] : manifest.groups) {
        for (const Dto::AssetDto& entry : entries) {
            // Both name tests are needed. CacheName cuts the folders away, so "a/b" is judged
            // there as "b", and the folder part is judged only by IsSafeRelativePath.
            const bool named = Engine::Files::IsSafeRelativePath(entry.name) &&
                               !AssetBundleCache::CacheName(entry.name).empty();
            if (!named || !ParseHash(entry.AssetFileHash).isValid()) {
                Engine::Debug::LogError("[BundleManifestLoader] the entry '" +
                                        Engine::Files::Printable(entry.name) +
                                        "' has no usable name or hash; the manifest is not used");
                // One bad entry rejects the whole manifest, so no caller works with part of one.
                return false;
            }
        }
    }
    // A manifest without groups gets here too, which is why the caller tests for that first.
    return true;
}

} // namespace

// The cohort parameter is sent with an empty value, and the query starts with "?", so it must
// follow a path that has no query yet.
std::string ManifestQuery(bool isTesting) {
    return std::string("?") + AssetBundleConstants::CohortParam + "=" + "&" +
           AssetBundleConstants::TestParam + "=" + (isTesting ? "1" : "0");
}

// The parameters are taken by value because the routine suspends: its frame then owns them, while
// a reference could outlive the caller's object.
Engine::Routine
VersionManifestLoader::DownloadManifest(bool isTesting,
                                        std::function<void(VersionManifestResult)> onComplete) {
    const std::string url = JoinUrl({AssetBundleConstants::ServerUrl(), AssetBundleConstants::ManifestApi,
                                     AssetBundleConstants::AppBundleName(), PlatformHelper::GetPlatformName(),
                                     Engine::Application::version()});
    Engine::Debug::Log("[VersionManifestLoader] Download from: " + Engine::Files::Printable(url));
    std::optional<Dto::CommonResponse<Dto::VersionManifestDto>> reply;
    bool ok = false;
    // LoadInto fills reply and ok, which live in this routine's frame, so they are read only after
    // the wait below.
    Engine::Routine load = m_ContentLoader.LoadInto(url + ManifestQuery(isTesting), reply, ok);
    co_await load;
    if (!ok) {
        onComplete({nullptr, false});
        co_return;
    }
    // This must come before the status test and the save, since both dereference what is checked
    // here.
    if (!reply || !reply->data) {
        Engine::Debug::LogError("[VersionManifestLoader] No Manifest found on server.");
        onComplete({nullptr, false});
        co_return;
    }
    if (!StatusIsZero("[VersionManifestLoader]", reply->status, reply->error)) {
        onComplete({nullptr, false});
        co_return;
    }
    Engine::Debug::Log("[VersionManifestLoader] Manifests downloaded ");
    // Saving comes after all the checks, so a rejected reply leaves the earlier file as it was,
    // and before the callback, which can count on Save having been called.
    m_FileWriter->Save(*reply->data, m_ManifestName);
    onComplete({ConverterVersionManifest::Convert(*reply->data), true});
}

Engine::Routine BundleManifestLoader::DownloadManifest(bool isTesting, std::string version,
                                                       std::function<void(BundleManifestResult)> onComplete) {
    const std::string url =
        JoinUrl({AssetBundleConstants::ServerUrl(), AssetBundleConstants::BundleApi,
                 AssetBundleConstants::AppBundleName(), PlatformHelper::GetPlatformName(), version});
    Engine::Debug::Log("[BundleManifestLoader] Download from: " + Engine::Files::Printable(url));
    Engine::Debug::Log(std::string("[BundleManifestLoader] download testing bundles: ") +
                       (isTesting ? "True" : "False"));
    std::optional<Dto::CommonResponse<Dto::BundleManifestDto>> reply;
    bool ok = false;
    Engine::Routine load = m_ContentLoader.LoadInto(url + ManifestQuery(isTesting), reply, ok);
    co_await load;
    if (!ok) {
        // Hands back the manifest kept from the last success, with false, so a caller can tell an
        // older manifest from a fresh one. The version loader keeps none and reports null here.
        onComplete({m_BundleManifestData, false});
        co_return;
    }
    if (!reply || !reply->data || reply->data->groups.empty()) {
        // Reached with data present only when it has no groups, so that case logs "Empty manifest"
        // and the others "No Manifest".
        Engine::Debug::LogError(reply && reply->data ? "[BundleManifestLoader] Empty manifest "
                                                     : "[BundleManifestLoader] No Manifest ");
        // A reply that arrived but can't be used reports null, not the kept manifest. The member
        // is left alone, so a later failed request can still report it.
        onComplete({nullptr, false});
        co_return;
    }
    // The status is tested first, so the entries of a reply with an error status aren't examined.
    if (!StatusIsZero("[BundleManifestLoader]", reply->status, reply->error) ||
        !EntriesAreUsable(*reply->data)) {
        onComplete({nullptr, false});
        co_return;
    }
    m_FileWriter->Save(*reply->data, m_ManifestName);
    // A new object replaces the pointer instead of changing the old manifest, so code still
    // holding the earlier one sees no change under it.
    m_BundleManifestData = std::make_shared<BundleManifestData>(*reply->data);
    onComplete({m_BundleManifestData, true});
}

} // namespace Common::AssetBundles
