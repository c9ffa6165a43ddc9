#pragma once
// Bundles shipped with the game: the files of the platform's folder of the shipped content
// (content/Linux/NAME).
#include <functional>
#include <string>

#include "Common/AssetBundles/Data/BundleTypes.h"
#include "engine/tasks/Routine.h"

namespace Common::AssetBundles {

class IStreamingAssetsService {
public:
    virtual ~IStreamingAssetsService() = default;
    [[nodiscard]] virtual std::string GetPathStreamingAsset() const = 0;
    // Empty for a name that is not a safe relative path.
    [[nodiscard]] virtual std::string PathInStreamingAssets(const std::string& name) const = 0;
    [[nodiscard]] virtual AssetBundle LoadBundleSync(const std::string& name) = 0;
    virtual Engine::Routine LoadBundleAsync(std::string name,
                                            std::function<void(AssetBundle, bool)> callback) = 0;
};

class StreamingAssetsService : public IStreamingAssetsService {
public:
    [[nodiscard]] std::string GetPathStreamingAsset() const override;
    [[nodiscard]] std::string PathInStreamingAssets(const std::string& name) const override;
    // The shipped bundle, or none logged "Loading error in Streaming Assets " with its path.
    [[nodiscard]] AssetBundle LoadBundleSync(const std::string& name) override;
    Engine::Routine LoadBundleAsync(std::string name,
                                    std::function<void(AssetBundle, bool)> callback) override;
};

} // namespace Common::AssetBundles
