#pragma once
// Builds the container in the start scene's first start-up step: every Configurator and Controller type
// of the program (the game's modules and the container's), and the MonoController components of this
// scene, inactive ones included.
#include <memory>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

namespace Tessel {
class ApplicationContext;
}

namespace Core::TesselControllers {

class TesselController final : public Engine::Component, public Korvex::IControlEntity {
public:
    TesselController();
    ~TesselController() override;

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    void Init();

private:
    std::shared_ptr<Tessel::ApplicationContext> m_ApplicationContext;
};

} // namespace Core::TesselControllers
