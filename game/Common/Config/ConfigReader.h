#pragma once
// Reads configuration texts from the built-in resources, one parser per configuration class, and
// keeps each parsed configuration.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Common/CommonUtils/Result.h"
#include "Common/Config/IConfig.h"
#include "Common/Config/IConfigParser.h"

namespace Common::Config::Reader {

// Marker of the configuration reader.
class IConfigReader {
public:
    virtual ~IConfigReader() = default;
};

class ConfigReader : public IConfigReader {
public:
    ConfigReader() = default;
    explicit ConfigReader(std::vector<Parsing::IConfigParser*> parsers)
        : m_InjectedParsers(std::move(parsers)) {}

    // Files each parser under the class it makes; a second parser for a class is logged and dropped.
    void Init();

    // Parsed once and kept; nothing (logged) when the text is missing, nothing when it does not parse.
    template <typename TConfig> [[nodiscard]] Common::Utils::Result<std::shared_ptr<TConfig>> GetConfig() {
        auto config = GetConfig(typeid(TConfig));
        if (!config.IsExist()) {
            return Common::Utils::Result<std::shared_ptr<TConfig>>::Fail();
        }
        auto typed = std::dynamic_pointer_cast<TConfig>(config.Object());
        return typed ? Common::Utils::Result<std::shared_ptr<TConfig>>::Success(std::move(typed))
                     : Common::Utils::Result<std::shared_ptr<TConfig>>::Fail();
    }
    [[nodiscard]] Common::Utils::Result<std::shared_ptr<IConfig>> GetConfig(std::type_index configType);
    // Logs "Не смог загрузить конфиг по пути [path]" when the resource is missing.
    [[nodiscard]] Common::Utils::Result<std::string> LoadConfig(const std::string& path);
    [[nodiscard]] std::optional<std::string> LoadFromResources(const std::string& path);

    std::vector<Parsing::IConfigParser*> m_InjectedParsers;

private:
    std::unordered_map<std::type_index, std::shared_ptr<IConfig>> m_Configs;
    std::unordered_map<std::type_index, Parsing::IConfigParser*> m_Parsers;
};

} // namespace Common::Config::Reader
