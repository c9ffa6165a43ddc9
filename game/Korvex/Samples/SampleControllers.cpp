/*
 * Registers the sample controllers for reflection and gives their three steps a shared body.
 * MasterStartManager::SetByAttributes reads the Stage markers set here to pick each controller's
 * stage and order. Every step returns success, so these controllers never halt a machine.
 */
#include "Korvex/Samples/SampleControllers.h"

#include <climits>

#include "Korvex/Samples/SamplePhases.h"
#include "Korvex/Scripts/Stage.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(SampleController, "SampleController")
    .Implements<Korvex::IControlEntity>()
    .Field("m_NumContoller", &SampleController::m_NumContoller);
DIGSITE_TYPE(Controller1, "Controller1").Base<SampleController>().Marker(Korvex::Stage::Of<PhaseT1>(0));
DIGSITE_TYPE(Controller2, "Controller2").Base<SampleController>().Marker(Korvex::Stage::Of<PhaseT1>(1));
DIGSITE_TYPE(Controller3, "Controller3").Base<SampleController>().Marker(Korvex::Stage::Of<PhaseT1>(2));
// Orders are compared only within one stage, so 3 to 5 here sort just as 0 to 2 would.
DIGSITE_TYPE(Controller4, "Controller4").Base<SampleController>().Marker(Korvex::Stage::Of<PhaseT2>(3));
DIGSITE_TYPE(Controller5, "Controller5").Base<SampleController>().Marker(Korvex::Stage::Of<PhaseT2>(4));
DIGSITE_TYPE(Controller6, "Controller6").Base<SampleController>().Marker(Korvex::Stage::Of<PhaseT2>(5));
// With no stage found and no IgnoreOtherStages marker, SetByAttributes logs an error and leaves
// this controller out before its order is looked at.
DIGSITE_TYPE(UnorderedController, "UnorderedController")
    .Base<SampleController>()
    .Marker(Korvex::Stage("Phase1", INT32_MAX));
DIGSITE_TYPE(UnstagedUnorderContreoller, "UnstagedUnorderContreoller").Base<SampleController>();

Korvex::OperationStatus SampleController::PreInit() {
    Engine::Debug::LogError(Engine::Format("preinit Controller {0}", m_NumContoller));
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus SampleController::Initing() {
    Engine::Debug::LogError(Engine::Format("init Controller {0}", m_NumContoller));
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus SampleController::PostInit() {
    Engine::Debug::LogError(Engine::Format("postinit Controller {0}", m_NumContoller));
    return Korvex::OperationStatus::Success();
}
