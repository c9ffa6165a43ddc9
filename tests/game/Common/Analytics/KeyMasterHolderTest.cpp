// The outside services' keys are settings of their own forms; a value that breaks its form is refused
// without being shown.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Common/Advertisement/KeyMasterHolder.h"
#include "HeadlessApp.h"
#include "engine/core/Files.h"
#include "engine/core/Paths.h"

namespace {

using Common::Advertisement::KeyMasterHolder;
using Form = KeyMasterHolder::Form;

// Reads the outside services' settings through KeyMasterHolder and checks how a value is held to
// its form. The first test looks at the shipped settings by length and shape, the second runs the
// bare form check over a table, and the third replaces the settings with broken ones and reads the
// log. A refused value reaches the caller as an empty string, and the log names the setting and
// the form it should have had.
TEST(KeyMasterHolder, TheShippedKeysFollowTheirForms) {
    Testing::HeadlessApp app;
    const std::vector<std::pair<std::string, size_t>> sized = {
        {KeyMasterHolder::AdsSdkKey(), 86},
        {KeyMasterHolder::AdsInterstitialUnit(), 16},
        {KeyMasterHolder::AdsRewardedUnit(), 16},
        {KeyMasterHolder::AdsBannerUnit(), 16},
        {KeyMasterHolder::ProductAnalyticsApiKey(), 32},
        {KeyMasterHolder::ProductAnalyticsProjectId(), 6},
        {KeyMasterHolder::AttributionAppToken(), 12},
        {KeyMasterHolder::AttributionPurchaseToken(), 6},
    };
    // Only the lengths are compared, so a failure prints two numbers and not the key.
    for (const auto& [value, size] : sized) {
        EXPECT_EQ(value.size(), size);
    }
    EXPECT_EQ(KeyMasterHolder::AttributionRewardedToken(), "");
    EXPECT_EQ(KeyMasterHolder::AttributionInterstitialToken(), "");
    EXPECT_TRUE(KeyMasterHolder::IsAdsEnabled());
    EXPECT_EQ(KeyMasterHolder::AppLink(), "");
    for (const std::string& url : {KeyMasterHolder::TermsOfUseUrl(), KeyMasterHolder::PrivacyPolicyUrl(),
                                   KeyMasterHolder::StorePageUrl()}) {
        // rfind from position 0 can match at the very start only, which makes it a test for the
        // prefix.
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    }
    EXPECT_NE(KeyMasterHolder::SupportUrl().find('@'), std::string::npos);
    EXPECT_FALSE(KeyMasterHolder::BundleIdentifier().empty());
    // Checked after the reads above, because a value is judged when it is read and a complaint
    // would appear only then.
    EXPECT_FALSE(app.log().Contains("[KeyMasterHolder]"));
    // The analytics secret key is read by nothing, so it does not ship.
    const auto shipped = nlohmann::json::parse(
        Engine::Files::ReadText(Engine::Paths::ContentRoot() + "/Services/Keys.json").value_or("{}"));
    // Looks at the names of the settings, not their values, and prints just the name when it
    // fails.
    for (const auto& [key, value] : shipped.items()) {
        EXPECT_EQ(key.find("Secret"), std::string::npos) << key;
    }
}

// Follows is a plain function of form and value, so this test needs neither an app nor a settings
// file.
TEST(KeyMasterHolder, FormsTable) {
    struct Case {
        Form form;
        std::string value;
        bool follows;
    };
    const std::vector<Case> cases = {
        {Form::AdsKey, std::string(86, 'a'), true},
        {Form::AdsKey, std::string(85, 'a'), false},
        {Form::AdsKey, std::string(85, 'a') + "-", false},
        {Form::Unit, "0123456789abcdef", true},
        {Form::Unit, "0123456789ABCDEF", false},
        {Form::ApiKey, std::string(32, 'f'), true},
        {Form::ApiKey, std::string(32, 'g'), false},
        {Form::ProjectId, "123456", true},
        {Form::ProjectId, "12345a", false},
        {Form::AppToken, "abc123def456", true},
        {Form::AppToken, "Abc123def456", false},
        {Form::EventToken, "w6k4as", true},
        {Form::EventToken, "w6k4a", false},
        {Form::Bundle, "org.example.digsite", true},
        {Form::Bundle, "org example", false},
        {Form::Bundle, ".org", false},
        {Form::Https, "https://example.org/privacy", true},
        {Form::Https, "http://example.org/privacy", false},
        {Form::Https, "https://", false},
        {Form::Https, "https://example.org/a b", false},
        {Form::Https, "https://example.org/\n", false},
        {Form::Https, "https://example.org/\xc3\xa4", false},
        {Form::Https, "javascript:alert(1)", false},
        {Form::Address, "support@example.org", true},
        {Form::Address, "support@example.org\r\nBcc: x", false},
        {Form::Address, "", false},
    };
    for (const auto& c : cases) {
        // The form is an enum and says little in a failure, so the value marks which row went
        // wrong.
        SCOPED_TRACE(c.value);
        EXPECT_EQ(KeyMasterHolder::Follows(c.form, c.value), c.follows);
    }
}

TEST(KeyMasterHolder, AValueOutOfItsFormIsEmptyAndNeverShown) {
    Testing::HeadlessApp app;
    // This content takes the place of the shipped settings as a whole, so a key it leaves out
    // counts as missing. The four entries break their forms in different ways: wrong text, a
    // number instead of a string, another scheme, and a string instead of a boolean.
    app.AddContent("Services/Keys.json",
                   R"({"AdsRewardedUnit": "not-a-unit-id-xyz", "AttributionPurchaseToken": 7,
        "TermsOfUseUrl": "file:///etc/passwd", "IsAdsEnabled": "no"})");
    EXPECT_EQ(KeyMasterHolder::AdsRewardedUnit(), "");
    EXPECT_EQ(KeyMasterHolder::AttributionPurchaseToken(), "");
    EXPECT_EQ(KeyMasterHolder::TermsOfUseUrl(), "");
    // The switch cannot fall back to an empty text: a value that is not a boolean leaves the ads
    // enabled.
    EXPECT_TRUE(KeyMasterHolder::IsAdsEnabled());
    EXPECT_EQ(KeyMasterHolder::AdsSdkKey(), "") << "missing from the file";
    EXPECT_TRUE(
        app.log().Contains("\"AdsRewardedUnit\" is not 16 lower-case hex digits", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("\"AttributionPurchaseToken\" is not 6", Engine::LogType::Error));
    EXPECT_TRUE(app.log().Contains("\"TermsOfUseUrl\" is not an https address", Engine::LogType::Error));
    // These two hold the other half of the rule: the errors above name the setting, but no part of
    // the log may repeat the refused value.
    EXPECT_FALSE(app.log().Contains("not-a-unit-id-xyz"));
    EXPECT_FALSE(app.log().Contains("/etc/passwd"));
    // service-set changes a key for the run.
    EXPECT_EQ(app.Command("service-set Keys.json AdsRewardedUnit 0123456789abcdef"), "");
    // The new value is seen by the very next read, with no restart, and it passes because it is 16
    // lower-case hex digits.
    EXPECT_EQ(KeyMasterHolder::AdsRewardedUnit(), "0123456789abcdef");
}

} // namespace
