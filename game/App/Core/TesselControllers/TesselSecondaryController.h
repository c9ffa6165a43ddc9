#pragma once
// Binds the container to a meta or core scene in its first start-up step: drops the previous scene's
// scene-context beans and registers and configures this scene's components.
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace Tessel {
class ApplicationContext;
}

namespace Core::TesselControllers {

class TesselSecondaryController final : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

private:
    Tessel::ApplicationContext* m_ApplicationContext = nullptr;
};

} // namespace Core::TesselControllers
