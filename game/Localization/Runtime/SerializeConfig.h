#pragma once
// The language configuration {"availableLanguages": [...]} and the language file {"CurrentLanguage": n}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Localization/Runtime/LanguageISO.h"

namespace TarnPlugins::Localization {

struct SerializeConfig {
    std::vector<SystemLanguage> availableLanguages;

    // English alone.
    static SerializeConfig Default();
    // Throws std::exception when the text is not such an object.
    static SerializeConfig FromJson(std::string_view json);
    // Without indentation.
    [[nodiscard]] std::string ToJson() const;
};

struct RuntimeLanguageInfo {
    SystemLanguage CurrentLanguage = SystemLanguage::English;

    static RuntimeLanguageInfo FromJson(std::string_view json);
    [[nodiscard]] std::string ToJson() const;
};

} // namespace TarnPlugins::Localization
