/*
 * Serves parsed configurations by class: the first request loads and parses the text, later ones
 * get the kept object. Init has to run before the first GetConfig, because it builds the parser
 * index from the injected list; the registration names it as the init method. GetConfig then goes
 * from type to parser, from the parser's name to a resource text, and from that text to the
 * result.
 */
#include "Common/Config/ConfigReader.h"

#include "Tessel/Runtime/Attributes/Controller.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Common::Config::Parsing::IConfigParser, "Common.Config.Parsing.IConfigParser").Module("Common");
DIGSITE_TYPE(Common::Config::Reader::IConfigReader, "Common.Config.Reader.IConfigReader").Module("Common");
DIGSITE_TYPE(Common::Config::Reader::ConfigReader, "Common.Config.Reader.ConfigReader")
    .Module("Common")
    .Implements<Common::Config::Reader::IConfigReader>()
    .Marker(Tessel::Controller().InitMethod("Init"))
    .Field("m_InjectedParsers", &Common::Config::Reader::ConfigReader::m_InjectedParsers, Tessel::Inject{})
    .Method("Init", &Common::Config::Reader::ConfigReader::Init);

namespace Common::Config::Reader {

void ConfigReader::Init() {
    // Clearing both maps lets Init start over; callers that already hold a configuration keep
    // theirs through the shared pointer.
    m_Configs.clear();
    m_Parsers.clear();
    m_Configs.reserve(m_InjectedParsers.size());
    m_Parsers.reserve(m_InjectedParsers.size());
    for (Parsing::IConfigParser* parser : m_InjectedParsers) {
        if (!parser) {
            continue;
        }
        // emplace doesn't overwrite, so of two parsers for one class the earlier in the injected
        // list stays.
        if (!m_Parsers.emplace(parser->GetConfigType(), parser).second) {
            Engine::Debug::LogError("ConfigReader: a second parser for the configuration of [" +
                                    parser->GetConfigName() + "] is ignored");
        }
    }
}

Common::Utils::Result<std::shared_ptr<IConfig>> ConfigReader::GetConfig(std::type_index configType) {
    using R = Common::Utils::Result<std::shared_ptr<IConfig>>;
    if (const auto it = m_Configs.find(configType); it != m_Configs.end()) {
        return R::Success(it->second);
    }
    const auto parser = m_Parsers.find(configType);
    if (parser == m_Parsers.end()) {
        Engine::Debug::LogError(std::string("ConfigReader: no parser for the configuration ") +
                                configType.name());
        return R::Fail();
    }
    auto text = LoadConfig(parser->second->GetConfigName());
    if (!text.IsExist()) {
        Engine::Debug::LogError("Не смог загрузить конфиг");
        return R::Fail();
    }
    auto parsed = parser->second->Parse(text.Object());
    // A successful result may still hold a null pointer; storing it would make later requests
    // succeed with nothing.
    if (!parsed.IsExist() || !parsed.Object()) {
        return R::Fail();
    }
    // Only successes are stored, so a failed type is loaded and parsed again at the next request.
    m_Configs[configType] = parsed.Object();
    return R::Success(parsed.Object());
}

Common::Utils::Result<std::string> ConfigReader::LoadConfig(const std::string& path) {
    // This tests whether a text was found, not whether it has content: an empty resource still
    // goes to the parser.
    if (auto text = LoadFromResources(path)) {
        return Common::Utils::Result<std::string>::Success(std::move(*text));
    }
    Engine::Debug::LogError("Не смог загрузить конфиг по пути [" + path + "]");
    return Common::Utils::Result<std::string>::Fail();
}

std::optional<std::string> ConfigReader::LoadFromResources(const std::string& path) {
    return Engine::Resources::LoadText(path);
}

} // namespace Common::Config::Reader
