#pragma once
// The gold account (the soft currency): announces every change with OnCurrencyValueChange and is reset
// to 0, silently, when the player moves to another location.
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

class GoldCurrencyController final : public Engine::Component,
                                     public Korvex::IControlEntity,
                                     public IResourceController {
public:
    GoldCurrencyController();

    Korvex::OperationStatus PreInit() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    void Init();
    [[nodiscard]] int64_t GetValue() const;
    bool Add(int64_t value) override;
    bool Spend(int64_t value) override;
    [[nodiscard]] bool IsEnoughGold(int64_t value) const;
    [[nodiscard]] std::string GetCurrencyKey() const override { return "Gold"; }
    // Announces the amount again (the daily bonus asks for it after granting gold elsewhere).
    void AnnounceValue();
    void OnLocationChange(int32_t locationId);

    GoldCurrencyData* m_GoldCurrencyData = nullptr;
    Common::Data::IDataManager* m_DataManager = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

    void OnDestroy() override;

private:
    std::unique_ptr<::Core::Currency::Calculator::Runtime::ICurrencyCalculator> m_CurrencyCalculator;
    bool m_Subscribed = false;
};

} // namespace App::Core::Currency::External
