#pragma once
// The no-ads-plus offer ("noads_plus"): its end is set once, 30 s after the player's first meta-scene start,
// and its countdown runs in a SimpleOffer. It makes its window when activated. A buy adds
// "noads_plus_bought" and marks the offer bought; the end of the countdown denies it. A finished offer stops
// its countdown and its restart on focus return, so its final status stays.
#include <memory>

#include "App/Meta/Offers/OfferControllerBase.h"
#include "App/Meta/Offers/OfferWindows.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"
#include "Utils/Timer/TimerStatus.h"
#include "libs/liveops/Runtime/Offers/SimpleOffer.h"

namespace Meta::Offers {

class NoAdsPlusOfferController final : public OfferControllerBase {
public:
    static constexpr const char* m_NoAdsWindowKey = "NoAdsPlusOfferWindow";
    static constexpr const char* kTrigger = "noads_plus_bought";
    static constexpr int64_t kOfferSeconds = 30;

    NoAdsPlusOfferController();

    // Queues the window template.
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    void Init();

    [[nodiscard]] std::string Key() const override { return m_Key; }
    void Activate(bool isActualPrice, const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                  ITriggerController* triggerController) override;
    void Deactivate() override;
    void Deny() override;

    void OnBuyClick();
    void OnRestorationOffer();
    void SetStatusBought();
    void CloseWindow();
    void OnTimerComplete();
    void OnTimerTick(Utils::Timer::TimerStatus status);
    void OnGetFocus();
    void OnDestroy() override;

    [[nodiscard]] Common::OrvanLiveOps::Offers::IOffer* Offer() const { return m_Offer.get(); }
    [[nodiscard]] NoAdsPlusOfferWindow* View() const { return m_NoAdsWindow.Get(); }

    NoAdsPlusOfferData* m_NoAdsOfferData = nullptr;

protected:
    [[nodiscard]] int32_t CurrentStatus() const override {
        return m_Offer && m_NoAdsOfferData ? m_NoAdsOfferData->Status() : -1;
    }

private:
    DIGSITE_REFLECTED;
    // Ends the offer with `status`: the countdown and the focus restart stop, the window closes.
    void Finish(int32_t status);

    ResourceManager::Runtime::StringKeyEvaluator m_NoAdsWindowKeyEvaluator;
    std::unique_ptr<Common::OrvanLiveOps::Offers::IOffer> m_Offer;
    std::string m_Key = "noads_plus";
    Engine::Ref<NoAdsPlusOfferWindow> m_NoAdsWindow;
};

} // namespace Meta::Offers
