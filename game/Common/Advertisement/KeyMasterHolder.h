#pragma once
// The keys, ad-unit ids, tokens and addresses of the outside services. They are settings, not code:
// "Services/Keys.json" in the content folder (read at each use, so `service-set Keys.json KEY VALUE`
// changes them for a run). A value that breaks its form is refused with an error line that names the key
// only, and reads as empty; a missing key reads as empty (IsAdsEnabled: true).
//
// The product-analytics secret key is read by nothing, so it is not shipped and has no accessor.
#include <string>
#include <string_view>

namespace Common::Advertisement {

class KeyMasterHolder {
public:
    static constexpr const char* kFile = "Keys.json";

    // 86 letters and digits.
    [[nodiscard]] static std::string AdsSdkKey();
    // 16 lower-case hex digits each.
    [[nodiscard]] static std::string AdsInterstitialUnit();
    [[nodiscard]] static std::string AdsRewardedUnit();
    [[nodiscard]] static std::string AdsBannerUnit();
    // 32 lower-case hex digits.
    [[nodiscard]] static std::string ProductAnalyticsApiKey();
    // 6 digits.
    [[nodiscard]] static std::string ProductAnalyticsProjectId();
    // 12 lower-case letters and digits.
    [[nodiscard]] static std::string AttributionAppToken();
    // 6 lower-case letters and digits (the two ad tokens are empty as shipped).
    [[nodiscard]] static std::string AttributionPurchaseToken();
    [[nodiscard]] static std::string AttributionRewardedToken();
    [[nodiscard]] static std::string AttributionInterstitialToken();
    [[nodiscard]] static bool IsAdsEnabled();
    // Letters, digits, '.', '_' and '-' ("org.example.digsite").
    [[nodiscard]] static std::string BundleIdentifier();
    // https addresses (AppLink is empty as shipped).
    [[nodiscard]] static std::string AppLink();
    [[nodiscard]] static std::string TermsOfUseUrl();
    [[nodiscard]] static std::string PrivacyPolicyUrl();
    // The app's page in the store, which the rating flow opens.
    [[nodiscard]] static std::string StorePageUrl();
    // The support e-mail address: printable ASCII without blanks.
    [[nodiscard]] static std::string SupportUrl();

    // The forms, by the form's name in the error line ("86 letters and digits"); for tests.
    enum class Form { AdsKey, Unit, ApiKey, ProjectId, AppToken, EventToken, Bundle, Https, Address };
    [[nodiscard]] static bool Follows(Form form, std::string_view value);
};

} // namespace Common::Advertisement
