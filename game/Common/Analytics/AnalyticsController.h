#pragma once
// Starts the three outside analytics services (attribution, product analytics, the social platform) and
// owns the events every part of the game sends (Common). A start-scene component, kept in the global
// context and across scene loads.
#include <memory>
#include <string>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Data {
class IDataManager;
}
namespace Common::PlayerCommon {
class PlayerCommonController;
}

namespace Common::Analytics {

class AnalyticsSave;
class IAnalyticsEventsCommon;
class UserPropertiesController;

// The attribution SDK's object in the start scene; without one the attribution start-up is skipped.
class AttributionSdkObject final : public Engine::Component {};

class AnalyticsController final : public Engine::Component, public Korvex::IControlEntity {
public:
    AnalyticsController();
    ~AnalyticsController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }
    void Init();

    // None before Init.
    [[nodiscard]] IAnalyticsEventsCommon* Common() const { return m_Common.get(); }
    void SetCommon(std::unique_ptr<IAnalyticsEventsCommon> common);
    // The saved attribution id; empty while none came.
    [[nodiscard]] std::string GetAnalyticIndex() const;
    // Open the privacy-policy or terms-of-use page (the service keys' "PrivacyPolicyUrl" and
    // "TermsOfUseUrl") in the desktop's browser; an address that is missing or no https address is an
    // error line and opens nothing. Offered; nothing in the game calls them yet.
    void ShowPrivacyPolicy();
    void ShowTermsOfUse();

    Common::Data::IDataManager* m_DataManager = nullptr;
    UserPropertiesController* m_UserPropertiesController = nullptr;
    // The start scene's profile, found when first needed (FindOnce.h).
    Engine::Ref<Common::PlayerCommon::PlayerCommonController> m_PlayerCommonController;

private:
    void InitAttribution();
    void InitProductAnalytics();
    void InitSocialPlatform();
    void InitAppAnalytics() {}

    AnalyticsSave* m_Save = nullptr;
    std::unique_ptr<IAnalyticsEventsCommon> m_Common;
};

} // namespace Common::Analytics
