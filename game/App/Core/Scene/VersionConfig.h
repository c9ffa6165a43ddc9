#pragma once
// The build number shipped with the game, read from the built-in resource "VersionConfig".
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Common::Version {

class VersionConfig {
public:
    void SetBuildNumber(std::string buildNumber) { m_BuildNumber = std::move(buildNumber); }
    [[nodiscard]] const std::string& GetBuildNumber() const { return m_BuildNumber; }

    // The built-in "VersionConfig"; none (and an error log) when it is missing or unreadable.
    [[nodiscard]] static std::optional<VersionConfig> Load();

    std::string m_BuildNumber;
};

// A sample label: "Version <app version> (<build number>)".
class VersionControllerExample : public Engine::Component {
public:
    void Start() override;

    Engine::Ref<Engine::UI::Text> m_VersionInfo;
    std::optional<VersionConfig> m_VersionConfig;
};

} // namespace Common::Version
