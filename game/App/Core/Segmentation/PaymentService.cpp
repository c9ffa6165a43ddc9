/*
 * Keeps a player's payment figures and answers with the segment they give. Init stores the balance
 * and the event bus, SetSegmentData supplies the record, and only then can GetSegment or
 * AddOneTimeBuy work. AddOneTimeBuy writes into that record and raises the signal on which
 * SegmentationController asks GetSegment again.
 */
#include "App/Core/Segmentation/PaymentService.h"

#include <cmath>

#include "App/Core/Segmentation/SegmentationData.h"
#include "App/Core/Segmentation/UpdateSegmentsSignal.h"
#include "Common/Balance/IBalanceReader.h"
#include "Common/EventManager/IEventManager.h"
#include "Tessel/Runtime/Attributes/Controller.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Segmentation::ISegmentationService, "Core.Segmentation.ISegmentationService");
DIGSITE_TYPE(Core::Segmentation::PaymentService, "Core.Segmentation.PaymentService")
    .Implements<Core::Segmentation::ISegmentationService>()
    .Marker(Tessel::Controller());

namespace Core::Segmentation {

void PaymentService::Init(Common::Balance::IBalanceReader& balanceReader,
                          const std::optional<std::string>& json,
                          TemplateEvents::IEventManager* eventManager) {
    m_EventManager = eventManager;
    auto read = balanceReader.Deserialize<PaymentSegmentationDto>(json ? *json : std::string());
    if (!read.IsExist()) {
        Engine::Debug::LogError("PaymentSegmentation is failed to read");
        // Drops a balance read by an earlier Init, so a failed read never leaves old thresholds in
        // force.
        m_PaymentSegmentationDto.reset();
        return;
    }
    m_PaymentSegmentationDto = std::move(read.Object());
}

std::string PaymentService::GetSegment() {
    if (!m_SegmentData) {
        Engine::Debug::LogError("set segment data in Payment service before get segment");
        return {};
    }
    // Copies the record into the rule's form, keeping the first of any repeated keys; the record
    // itself is left as it is.
    SegmentFigures values;
    for (const PropertyData& property : m_SegmentData->m_Properties) {
        bool known = false;
        for (const auto& [key, value] : values) {
            known = known || key == property.m_Key;
        }
        if (known) {
            Engine::Debug::LogError("[PaymentService] the record holds \"" + property.m_Key +
                                    "\" twice; the first value counts");
            continue;
        }
        values.emplace_back(property.m_Key, property.m_Value);
    }
    if (!m_PaymentSegmentationDto) {
        // No balance: an empty ladder, which the rule answers with its "empty" error.
        PaymentSegmentationDto empty;
        return PaymentSegmentation().GetSegment(empty, values);
    }
    return PaymentSegmentation().GetSegment(*m_PaymentSegmentationDto, values);
}

SegmentData PaymentService::CreateDefaultData() const {
    // The record's key must equal GetSegmentKey, because the controller looks for it under that
    // key in the next loaded save.
    return SegmentData{m_PaymentSegmentKey, {PropertyData{m_OneTimeBuy, 0}, PropertyData{m_AllSpent, 0}}};
}

void PaymentService::AddOneTimeBuy(double value) {
    if (!m_SegmentData) {
        Engine::Debug::LogError("set segment data in payment service before set new values");
        return;
    }
    // Everything is checked before anything is written, so a refused payment leaves both figures
    // unchanged. The sum needs its own test: 1e308 plus 1e308 are finite values that overflow to
    // infinity.
    bool finite = std::isfinite(value);
    for (const PropertyData& property : m_SegmentData->m_Properties) {
        finite = finite && (property.m_Key != m_AllSpent || std::isfinite(property.m_Value + value));
    }
    if (!finite) {
        // A save can't hold a figure that is no finite number.
        Engine::Debug::LogError("[PaymentService] a payment that makes no finite figure is not recorded");
        return;
    }
    // From one_time_buy 5 and all_spent 20, a payment of 3 gives 5 and 23; a following payment of
    // 8 gives 8 and 31.
    for (PropertyData& property : m_SegmentData->m_Properties) {
        if (property.m_Key == m_OneTimeBuy && value > property.m_Value) {
            property.m_Value = value;
        } else if (property.m_Key == m_AllSpent) {
            property.m_Value += value;
        }
    }
    // Raised after the figures are written, since the handler reads them through GetSegment.
    // Without a bus the payment is still recorded.
    if (m_EventManager) {
        m_EventManager->TriggerEvent<UpdateSegmentsSignal>();
    }
}

} // namespace Core::Segmentation
