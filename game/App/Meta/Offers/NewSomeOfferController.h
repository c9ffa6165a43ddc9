#pragma once
// The template offer ("newsomeoffer"): no end date and no countdown; it makes its window when activated and
// shows at every meta-scene visit until a buy adds "newsomeoffer_bought" and denies it.
#include <optional>

#include "App/Meta/Offers/OfferControllerBase.h"
#include "App/Meta/Offers/OfferWindows.h"
#include "Common/ResourceManager/Runtime/StringKeyEvaluator.h"

namespace Meta::Offers {

class NewSomeOfferController final : public OfferControllerBase {
public:
    static constexpr const char* m_NewSomeWindowKey = "NewSomeOfferWindow";
    static constexpr const char* kTrigger = "newsomeoffer_bought";

    NewSomeOfferController();

    // Queues the window template.
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    void Init();

    [[nodiscard]] std::string Key() const override { return "newsomeoffer"; }
    void Activate(bool isActualPrice, const Common::OrvanLiveOps::Offers::OfferDto& offerDto,
                  ITriggerController* triggerController) override;
    void Deactivate() override;
    void Deny() override;

    void OnBuyClick();
    void OnRestorationOffer();
    void SetStatusBought();
    void SetOfferDto(const Common::OrvanLiveOps::Offers::OfferDto& offerDto) { m_OfferDto = offerDto; }
    void OnDestroy() override;

    [[nodiscard]] NewSomeOfferWindow* View() const { return m_NewSomeWindow.Get(); }

    NewSomeOfferData* m_NewSomeOfferData = nullptr;

protected:
    [[nodiscard]] int32_t CurrentStatus() const override {
        return m_NewSomeOfferData ? m_NewSomeOfferData->GetStatus() : -1;
    }

private:
    DIGSITE_REFLECTED;
    void SetStatus(int32_t status);

    ResourceManager::Runtime::StringKeyEvaluator m_NewSomeWindowKeyEvaluator;
    std::optional<Common::OrvanLiveOps::Offers::OfferDto> m_OfferDto;
    Engine::Ref<NewSomeOfferWindow> m_NewSomeWindow;
};

} // namespace Meta::Offers
