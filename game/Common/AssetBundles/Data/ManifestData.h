#pragma once
// The manifests in memory: the version manifest's entries and the bundle manifest's entries in one list,
// with the hash look-up and the outcomes of the two fetches.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Common/AssetBundles/Dto/ManifestDtos.h"
#include "engine/bundles/Hash128.h"

namespace Common::AssetBundles {

struct VersionBundleData {
    std::string Name;
    std::string Version;
    std::string Hash;
    std::string DownloadType;
};

class VersionManifestData {
public:
    std::vector<VersionBundleData> VersionBundleDatas;
    std::string Version;
    // Logs each entry as an error line: name, version, hash and download type.
    void PrintAll() const;
};

class ConverterVersionManifest {
public:
    [[nodiscard]] static std::shared_ptr<VersionManifestData> Convert(const Dto::VersionManifestDto& dto);
};

// The engine's hash from its text: exactly 32 hex digits in either case. Anything else logs the error
// "Hash128.Parse error: " with the reason and gives the zero hash, which no cache operation accepts.
[[nodiscard]] Engine::Bundles::Hash128 ParseHash(std::string_view text);

class BundleManifestData {
public:
    explicit BundleManifestData(Dto::BundleManifestDto dto);
    [[nodiscard]] const std::vector<Dto::AssetDto>& GetAssetBundleDtos() const { return m_Bundles; }
    [[nodiscard]] const Dto::BundleManifestDto& dto() const { return m_BundleManifestDto; }
    // The parsed "AssetFileHash" of the first entry named like the part of `name` after its last "/";
    // the zero hash when there is none.
    [[nodiscard]] Engine::Bundles::Hash128 GetAssetBundleHash(std::string_view name) const;

private:
    Dto::BundleManifestDto m_BundleManifestDto;
    std::vector<Dto::AssetDto> m_Bundles;
};

// (The data member is named Data: C++ can't give a member its type's name.)
struct VersionManifestResult {
    std::shared_ptr<VersionManifestData> Data;
    bool Result = false;
};

struct BundleManifestResult {
    std::shared_ptr<BundleManifestData> Data;
    bool Result = false;
};

} // namespace Common::AssetBundles
