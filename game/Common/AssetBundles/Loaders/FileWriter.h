#pragma once
// A manifest's saved file (in the persistent data folder) and its shipped copy (in the platform's folder
// of the shipped content). Saves are atomic: a failed write is logged and leaves the old file as it was.
#include <optional>
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/AssetBundles/Dto/ManifestDtos.h"
#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "Common/CommonUtils/Result.h"
#include "Common/WebRequests/WebManager.h"
#include "engine/tasks/Routine.h"

namespace Common::AssetBundles {

namespace Detail {
[[nodiscard]] std::string PersistentPath(const std::string& name);
[[nodiscard]] std::string ShippedPath(const std::string& name);
bool SaveText(const std::string& path, const std::string& text);
// The file's text, or none with the lines ReadFile names logged.
[[nodiscard]] std::optional<std::string> ReadSaved(const std::string& path);
void LogUnreadable(const std::string& path, const std::string& why, bool nothing);
} // namespace Detail

template <typename T> class FileWriter {
public:
    [[nodiscard]] std::string GetFullPath(const std::string& name) const {
        return Detail::PersistentPath(name);
    }
    [[nodiscard]] std::string GetStreamingPath(const std::string& name) const {
        return Detail::ShippedPath(name);
    }

    // Indented JSON, written atomically; false (logged) when the write fails.
    bool Save(const T& manifest, const std::string& name) const {
        return Detail::SaveText(GetFullPath(name), Dto::WriteJson(manifest));
    }
    [[nodiscard]] Common::Utils::Result<T> Read(const std::string& name) const {
        return ReadFile(GetFullPath(name));
    }
    // A parsed object gives success; an empty or missing file, or one that does not read, is logged and
    // fails.
    [[nodiscard]] Common::Utils::Result<T> ReadFile(const std::string& path) const {
        const auto text = Detail::ReadSaved(path);
        if (!text) {
            return {};
        }
        T value;
        std::string why;
        bool nothing = false;
        if (!Dto::ReadJson(*text, value, why, nothing)) {
            Detail::LogUnreadable(path, why, nothing);
            return {};
        }
        return Common::Utils::Result<T>::Success(std::move(value));
    }
    Engine::Routine ReadFromStreaming(std::string name, ResultCallback<std::optional<T>> onComplete) const {
        return ReadFileFromAndroid(GetStreamingPath(name), std::move(onComplete));
    }
    // Through the HTTP layer's GET (its four attempts), on every platform.
    Engine::Routine ReadFileFromAndroid(std::string path, ResultCallback<std::optional<T>> onComplete) const {
        return Common::WebRequests::WebManager::RequestRoutine<T>(std::move(path), nullptr,
                                                                  std::move(onComplete));
    }
};

} // namespace Common::AssetBundles

// The GET reads manifests as the saved files are read (a bundle manifest is an object of groups).
template <> struct Common::WebRequests::ReplyForm<Common::AssetBundles::Dto::VersionManifestDto> {
    static bool Read(std::string_view text, Common::AssetBundles::Dto::VersionManifestDto& value,
                     bool& present, std::string& error) {
        return Common::AssetBundles::Dto::ReadReplyForm(text, value, present, error);
    }
};
template <> struct Common::WebRequests::ReplyForm<Common::AssetBundles::Dto::BundleManifestDto> {
    static bool Read(std::string_view text, Common::AssetBundles::Dto::BundleManifestDto& value,
                     bool& present, std::string& error) {
        return Common::AssetBundles::Dto::ReadReplyForm(text, value, present, error);
    }
};
