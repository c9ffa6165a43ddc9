/*
 * Turns column codes and device languages into text and back. The two name tables are indexed by
 * the numeric enum values, so printing is a bounds check and an array read, and parsing a code is
 * a search whose index becomes the enum value. Numbers outside the tables are kept rather than
 * rejected: they print as decimals, and ParseLanguageISO reads such decimals back. Locale names
 * take a separate path, split into language and region and then looked up in a table of their own.
 */
#include "Localization/Runtime/LanguageISO.h"

#include <array>
#include <charconv>

namespace TarnPlugins::Localization {

namespace {

// Entry i must be the name of the LanguageISO with value i, so a new code goes to the same
// position here and in the enum, and LanguageISOCount grows with it. A swapped pair would make
// both printing and parsing pick the wrong column without an error. For example, index 11 is
// "ZHHANT", which is LanguageISO::ZHHANT.
constexpr std::array<std::string_view, LanguageISOCount> kCodes = {
    "KEY", "EN", "RU", "DE", "ES",  "PT", "IT", "FR", "JA",  "KO",     "HI", "ZHHANT", "IN", "MS", "DA",
    "NL",  "NO", "FI", "TH", "SV",  "VI", "BG", "HR", "CS",  "HU",     "LV", "LT",     "RO", "PL", "SR",
    "SK",  "SL", "UK", "EL", "NRM", "GA", "LB", "HE", "FIL", "ZHHANS", "SW", "AF",     "AR",
};

// Same rule as for the codes: the order follows SystemLanguage from Afrikaans at 0 to Unknown at
// 43, which makes 44 entries. English stands at index 10.
constexpr std::array<std::string_view, 44> kLanguages = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Hindi",
    "Unknown",
};

// Covers the space and the ASCII controls 9 to 13, that is tab, line feed, vertical tab, form feed
// and carriage return. Unlike std::isspace it doesn't depend on the C locale and accepts negative
// char values.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

} // namespace

std::string ToString(LanguageISO code) {
    const auto i = static_cast<int32_t>(code);
    // The lower bound matters because the enum is signed: -1 must print as "-1" and not become a
    // huge array index.
    return i >= 0 && i < LanguageISOCount ? std::string(kCodes[static_cast<size_t>(i)]) : std::to_string(i);
}

std::string Description(LanguageISO code) {
    switch (code) {
    case LanguageISO::KEY:
        return "Key";
    case LanguageISO::EN:
        return "English";
    case LanguageISO::AR:
        return "Arabic";
    default:
        return ToString(code);
    }
}

// Unknown is an entry of the table, so it prints as "Unknown", while 44 prints as "44".
std::string ToString(SystemLanguage language) {
    const auto i = static_cast<int32_t>(language);
    return i >= 0 && i < static_cast<int32_t>(kLanguages.size())
               ? std::string(kLanguages[static_cast<size_t>(i)])
               : std::to_string(i);
}

// Tries the names first and a number second, after trimming both ends. Text that is neither, or
// nothing but white space, gives nullopt.
std::optional<LanguageISO> ParseLanguageISO(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < kCodes.size(); ++i) {
        // The comparison is case-sensitive: "EN" matches at index 1, while "en" falls through to
        // the number step and fails there.
        if (kCodes[i] == text) {
            return static_cast<LanguageISO>(i);
        }
    }
    std::string_view digits = text;
    // std::from_chars doesn't accept a leading plus sign, so it is dropped by hand to let "+5"
    // read as 5.
    if (digits.front() == '+') {
        digits.remove_prefix(1);
    }
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text has to be consumed, so "12a" is refused although from_chars reads 12 from it.
    // A number too large for int32_t sets ec and is refused too.
    if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty()) {
        // No range check here: "43" gives a LanguageISO without a name, so a caller must check
        // before using the result as a table index.
        return static_cast<LanguageISO>(value);
    }
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    std::string lang;
    std::string region;
    size_t i = 0;
    // The language part ends at the first '_', '-', '.' or '@' and is lowered with ASCII
    // arithmetic, so "RU_ru" and "ru-RU" both give "ru" and "RU".
    for (; i < locale.size() && locale[i] != '_' && locale[i] != '-' && locale[i] != '.' && locale[i] != '@';
         ++i) {
        lang += static_cast<char>(locale[i] >= 'A' && locale[i] <= 'Z' ? locale[i] + 32 : locale[i]);
    }
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        // The region stops before an encoding or modifier: "zh_TW.UTF-8" leaves "zh" and "TW".
        for (++i; i < locale.size() && locale[i] != '.' && locale[i] != '@'; ++i) {
            region += static_cast<char>(locale[i] >= 'a' && locale[i] <= 'z' ? locale[i] - 32 : locale[i]);
        }
    }
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    // Several codes may share a language: "iw" and "in" are the older codes for Hebrew and
    // Indonesian, and "nb" and "nn" are the two written forms of Norwegian.
    static constexpr Entry kTable[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},    {"hi", SystemLanguage::Hindi},
    };
    // Chinese is settled before the table search, as it is the one language here that depends on
    // the region. "zh" without a region counts as simplified.
    if (lang == "zh") {
        return (region == "TW" || region == "HK" || region == "MO") ? SystemLanguage::ChineseTraditional
                                                                    : SystemLanguage::ChineseSimplified;
    }
    for (const auto& e : kTable) {
        if (e.code == lang) {
            return e.language;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace TarnPlugins::Localization
