/*
 * The server address and app name are read from the current network settings at each call; nothing
 * is cached here.
 */
#include "Common/AssetBundles/AssetBundleConstants.h"

#include "engine/net/NetworkSettings.h"

namespace Common::AssetBundles {

std::string AssetBundleConstants::ServerUrl() {
    return Engine::Net::NetworkSettings::Current().contentServerUrl;
}

std::string AssetBundleConstants::AppBundleName() {
    return Engine::Net::NetworkSettings::Current().contentAppName;
}

} // namespace Common::AssetBundles
