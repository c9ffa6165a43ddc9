#pragma once
// The content server's paths, query keys and request limits; its address and the app's name on it are
// settings (content_server_url and content_app_name of the network settings, empty as shipped).
#include <string>

namespace Common::AssetBundles {

struct AssetBundleConstants {
    [[nodiscard]] static std::string ServerUrl();
    static constexpr const char* ManifestApi = "api/manifest";
    static constexpr const char* BundleApi = "api/bundles";
    [[nodiscard]] static std::string AppBundleName();
    static constexpr const char* CohortParam = "cohort";
    static constexpr const char* TestParam = "test";
    static constexpr int Timeout = 3;
    static constexpr int MaxTries = 2;
};

struct DownloadType {
    static constexpr const char* Download = "download";
    static constexpr const char* Streaming = "streaming";
};

} // namespace Common::AssetBundles
