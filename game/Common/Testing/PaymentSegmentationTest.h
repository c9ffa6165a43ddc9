#pragma once
// A tester's button that records made-up payments into the payment segmentation (5, then 10, 20, ...),
// so that segment changes can be watched. The payments go into the real saved record.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Engine::UI {
class Button;
}
namespace Core::Segmentation {
class PaymentService;
}

namespace Common::Testing {

class PaymentSegmentationTest final : public Engine::Component {
    DIGSITE_REFLECTED;

public:
    void OnClick();
    [[nodiscard]] double NextPayment() const { return m_Payment; }

    void Awake() override;

    Engine::Ref<Engine::UI::Button> m_Button;
    Core::Segmentation::PaymentService* m_PaymentService = nullptr;

private:
    double m_Payment = 5;
    Engine::ScopedConnection m_Click;
};

} // namespace Common::Testing
