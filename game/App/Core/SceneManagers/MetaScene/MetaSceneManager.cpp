/*
 * Builds the meta scene's start-up machine from three stages in a fixed order: tessel, init, then
 * window presentation. SceneStartManagerBase calls BuildMachine from Awake to run the result, and
 * again from ShowOrderedControllers just to list it, so each call returns a complete new machine.
 */
#include "App/Core/SceneManagers/MetaScene/MetaSceneManager.h"

#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneWindowPresentationPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaTesselPhase.h"
#include "Korvex/Scripts/MasterMachine.h"
#include "Korvex/Scripts/MasterStage.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::SceneManagers::MetaScene::MetaSceneManager,
             "Core.SceneManagers.MetaScene.MetaSceneManager")
    .Base<Core::SceneManagers::SceneStartManagerBase>();

namespace Core::SceneManagers::MetaScene {

std::unique_ptr<Korvex::IMachine> MetaSceneManager::BuildMachine() {
    using Korvex::MasterStage;
    using Korvex::StagePredicate;
    // Must precede SetByAttributes below, which places the controllers this same manager has
    // collected.
    m_MasterStartManager.Init();
    auto machine = std::make_unique<Korvex::MasterMachine>();
    // The empty predicate lists mean that no stage here waits on a gate of its own, unlike in the
    // start scene; the phase Name is what ties a stage to the controllers' Stage markers.
    machine
        ->AddStage(std::make_unique<MasterStage>("Meta tessel stage", Phases::MetaTesselPhase::Name,
                                                 std::vector<StagePredicate>{}))
        .AddStage(std::make_unique<MasterStage>("Meta init stage", Phases::MetaSceneInitPhase::Name,
                                                std::vector<StagePredicate>{}))
        // Opens the windows the init stage's offers queued.
        .AddStage(std::make_unique<MasterStage>("Meta window presentation stage",
                                                Phases::MetaSceneWindowPresentationPhase::Name,
                                                std::vector<StagePredicate>{}));
    m_MasterStartManager.SetByAttributes(*machine);
    return machine;
}

} // namespace Core::SceneManagers::MetaScene
