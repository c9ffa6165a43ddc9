#pragma once
// The payment segmentation service: the figures "one_time_buy" (the largest single payment) and "all_spent"
// (the sum of all payments) in the saved record "payment_segment", placed on the "PaymentSegmentation"
// ladder. A balance that is missing or can't be read is an empty ladder: every segment is "".
#include <optional>
#include <string>

#include "App/Core/Segmentation/ISegmentationService.h"
#include "App/Core/Segmentation/PaymentSegmentation.h"

namespace Core::Segmentation {

class PaymentService final : public ISegmentationService {
public:
    static constexpr const char* m_OneTimeBuy = "one_time_buy";
    static constexpr const char* m_AllSpent = "all_spent";
    static constexpr const char* m_PaymentSegmentationKey = "PaymentSegmentation";
    static constexpr const char* m_PaymentSegmentKey = "payment_segment";

    void Init(Common::Balance::IBalanceReader& balanceReader, const std::optional<std::string>& json,
              TemplateEvents::IEventManager* eventManager) override;
    void SetSegmentData(SegmentData* data) override { m_SegmentData = data; }
    [[nodiscard]] std::string GetResourceKey() const override { return m_PaymentSegmentationKey; }
    [[nodiscard]] std::string GetSegmentKey() const override { return m_PaymentSegmentKey; }
    [[nodiscard]] std::string GetSegment() override;
    [[nodiscard]] SegmentData CreateDefaultData() const override;

    // Records one payment and raises UpdateSegmentsSignal. A value that is not a finite number is refused
    // with an error line.
    void AddOneTimeBuy(double value);

    // The balance as read (and as the rule has reordered it); none when it could not be read.
    [[nodiscard]] const std::optional<PaymentSegmentationDto>& Balance() const {
        return m_PaymentSegmentationDto;
    }

private:
    std::optional<PaymentSegmentationDto> m_PaymentSegmentationDto;
    SegmentData* m_SegmentData = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;
};

} // namespace Core::Segmentation
