#pragma once
// The app's version and the environment it talks to ("environment.address" in the preferences, "prod"
// by default).
#include <string>

namespace ResourceManager {

class VersionHelper {
public:
    [[nodiscard]] static std::string BundleVersion();
    [[nodiscard]] static std::string Environment();
    // Writes the preference and saves the preference store at once.
    static void SetEnvironment(const std::string& environment);
};

} // namespace ResourceManager
