#pragma once
// Platform names for content folders and content-server requests.
#include <string>

namespace Common::AssetBundles {

enum class RuntimePlatform {
    OSXPlayer,
    WindowsPlayer,
    IPhonePlayer,
    Android,
    WebGLPlayer,
    tvOS,
    LinuxPlayer,
    Editor
};

class PlatformHelper {
public:
    // "OSX", "Windows", "iOS", "Android", "WebGL", "tvOS", "Linux"; empty for every other platform.
    [[nodiscard]] static std::string GetPlatformForAssetBundles(RuntimePlatform platform);
    // The running platform's name ("Linux").
    [[nodiscard]] static std::string GetPlatformName();
};

// Whether the device reports a network (reachability not 0).
class ConnectionChecker {
public:
    [[nodiscard]] static bool IsConnected();
};

class PathHelper {
public:
    // The parts joined with "/" (the platform's separator), every backslash then turned into "/".
    [[nodiscard]] static std::string Combine(std::initializer_list<std::string> parts);
};

} // namespace Common::AssetBundles
