/*
 * Passes the version through from the engine and keeps the environment as a preference that is
 * read afresh on each call, so a change shows at the next Environment call.
 */
#include "Common/ResourceManager/VersionHelper.h"

#include "engine/core/Application.h"
#include "engine/core/Prefs.h"

namespace ResourceManager {

namespace {
constexpr const char* kEnvironmentKey = "environment.address";
}

std::string VersionHelper::BundleVersion() {
    return Engine::Application::version();
}

std::string VersionHelper::Environment() {
    return Engine::Prefs::GetString(kEnvironmentKey, "prod");
}

void VersionHelper::SetEnvironment(const std::string& environment) {
    Engine::Prefs::SetString(kEnvironmentKey, environment);
    (void)Engine::Prefs::Save();
}

} // namespace ResourceManager
