#pragma once
// Conversions between device languages and table column codes.
#include "Localization/Runtime/LanguageISO.h"

namespace TarnPlugins::Localization {

class LanguageConvertor {
public:
    // Device language to code: AR, FR, DE, JA, RU and ES; EN for every other language.
    [[nodiscard]] static LanguageISO GetLanguage(SystemLanguage language);
    // Code to device language; English for KEY, EN, MS, NRM, GA, LB, FIL, SW and unknown values.
    [[nodiscard]] static SystemLanguage GetLanguage(LanguageISO code);
};

} // namespace TarnPlugins::Localization
