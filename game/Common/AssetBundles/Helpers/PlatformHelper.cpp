/*
 * Gives the loaders the platform's folder name, a network check and one way of joining paths, all
 * as static functions without state.
 */
#include "Common/AssetBundles/Helpers/PlatformHelper.h"

#include <algorithm>

#include "engine/net/Reachability.h"

namespace Common::AssetBundles {

std::string PlatformHelper::GetPlatformForAssetBundles(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::OSXPlayer:
        return "OSX";
    case RuntimePlatform::WindowsPlayer:
        return "Windows";
    case RuntimePlatform::IPhonePlayer:
        return "iOS";
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::WebGLPlayer:
        return "WebGL";
    case RuntimePlatform::tvOS:
        return "tvOS";
    case RuntimePlatform::LinuxPlayer:
        return "Linux";
    // Editor has no content folder name and leaves the switch for the empty result, as would a
    // value outside the enumeration.
    case RuntimePlatform::Editor:
        break;
    }
    return {};
}

std::string PlatformHelper::GetPlatformName() {
    return GetPlatformForAssetBundles(RuntimePlatform::LinuxPlayer);
}

bool ConnectionChecker::IsConnected() {
    return Engine::Net::Reachability::Get() != Engine::Net::Reachability::kNotReachable;
}

std::string PathHelper::Combine(std::initializer_list<std::string> parts) {
    std::string path;
    for (const std::string& part : parts) {
        // Skipping empty parts avoids stray separators, and a part already ending in "/" gets no
        // second one: {"a/", "", "b"} gives "a/b".
        if (part.empty()) {
            continue;
        }
        if (!path.empty() && path.back() != '/') {
            path += '/';
        }
        path += part;
    }
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

} // namespace Common::AssetBundles
