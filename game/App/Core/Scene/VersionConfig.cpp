/*
 * Reads the build number from a built-in JSON resource and shows it in a sample label. Load turns
 * each failure it detects into one error log and an empty result, so callers only have to test the
 * optional.
 */
#include "App/Core/Scene/VersionConfig.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Version::VersionConfig, "Common.Version.VersionConfig")
    .Field("m_BuildNumber", &Common::Version::VersionConfig::m_BuildNumber);
DIGSITE_TYPE(Common::Version::VersionControllerExample, "Common.Version.VersionControllerExample")
    .Field("m_VersionInfo", &Common::Version::VersionControllerExample::m_VersionInfo);

namespace Common::Version {

std::optional<VersionConfig> VersionConfig::Load() {
    auto text = Engine::Resources::LoadText("VersionConfig");
    if (!text) {
        Engine::Debug::LogError("VersionConfig: the built-in resource is missing");
        return std::nullopt;
    }
    try {
        // The depth is checked on the raw text before the parser sees it. The throw lands in the
        // catch below, so too deep nesting and a syntax error end the same way.
        if (!Engine::JsonNestsWithin(*text)) {
            throw std::runtime_error("it nests deeper than " + std::to_string(Engine::kMaxJsonNesting) +
                                     " levels");
        }
        const auto json = nlohmann::ordered_json::parse(*text);
        VersionConfig config;
        Engine::Reflect::ReadContext ctx;
        ctx.file = "Resources/VersionConfig.json";
        if (!Engine::Reflect::JsonIO<VersionConfig>::Read(json, config, ctx, "")) {
            // Only the first recorded error is logged, or "unreadable" when the reader gave none.
            Engine::Debug::LogError("VersionConfig: " +
                                    (ctx.errors.empty() ? std::string("unreadable") : ctx.errors.front()));
            return std::nullopt;
        }
        return config;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("VersionConfig: invalid JSON: ") + e.what());
        return std::nullopt;
    }
}

void VersionControllerExample::Start() {
    // A config that is already set is kept and not loaded again. If loading fails, the brackets
    // stay empty, as in "Version 1.2.0 ()".
    if (!m_VersionConfig) {
        m_VersionConfig = VersionConfig::Load();
    }
    if (auto* label = m_VersionInfo.Get()) {
        label->SetText("Version " + Engine::Application::version() + " (" +
                       (m_VersionConfig ? m_VersionConfig->GetBuildNumber() : std::string()) + ")");
    }
}

} // namespace Common::Version
