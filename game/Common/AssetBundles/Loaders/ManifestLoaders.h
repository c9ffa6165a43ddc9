#pragma once
// The two manifest fetches from the content server. A reply is used, and saved for later runs, only
// when its "status" is 0 and its "data" reads (and, for the bundle manifest, holds a group and only
// entries with a usable name and hash); any other reply changes no saved file.
#include <functional>
#include <memory>
#include <string>

#include "Common/AssetBundles/Data/ManifestData.h"
#include "Common/AssetBundles/Loaders/ContentLoader.h"
#include "Common/AssetBundles/Loaders/FileWriter.h"
#include "engine/tasks/Routine.h"

namespace Common::AssetBundles {

class IVersionManifestLoader {
public:
    virtual ~IVersionManifestLoader() = default;
    [[nodiscard]] virtual std::string GetFileName() const = 0;
    virtual Engine::Routine DownloadManifest(bool isTesting,
                                             std::function<void(VersionManifestResult)> onComplete) = 0;
};

class IBundleManifestLoader {
public:
    virtual ~IBundleManifestLoader() = default;
    [[nodiscard]] virtual std::string GetFileName() const = 0;
    virtual Engine::Routine DownloadManifest(bool isTesting, std::string version,
                                             std::function<void(BundleManifestResult)> onComplete) = 0;
};

// "?cohort=&test=0" (test=1 when testing): the query both requests carry.
[[nodiscard]] std::string ManifestQuery(bool isTesting);

class VersionManifestLoader : public IVersionManifestLoader {
public:
    explicit VersionManifestLoader(FileWriter<Dto::VersionManifestDto>* fileWriter)
        : m_FileWriter(fileWriter) {}
    [[nodiscard]] std::string GetFileName() const override { return m_ManifestName; }
    // ServerUrl/api/manifest/AppBundleName/platform/app version + the query.
    Engine::Routine DownloadManifest(bool isTesting,
                                     std::function<void(VersionManifestResult)> onComplete) override;

private:
    static constexpr const char* m_ManifestName = "VersionManifest.json";
    FileWriter<Dto::VersionManifestDto>* m_FileWriter = nullptr;
    ContentLoader m_ContentLoader;
};

class BundleManifestLoader : public IBundleManifestLoader {
public:
    explicit BundleManifestLoader(FileWriter<Dto::BundleManifestDto>* fileWriter)
        : m_FileWriter(fileWriter) {}
    [[nodiscard]] std::string GetFileName() const override { return m_ManifestName; }
    // ServerUrl/api/bundles/AppBundleName/platform/version + the query. A failed request reports the
    // manifest this loader fetched last (none before a first success).
    Engine::Routine DownloadManifest(bool isTesting, std::string version,
                                     std::function<void(BundleManifestResult)> onComplete) override;

private:
    static constexpr const char* m_ManifestName = "BundleManifest.json";
    FileWriter<Dto::BundleManifestDto>* m_FileWriter = nullptr;
    ContentLoader m_ContentLoader;
    std::shared_ptr<BundleManifestData> m_BundleManifestData;
};

} // namespace Common::AssetBundles
