#pragma once
// Keeps the player's monetisation profile (PlayerCommonData) for the ads, the interstitial pacing, the
// banner and the analytics, and sends the first-launch event once per device (the preference
// "FirstLaunchSend" is 1 once it went). A start-scene component, kept in the global context and across
// scene loads.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Common/Advertisement/IAdsProfile.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Common::Data {
class IDataManager;
}
namespace Common::Analytics {
class AnalyticsController;
class IAnalyticsEventsCommon;
} // namespace Common::Analytics

namespace Common::PlayerCommon {

class PlayerCommonData;

class PlayerCommonController final : public Engine::Component,
                                     public Korvex::IControlEntity,
                                     public Common::Advertisement::IAdsProfile {
public:
    static constexpr const char* kFirstLaunchKey = "FirstLaunchSend";

    PlayerCommonController();
    ~PlayerCommonController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    void IncreaseAddViews() override;
    void IncreaseInappCounter();
    [[nodiscard]] int32_t GetInappCounter() const;
    [[nodiscard]] int32_t ADViewsCounter() const;
    void SetPayingPerson();
    // A new map of the two counters.
    [[nodiscard]] std::map<std::string, int32_t> GetUserProperties() const;
    // None until the record has been found.
    [[nodiscard]] PlayerCommonData* GetData() const { return m_PlayerCommonData; }

    [[nodiscard]] bool InCheckInterstitialSkipByOldPurchases() const override;
    void SetInCheckInterstitialSkipByOldPurchases(bool value) override;
    [[nodiscard]] bool IsAdsInterstitialDisabledByOldPurchases() const override;
    void SetIsAdsInterstitialDisabledByOldPurchases(bool value) override;
    [[nodiscard]] bool IsAdsInterstitialDisabled() const override;
    void SetIsAdsInterstitialDisabled(bool value) override;
    [[nodiscard]] bool IsBannerDisabled() const override;
    void SetIsBannerDisabled(bool value) override;

    [[nodiscard]] int32_t InterstitialViewed() const override;
    void SetInterstitialViewed(int32_t value);
    // The interstitials counted today. Reading it on a later calendar day first sets the count back to 0.
    [[nodiscard]] int32_t InterstitialViewedByDay();
    void SetInterstitialViewedByDay(int32_t value);
    // One more interstitial, shown now (the game clock): the total, the last date and today's count.
    void IncreaseInterstitialViewed() override;
    // True when the game clock's calendar day is at least one day after the last interstitial's (any day
    // after the zero date while none was shown).
    [[nodiscard]] bool CheckNewDayStarted() const;

    Common::Data::IDataManager* m_DataManager = nullptr;
    // The start scene's analytics, found when first needed (FindOnce.h); without one the first
    // launch waits for a later start.
    Engine::Ref<Common::Analytics::AnalyticsController> m_AnalyticsController;

private:
    void Init();
    void SendFirstLaunch();
    // The record, or a detached one while the save has none, so the operations never fail.
    [[nodiscard]] PlayerCommonData& Data() const;

    PlayerCommonData* m_PlayerCommonData = nullptr;
    mutable std::unique_ptr<PlayerCommonData> m_Detached;
};

} // namespace Common::PlayerCommon
