#pragma once
// Column codes of a translation table's header row, and the device languages they stand for.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace TarnPlugins::Localization {

enum class LanguageISO : int32_t {
    KEY = 0,
    EN,
    RU,
    DE,
    ES,
    PT,
    IT,
    FR,
    JA,
    KO,
    HI,
    ZHHANT,
    IN,
    MS,
    DA,
    NL,
    NO,
    FI,
    TH,
    SV,
    VI,
    BG,
    HR,
    CS,
    HU,
    LV,
    LT,
    RO,
    PL,
    SR,
    SK,
    SL,
    UK,
    EL,
    NRM,
    GA,
    LB,
    HE,
    FIL,
    ZHHANS,
    SW,
    AF,
    AR,
};
inline constexpr int32_t LanguageISOCount = 43;

// The device's language numbers, as stored in the language configuration and the language file.
enum class SystemLanguage : int32_t {
    Afrikaans = 0,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown,
};

// "EN", "ZHHANT"; a number for a value outside the codes.
[[nodiscard]] std::string ToString(LanguageISO code);
// "Key" for KEY, "English" for EN, "Arabic" for AR; the code's name otherwise.
[[nodiscard]] std::string Description(LanguageISO code);
// "English", "SerboCroatian"; a number for a value outside the languages.
[[nodiscard]] std::string ToString(SystemLanguage language);

// A code by its exact name, or by a decimal number (any value, as the header row may hold one).
// Surrounding white space is ignored.
[[nodiscard]] std::optional<LanguageISO> ParseLanguageISO(std::string_view text);
// The device language of a locale name: "ru", "ru_RU.UTF-8", "pt-BR", "zh_TW"; Unknown for others.
[[nodiscard]] SystemLanguage SystemLanguageFromLocale(std::string_view locale);

} // namespace TarnPlugins::Localization
