#pragma once
// The ticket account, spent on the next location: announces every change with OnTicketCurrencyValueChange.
#include <cstdint>
#include <memory>
#include <string>

#include "App/Core/Currency/Calculator/Runtime/CurrencyCalculator.h"
#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/IResourceController.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace Common::Data {
class IDataManager;
}
namespace TemplateEvents {
class IEventManager;
}

namespace App::Core::Currency::External {

class TicketCurrencyController final : public Engine::Component,
                                     public Korvex::IControlEntity,
                                     public IResourceController {
public:
    TicketCurrencyController();

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    void Init();
    [[nodiscard]] int64_t GetValue() const;
    bool Add(int64_t value) override;
    bool Spend(int64_t value) override;
    [[nodiscard]] bool IsEnoughTickets(int64_t value) const;
    [[nodiscard]] std::string GetCurrencyKey() const override { return "Ticket"; }
    // Adds one ticket (for a test control).
    void TestAdd();

    TicketCurrencyData* m_TicketCurrencyData = nullptr;
    Common::Data::IDataManager* m_DataManager = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

private:
    void AnnounceValue();

    std::unique_ptr<::Core::Currency::Calculator::Runtime::ICurrencyCalculator> m_CurrencyCalculator;
};

} // namespace App::Core::Currency::External
