/*
 * Converts the parsed manifests into the in-memory form that the service searches, and turns hash
 * text into engine hashes, with the zero hash as the answer to bad input.
 */
#include "Common/AssetBundles/Data/ManifestData.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Common::AssetBundles {

void VersionManifestData::PrintAll() const {
    for (const VersionBundleData& entry : VersionBundleDatas) {
        Engine::Debug::LogError(Engine::Files::Printable(entry.Name + " " + entry.Version + " " + entry.Hash +
                                                         " " + entry.DownloadType));
    }
}

std::shared_ptr<VersionManifestData> ConverterVersionManifest::Convert(const Dto::VersionManifestDto& dto) {
    auto data = std::make_shared<VersionManifestData>();
    data->Version = dto.bundle_version;
    for (const Dto::VersionBundleDto& entry : dto.assets) {
        // Filled by position: all four fields are strings, so a changed order in VersionBundleData
        // would still compile but mix them up.
        data->VersionBundleDatas.push_back({entry.bundleName, entry.version, entry.hash, entry.downloadType});
    }
    return data;
}

Engine::Bundles::Hash128 ParseHash(std::string_view text) {
    if (const auto hash = Engine::Bundles::Hash128::Parse(text)) {
        return *hash;
    }
    // Caps the quoted text at 64 characters, so a long malformed value can't flood the log.
    std::string why = Engine::Files::Printable(text.substr(0, 64));
    why.insert(0, 1, '\'').append("' is not 32 hexadecimal digits");
    Engine::Debug::LogError("Hash128.Parse error: " + why);
    Engine::Debug::LogException("FormatException: " + why);
    return {};
}

BundleManifestData::BundleManifestData(Dto::BundleManifestDto dto) : m_BundleManifestDto(std::move(dto)) {
    // Flattens the groups into one list of copies; duplicates stay, and look-ups take the first.
    for (const auto& [group, entries] : m_BundleManifestDto.groups) {
        m_Bundles.insert(m_Bundles.end(), entries.begin(), entries.end());
    }
}

Engine::Bundles::Hash128 BundleManifestData::GetAssetBundleHash(std::string_view name) const {
    // For example, "rooms/hall" is looked up as "hall"; a name without a slash is used whole.
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos) {
        name = name.substr(slash + 1);
    }
    for (const Dto::AssetDto& entry : m_Bundles) {
        if (entry.name == name) {
            return ParseHash(entry.AssetFileHash);
        }
    }
    return {};
}

} // namespace Common::AssetBundles
