/*
 * Translates between device languages and table column codes through two overloads that the
 * compiler tells apart by the enum type of the argument. Both are stateless switches with English
 * as the default, so no input fails. They are not inverses, because the code-to-language direction
 * tells many more values apart. SystemLanguage::Russian survives the trip through RU and back,
 * while SystemLanguage::Italian becomes EN and then English.
 */
#include "Localization/Runtime/LanguageConvertor.h"

namespace TarnPlugins::Localization {

LanguageISO LanguageConvertor::GetLanguage(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Arabic:
        return LanguageISO::AR;
    case SystemLanguage::French:
        return LanguageISO::FR;
    case SystemLanguage::German:
        return LanguageISO::DE;
    case SystemLanguage::Japanese:
        return LanguageISO::JA;
    case SystemLanguage::Russian:
        return LanguageISO::RU;
    case SystemLanguage::Spanish:
        return LanguageISO::ES;
    // Portuguese, Korean and Hindi end here too, although the other overload returns them for PT,
    // KO and HI. A further language needs its own case to get a code other than EN.
    default:
        return LanguageISO::EN;
    }
}

SystemLanguage LanguageConvertor::GetLanguage(LanguageISO code) {
    using L = SystemLanguage;
    switch (code) {
    case LanguageISO::RU:
        return L::Russian;
    case LanguageISO::DE:
        return L::German;
    case LanguageISO::ES:
        return L::Spanish;
    case LanguageISO::PT:
        return L::Portuguese;
    case LanguageISO::IT:
        return L::Italian;
    case LanguageISO::FR:
        return L::French;
    case LanguageISO::JA:
        return L::Japanese;
    case LanguageISO::KO:
        return L::Korean;
    case LanguageISO::HI:
        return L::Hindi;
    // Each Chinese code maps to a language that names the script, so the plain
    // SystemLanguage::Chinese is never a result of this switch.
    case LanguageISO::ZHHANT:
        return L::ChineseTraditional;
    case LanguageISO::IN:
        return L::Indonesian;
    case LanguageISO::DA:
        return L::Danish;
    case LanguageISO::NL:
        return L::Dutch;
    case LanguageISO::NO:
        return L::Norwegian;
    case LanguageISO::FI:
        return L::Finnish;
    case LanguageISO::TH:
        return L::Thai;
    case LanguageISO::SV:
        return L::Swedish;
    case LanguageISO::VI:
        return L::Vietnamese;
    case LanguageISO::BG:
        return L::Bulgarian;
    // HR shares its result with SR below, since SystemLanguage has one entry for both. The code
    // can't be recovered from the language afterwards.
    case LanguageISO::HR:
        return L::SerboCroatian;
    case LanguageISO::CS:
        return L::Czech;
    case LanguageISO::HU:
        return L::Hungarian;
    case LanguageISO::LV:
        return L::Latvian;
    case LanguageISO::LT:
        return L::Lithuanian;
    case LanguageISO::RO:
        return L::Romanian;
    case LanguageISO::PL:
        return L::Polish;
    case LanguageISO::SR:
        return L::SerboCroatian;
    case LanguageISO::SK:
        return L::Slovak;
    case LanguageISO::SL:
        return L::Slovenian;
    case LanguageISO::UK:
        return L::Ukrainian;
    case LanguageISO::EL:
        return L::Greek;
    case LanguageISO::HE:
        return L::Hebrew;
    case LanguageISO::ZHHANS:
        return L::ChineseSimplified;
    case LanguageISO::AF:
        return L::Afrikaans;
    case LanguageISO::AR:
        return L::Arabic;
    default:
        return L::English;
    }
}

} // namespace TarnPlugins::Localization
