#pragma once
// A stage proxy that logs the wrapped controller's name before its Initing.
#include <string>

#include "Korvex/Scripts/IProxyEntity.h"

namespace Common::Logging {

class ProxyAnalyticController final : public Korvex::IProxyEntity {
public:
    void SetEntity(Korvex::IControlEntity* entity) override;
    [[nodiscard]] Korvex::IControlEntity* GetEntity() const override { return m_Controller; }
    [[nodiscard]] std::string GetEntityName() const override { return m_Name; }

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

private:
    std::string m_Name;
    Korvex::IControlEntity* m_Controller = nullptr;
};

} // namespace Common::Logging
