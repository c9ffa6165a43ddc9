#pragma once
// The controllers of the machine's test scene: each logs its three steps with its number.
#include <cstdint>

#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"

class SampleController : public Engine::Component, public Korvex::IControlEntity {
public:
    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    int32_t m_NumContoller = 0;
};

class Controller1 final : public SampleController {};
class Controller2 final : public SampleController {};
class Controller3 final : public SampleController {};
class Controller4 final : public SampleController {};
class Controller5 final : public SampleController {};
class Controller6 final : public SampleController {};
// Names "Phase1", which is a show name, so no stage of the test machine takes it.
class UnorderedController final : public SampleController {};
// Carries no Stage marker: it runs last, in the last stage.
class UnstagedUnorderContreoller final : public SampleController {};
