/*
 * Turns a bundle name into a path in the shipped content and loads the bundle from there, either
 * within the call or as a routine. Both loaders get their path from PathInStreamingAssets, which
 * checks the name before it joins it to a folder. An empty path stands for a rejected name, and
 * both loaders then report a null bundle without starting a load.
 */
#include "Common/AssetBundles/Loading/StreamingAssetsService.h"

#include "Common/AssetBundles/Helpers/PlatformHelper.h"
#include "engine/bundles/Bundle.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace Common::AssetBundles {

std::string StreamingAssetsService::GetPathStreamingAsset() const {
    return PathHelper::Combine({Engine::Paths::ContentRoot(), PlatformHelper::GetPlatformName()});
}

std::string StreamingAssetsService::PathInStreamingAssets(const std::string& name) const {
    if (!Engine::Files::IsSafeRelativePath(name)) {
        Engine::Debug::LogError("[StreamingAssetsService] the bundle name '" +
                                Engine::Files::Printable(name) + "' is not a path inside the shipped folder");
        return {};
    }
    // A test's content overlay may hold the file in place of the shipped one.
    const std::string relative = PathHelper::Combine({PlatformHelper::GetPlatformName(), name});
    // The lookup takes the platform folder and the name together, as in "Linux/NAME". When it
    // finds nothing, the plain shipped path is returned without a test that the file exists, so a
    // missing file shows up only when it is loaded.
    if (const auto found = Engine::Paths::FindContent(relative)) {
        return *found;
    }
    return PathHelper::Combine({GetPathStreamingAsset(), name});
}

AssetBundle StreamingAssetsService::LoadBundleSync(const std::string& name) {
    const std::string path = PathInStreamingAssets(name);
    std::string why;
    AssetBundle bundle = path.empty() ? nullptr : Engine::Bundles::Bundle::LoadFromFile(path, why);
    // Reached with a null bundle both for a rejected name, where the path is empty, and for a
    // failed load.
    if (!bundle) {
        Engine::Debug::Log("Loading error in Streaming Assets " + Engine::Files::Printable(path));
    }
    return bundle;
}

// The name and callback are taken by value so that the routine owns them while it is suspended;
// references could outlive the caller's objects.
Engine::Routine StreamingAssetsService::LoadBundleAsync(std::string name,
                                                        std::function<void(AssetBundle, bool)> callback) {
    Engine::Debug::Log("Start to load bundle from StreamingAssets: [" + Engine::Files::Printable(name) + "]");
    const std::string path = PathInStreamingAssets(name);
    if (path.empty()) {
        // Failure is reported through the callback too, so a caller waiting for it is not left
        // hanging.
        callback(nullptr, false);
        co_return;
    }
    const auto load = Engine::Bundles::Bundle::LoadFromFileAsync(path);
    // The condition captures its own copy of the load handle, and the bundle is read only after
    // isDone() has answered true.
    Engine::WaitUntil loaded{[load] { return load->isDone(); }};
    co_await loaded;
    const AssetBundle bundle = load->bundle();
    callback(bundle, bundle != nullptr);
}

} // namespace Common::AssetBundles
