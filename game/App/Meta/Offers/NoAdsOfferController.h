#pragma once
// The no-ads offer ("noads"): its window is made by the start-up proxy; the first activation sets its end to
// 500 s later, and it counts down to it on the game's wall clock. A buy adds "noads_bought" and denies the
// offer; the end of the countdown wastes it. A finished offer stops its countdown and its restart on focus
// return, so its final status stays.
#include <memory>
#include <optional>

#include "App/Meta/Offers/OfferControllerBase.h"
#include "App/Meta/Offers/OfferWindows.h"
#include "Common/Data/DateHelper/DateConverter.h"
#include "Utils/Timer/TimerStatus.h"

namespace Utils::Timer {
class TweenTimer;
}

namespace Meta::Offers {

class NoAdsOfferController final : public OfferControllerBase {
public:
    static constexpr const char* m_NoAdsWindowKey = "NoAdsWindow";
    static constexpr const char* kTrigger = "noads_bought";
    static constexpr int64_t kOfferSeconds = 500;

    NoAdsOfferController();
    ~NoAdsOfferController() override;

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    void Init();

    [[nodiscard]] std::string Key() const override { return "noads"; }
    void Activate(bool isActualPrice, const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                  ITriggerController* triggerController) override;
    void Deactivate() override;
    void Deny() override;

    void OnBuyClick();
    void OnRestorationOffer();
    void SetStatusBought();
    void StartTimer();
    void KillTimer();
    void SetOfferDto(const Common::OrvanLiveOps::Offers::OfferDto& offerDto) { m_OfferDto = offerDto; }
    void OnTimerComplete();
    void OnTimerTick(Utils::Timer::TimerStatus status);
    void OnGetFocus();
    void OnDestroy() override;

    [[nodiscard]] bool TimerRuns() const { return m_TweenTimer != nullptr; }

    Engine::Ref<NoAdsWindow> m_NoAdsWindow;
    NoAdsOfferData* m_NoAdsOfferData = nullptr;

protected:
    [[nodiscard]] int32_t CurrentStatus() const override {
        return m_NoAdsOfferData ? m_NoAdsOfferData->GetStatus() : -1;
    }

private:
    DIGSITE_REFLECTED;
    // Ends the offer with `status`: the countdown and the focus restart stop, the window closes.
    void Finish(int32_t status);

    Common::DateHelper::DateConverter m_DateConverter;
    std::unique_ptr<Utils::Timer::TweenTimer> m_TweenTimer;
    std::optional<Common::OrvanLiveOps::Offers::OfferDto> m_OfferDto;
};

} // namespace Meta::Offers
