/*
 * Records a test payment on each button click and doubles the next one, so a few clicks cover a
 * wide range of totals: three of them add 5 + 10 + 20 = 35.
 */
#include "Common/Testing/PaymentSegmentationTest.h"

#include "App/Core/Segmentation/PaymentService.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

DIGSITE_TYPE(Common::Testing::PaymentSegmentationTest, "Common.Testing.PaymentSegmentationTest")
    .Marker(Tessel::MonoController())
    .Field("m_Button", &Common::Testing::PaymentSegmentationTest::m_Button)
    .Field("m_PaymentService", &Common::Testing::PaymentSegmentationTest::m_PaymentService, Tessel::Inject{});

namespace Common::Testing {

void PaymentSegmentationTest::Awake() {
    if (m_Button) {
        m_Click = m_Button->onClick().AddListener([this] { OnClick(); });
    }
}

void PaymentSegmentationTest::OnClick() {
    // Checked on the click and not in Awake. Returning here skips the doubling, so the amount is
    // still unrecorded and comes next.
    if (!m_PaymentService) {
        Engine::Debug::LogError("PaymentSegmentationTest: no payment service");
        return;
    }
    m_PaymentService->AddOneTimeBuy(m_Payment);
    Engine::Debug::LogError(Engine::Format("add {0}", m_Payment));
    m_Payment *= 2;
}

} // namespace Common::Testing
