/*
 * Builds the start sequence of the core scene as a machine with three stages: Tessel, resource
 * loading and core init. Only the last has a condition, which asks the asset loading gate whether
 * everything is loaded. The start manager is initialised first, then used to find the gate and
 * finally to fill the finished stages.
 */
#include "App/Core/SceneManagers/CoreScene/CoreSceneManager.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreResourcesLoadPhase.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreTesselPhase.h"
#include "Korvex/Scripts/MasterMachine.h"
#include "Korvex/Scripts/MasterStage.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::SceneManagers::CoreScene::CoreSceneManager,
             "Core.SceneManagers.CoreScene.CoreSceneManager")
    .Base<Core::SceneManagers::SceneStartManagerBase>();

namespace Core::SceneManagers::CoreScene {

std::unique_ptr<Korvex::IMachine> CoreSceneManager::BuildMachine() {
    using Korvex::MasterStage;
    using Korvex::StagePredicate;
    m_MasterStartManager.Init();
    m_AssetLoaderController.Find(m_MasterStartManager, AssetLoaderControllerKey);
    // The lambda captures this and is stored in the stage, so the manager must stay alive as long
    // as the machine can evaluate it.
    const StagePredicate allLoaded = [this] {
        return m_AssetLoaderController.IsOpen([](const IAssetLoadingGate& c) { return c.IsAllLoaded(); });
    };
    auto machine = std::make_unique<Korvex::MasterMachine>();
    machine
        ->AddStage(std::make_unique<MasterStage>("Tessel stage", Phases::CoreTesselPhase::Name,
                                                 std::vector<StagePredicate>{}))
        .AddStage(std::make_unique<MasterStage>("Resource load stage", Phases::CoreResourcesLoadPhase::Name,
                                                std::vector<StagePredicate>{}))
        .AddStage(std::make_unique<MasterStage>("Core init stage", Phases::CoreSceneInitPhase::Name,
                                                std::vector<StagePredicate>{allLoaded}));
    // Comes after the AddStage calls because it works on the machine's stages, which must exist by
    // then.
    m_MasterStartManager.SetByAttributes(*machine);
    return machine;
}

} // namespace Core::SceneManagers::CoreScene
