/*
 * Builds the test machine on Awake, places the collected controllers in its stages and runs it as
 * a coroutine. Collecting has to come before placing, and placing before the run.
 */
#include "Korvex/Samples/TestSceneStarter.h"

#include "Korvex/Scripts/MasterMachine.h"
#include "Korvex/Scripts/MasterStage.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(TestSceneStarter, "TestSceneStarter");

TestSceneStarter::TestSceneStarter() = default;
TestSceneStarter::~TestSceneStarter() = default;

void TestSceneStarter::Awake() {
    m_MasterStartManager.Init();
    auto machine = std::make_unique<Korvex::MasterMachine>();
    machine
        ->AddStage(
            std::make_unique<Korvex::MasterStage>("Phase1", "PhaseT1", std::vector<Korvex::StagePredicate>{}))
        .AddStage(
            std::make_unique<Korvex::MasterStage>("Phase2", "PhaseT2", std::vector<Korvex::StagePredicate>{}))
        .AddStage(std::make_unique<Korvex::MasterStage>("Unorderable", "PhaseT3",
                                                        std::vector<Korvex::StagePredicate>{}));
    // All stages must be added by now, because markers are matched against the stages present at
    // this call.
    m_MasterStartManager.SetByAttributes(*machine);
    // The routine works on the machine over many frames, so a member has to own it before the
    // start.
    m_Machine = std::move(machine);
    StartCoroutine(m_Machine->Init());
}
