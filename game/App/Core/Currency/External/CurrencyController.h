#pragma once
// What the three account controllers share: the start-up stages, the calculator, the injected data manager
// and event bus, and adding and spending over the account's saved record. Each account says what it
// announces after a change or a refused spending.
#include <cstdint>
#include <memory>
#include <string>

#include "App/Core/Currency/Calculator/Runtime/CurrencyCalculator.h"
#include "App/Core/Currency/External/CurrencyData.h"
#include "App/Core/Currency/External/IResourceController.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"

namespace Common::Data {
class IDataManager;
}
namespace TemplateEvents {
class IEventManager;
}

namespace App::Core::Currency::External {

// Init() finds the saved record.
class CurrencyController : public Engine::Component,
                           public Korvex::InitControlEntity,
                           public IResourceController {
public:
    [[nodiscard]] int64_t GetValue() const;
    bool Add(int64_t value) override;
    bool Spend(int64_t value) override;

    Common::Data::IDataManager* m_DataManager = nullptr;
    TemplateEvents::IEventManager* m_EventManager = nullptr;

protected:
    // `logName` stands in brackets in front of the overflow errors.
    explicit CurrencyController(const std::string& logName);

    // The account's saved record, or null.
    [[nodiscard]] virtual CurrencyData* Record() const = 0;
    // After a stored add or spend.
    virtual void OnChanged() {}
    // After a refused spending.
    virtual void OnRefused() {}
    // Whether Spend(value) would succeed.
    [[nodiscard]] bool IsEnough(int64_t value) const;

private:
    std::unique_ptr<::Core::Currency::Calculator::Runtime::ICurrencyCalculator> m_CurrencyCalculator;
    std::string m_AddOverflow;
    std::string m_SpendOverflow;
};

} // namespace App::Core::Currency::External
