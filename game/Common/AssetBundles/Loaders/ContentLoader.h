#pragma once
// The content server's GET: two attempts (3 s, then 6 s), the reply read as T. A reply that does not
// read as T fails at once, without another attempt.
#include <optional>
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "Common/AssetBundles/Dto/ManifestDtos.h"
#include "engine/tasks/Routine.h"

namespace Common::AssetBundles {

class ContentLoader {
public:
    // The reply's text, or none (the request failed; already logged).
    using TextCallback = std::function<void(std::optional<std::string> text)>;

    // onComplete gets (the content, true) on success, (none, true) for an empty reply, (none, false) on
    // a failure.
    template <typename T>
    Engine::Routine Load(std::string url, ProgressCallback onProgress,
                         ResultCallback<std::optional<T>> onComplete) {
        return Get(std::move(url), std::move(onProgress), [onComplete, url](std::optional<std::string> text) {
            if (!text) {
                onComplete(std::nullopt, false, "");
                return;
            }
            T content;
            std::string error;
            bool nothing = false;
            if (Dto::ReadJson(*text, content, error, nothing)) {
                onComplete(std::move(content), true, "");
            } else if (nothing) {
                onComplete(std::nullopt, true, "");
            } else {
                LogUnreadable(url, error);
                onComplete(std::nullopt, false, "");
            }
        });
    }

    // Load, its outcome written into `content` and `ok` (which must outlive the routine): for a caller
    // that awaits it in its own routine.
    template <typename T> Engine::Routine LoadInto(std::string url, std::optional<T>& content, bool& ok) {
        return Load<T>(std::move(url), nullptr,
                       [&content, &ok](std::optional<T> reply, bool result, const std::string&) {
                           content = std::move(reply);
                           ok = result;
                       });
    }

private:
    Engine::Routine Get(std::string url, ProgressCallback onProgress, TextCallback onComplete);
    static void LogUnreadable(const std::string& url, const std::string& error);
};

} // namespace Common::AssetBundles
