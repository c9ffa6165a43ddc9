#pragma once
// The small records of the asset-bundle service: a request's outcome, its progress, the drained event's
// argument, a request waiting for the bundle manifest, and the callbacks that carry them.
#include <functional>
#include <memory>
#include <string>

namespace Engine::Bundles {
class Bundle;
}

namespace Common::AssetBundles {

// A loaded bundle; none stands for "no bundle".
using AssetBundle = std::shared_ptr<Engine::Bundles::Bundle>;

struct DownloadProgress {
    float Progress = 0;
    std::string Name;
};

// The outcome of one bundle request.
struct BundleComplete {
    AssetBundle Bundle;
    std::string BundleName;
    bool Result = false;
};

// The drained event: true when the download queue emptied, false when no version manifest could be read.
class AllBundleLoadingFromServerOnlyComplete {
public:
    explicit AllBundleLoadingFromServerOnlyComplete(bool result) : m_Result(result) {}
    [[nodiscard]] bool Result() const { return m_Result; }

private:
    bool m_Result = false;
};

using BundleCompleteCallback = std::function<void(const BundleComplete&)>;
using DownloadProgressCallback = std::function<void(const DownloadProgress&)>;
template <typename T>
using ResultCallback = std::function<void(T content, bool result, const std::string& error)>;
using ProgressCallback = std::function<void(float progress)>;

// A request made before the bundle manifest was known.
struct WaitingBundles {
    std::string Name;
    BundleCompleteCallback CompleteCallback;
    DownloadProgressCallback ProgressCallback;
};

} // namespace Common::AssetBundles
