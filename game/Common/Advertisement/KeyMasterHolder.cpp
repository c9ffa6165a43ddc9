/*
 * Reads service keys and addresses from the settings file and lets a value through only if its
 * text has the expected form. Each string accessor names a key and a form and goes through Read,
 * which fetches the value, has Follows check it and returns either the text or an empty string.
 * Follows builds its checks from All and the small character tests. No state is kept between
 * calls.
 */
#include "Common/Advertisement/KeyMasterHolder.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceSettings.h"

namespace Common::Advertisement {

namespace {

using Form = KeyMasterHolder::Form;

// A size of 0 means any length, yet an empty value is refused in both cases. With size 6 and
// IsDigit, "123456" passes, "12345" fails on length and "12a456" fails at the 'a'.
bool All(std::string_view value, size_t size, bool (*allowed)(char)) {
    if (size != 0 && value.size() != size) {
        return false;
    }
    for (const char c : value) {
        if (!allowed(c)) {
            return false;
        }
    }
    return !value.empty();
}

// Plain range comparisons keep the tests to ASCII whatever the locale, and they accept negative
// char values, which std::isdigit does not.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlnum(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsLowerAlnum(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z');
}
bool IsLowerHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}
bool IsBundleCharacter(char c) {
    return IsAlnum(c) || c == '.' || c == '_' || c == '-';
}
// Printable ASCII without the blank.
bool IsVisible(char c) {
    // Bytes from 0x80 up fail on every platform: as signed char they are negative, as unsigned
    // char they exceed 0x7f.
    return c > 0x20 && c < 0x7f;
}

// These texts repeat the lengths and alphabets tested in Follows, so a change to a form has to be
// made in both places.
const char* FormText(Form form) {
    switch (form) {
    case Form::AdsKey:
        return "86 letters and digits";
    case Form::Unit:
        return "16 lower-case hex digits";
    case Form::ApiKey:
        return "32 lower-case hex digits";
    case Form::ProjectId:
        return "6 digits";
    case Form::AppToken:
        return "12 lower-case letters and digits";
    case Form::EventToken:
        return "6 lower-case letters and digits";
    case Form::Bundle:
        return "letters, digits, '.', '_' and '-'";
    case Form::Https:
        return "an https address";
    case Form::Address:
        return "printable text without blanks";
    }
    return "";
}

// The key's text when it follows its form; empty (with an error line naming the key, never the value)
// otherwise.
std::string Read(const char* key, Form form) {
    const auto value = Engine::Services::ServiceSettings::Get(KeyMasterHolder::kFile, key);
    // A missing key and an empty string both count as "not set" and return without an error line.
    if (!value || (value->is_string() && value->get_ref<const std::string&>().empty())) {
        return {};
    }
    // The type is tested first because get_ref would throw on a value that is not a string. An
    // unquoted 123456 is therefore refused even where six digits are expected.
    if (!value->is_string() || !KeyMasterHolder::Follows(form, value->get_ref<const std::string&>())) {
        Engine::Debug::LogError(std::string("[KeyMasterHolder] Services/Keys.json: \"") + key + "\" is not " +
                                FormText(form) + "; it is left empty");
        return {};
    }
    return value->get<std::string>();
}

} // namespace

bool KeyMasterHolder::Follows(Form form, std::string_view value) {
    switch (form) {
    case Form::AdsKey:
        return All(value, 86, IsAlnum);
    case Form::Unit:
        return All(value, 16, IsLowerHex);
    case Form::ApiKey:
        return All(value, 32, IsLowerHex);
    case Form::ProjectId:
        return All(value, 6, IsDigit);
    case Form::AppToken:
        return All(value, 12, IsLowerAlnum);
    case Form::EventToken:
        return All(value, 6, IsLowerAlnum);
    case Form::Bundle:
        // All comes first because it rejects an empty value, on which front() and back() would be
        // undefined. "org.example" passes, "org.example." does not.
        return All(value, 0, IsBundleCharacter) && value.front() != '.' && value.back() != '.';
    case Form::Https: {
        constexpr std::string_view scheme = "https://";
        return value.size() > scheme.size() && value.substr(0, scheme.size()) == scheme &&
               All(value, 0, IsVisible) && value.find('\\') == std::string_view::npos;
    }
    case Form::Address:
        return All(value, 0, IsVisible);
    }
    return false;
}

// The key strings here and below must match the settings file exactly: a misspelt one counts as
// missing and gives an empty result with no error line.
std::string KeyMasterHolder::AdsSdkKey() {
    return Read("AdsSdkKey", Form::AdsKey);
}
std::string KeyMasterHolder::AdsInterstitialUnit() {
    return Read("AdsInterstitialUnit", Form::Unit);
}
std::string KeyMasterHolder::AdsRewardedUnit() {
    return Read("AdsRewardedUnit", Form::Unit);
}
std::string KeyMasterHolder::AdsBannerUnit() {
    return Read("AdsBannerUnit", Form::Unit);
}
std::string KeyMasterHolder::ProductAnalyticsApiKey() {
    return Read("ProductAnalyticsApiKey", Form::ApiKey);
}
std::string KeyMasterHolder::ProductAnalyticsProjectId() {
    return Read("ProductAnalyticsProjectId", Form::ProjectId);
}
std::string KeyMasterHolder::AttributionAppToken() {
    return Read("AttributionAppToken", Form::AppToken);
}
std::string KeyMasterHolder::AttributionPurchaseToken() {
    return Read("AttributionPurchaseToken", Form::EventToken);
}
std::string KeyMasterHolder::AttributionRewardedToken() {
    return Read("AttributionRewardedToken", Form::EventToken);
}
std::string KeyMasterHolder::AttributionInterstitialToken() {
    return Read("AttributionInterstitialToken", Form::EventToken);
}
std::string KeyMasterHolder::BundleIdentifier() {
    return Read("BundleIdentifier", Form::Bundle);
}
std::string KeyMasterHolder::AppLink() {
    return Read("AppLink", Form::Https);
}
std::string KeyMasterHolder::TermsOfUseUrl() {
    return Read("TermsOfUseUrl", Form::Https);
}
std::string KeyMasterHolder::PrivacyPolicyUrl() {
    return Read("PrivacyPolicyUrl", Form::Https);
}
std::string KeyMasterHolder::StorePageUrl() {
    return Read("StorePageUrl", Form::Https);
}
std::string KeyMasterHolder::SupportUrl() {
    return Read("SupportUrl", Form::Address);
}

// Bypasses Read, as a flag has no text form to check.
bool KeyMasterHolder::IsAdsEnabled() {
    return Engine::Services::ServiceSettings::Flag(kFile, "IsAdsEnabled", true);
}

} // namespace Common::Advertisement
