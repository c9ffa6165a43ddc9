#pragma once
// Post-processing of every translation in one language (e.g. shaping right-to-left text).
#include <string>

#include "Localization/Runtime/LanguageISO.h"

namespace TarnPlugins::Localization {

class ILanguageHandler {
public:
    virtual ~ILanguageHandler() = default;
    [[nodiscard]] virtual SystemLanguage TargetLanguage() const = 0;
    [[nodiscard]] virtual std::string Process(const std::string& text) = 0;
};

} // namespace TarnPlugins::Localization
