#pragma once
// Turns the text of one configuration resource into its configuration class.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "Common/CommonUtils/Result.h"
#include "Common/Config/IConfig.h"

namespace Common::Config::Parsing {

class IConfigParser {
public:
    virtual ~IConfigParser() = default;
    // The resource path of its text, without extension.
    [[nodiscard]] virtual std::string GetConfigName() const = 0;
    // The configuration class it makes.
    [[nodiscard]] virtual std::type_index GetConfigType() const = 0;
    [[nodiscard]] virtual Common::Utils::Result<std::shared_ptr<IConfig>> Parse(std::string_view config) = 0;
};

} // namespace Common::Config::Parsing
