/*
 * Builds the start scene's six-stage machine and ties its later stages to two controllers.
 * BuildMachine first collects the controllers, then looks up the asset loader and the ads
 * controller, and wraps them in predicates that the ads, init and final stages wait on. The first
 * three stages carry no predicate. SetByAttributes comes last, when every stage exists.
 */
#include "App/Core/SceneManagers/StartScene/StartSceneManager.h"

#include "App/Core/SceneManagers/StartScene/Phases/LiveOpsLoadPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartAdsPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartFinalPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartResourcesLoadPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartTesselPhase.h"
#include "Common/Advertisement/AdsController.h"
#include "Korvex/Scripts/MasterMachine.h"
#include "Korvex/Scripts/MasterStage.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::SceneManagers::StartScene::StartSceneManager,
             "Core.SceneManagers.StartScene.StartSceneManager")
    .Base<Core::SceneManagers::SceneStartManagerBase>();

namespace Core::SceneManagers::StartScene {

std::unique_ptr<Korvex::IMachine> StartSceneManager::BuildMachine() {
    using Korvex::MasterStage;
    using Korvex::StagePredicate;
    m_MasterStartManager.Init();
    // Find searches what Init has just collected, so both lookups must follow it. Each build
    // repeats them and replaces the targets found before.
    m_AssetLoaderController.Find(m_MasterStartManager, AssetLoaderControllerKey);
    m_AdsController.Find(m_MasterStartManager, AdsControllerKey);

    // Captures this and not the controller, so each call reads the gate as it is then: a loader
    // destroyed after Find opens the gate instead of leaving a dangling pointer.
    const StagePredicate allLoaded = [this] {
        return m_AssetLoaderController.IsOpen([](const IAssetLoadingGate& c) { return c.IsAllLoaded(); });
    };
    // Weaker of the two ads conditions: it holds back the init stage, while sdkFullyInitialized
    // holds back only the final one. Without an AdsController in the scene both return true, and
    // neither stage waits for ads.
    const StagePredicate sdkInitialized = [this] {
        return m_AdsController.IsOpen(
            [](const Common::Advertisement::AdsController& c) { return c.IsSdkInitialized(); });
    };
    const StagePredicate sdkFullyInitialized = [this] {
        return m_AdsController.IsOpen(
            [](const Common::Advertisement::AdsController& c) { return c.IsSdkFullyInitialized(); });
    };

    auto machine = std::make_unique<Korvex::MasterMachine>();
    machine
        ->AddStage(std::make_unique<MasterStage>("Start tessel stage", Phases::StartTesselPhase::Name,
                                                 std::vector<StagePredicate>{}))
        .AddStage(std::make_unique<MasterStage>("Start liveOps loading stage", Phases::LiveOpsLoadPhase::Name,
                                                std::vector<StagePredicate>{}))
        .AddStage(std::make_unique<MasterStage>("Start resource loading stage",
                                                Phases::StartResourcesLoadPhase::Name,
                                                std::vector<StagePredicate>{}))
        .AddStage(std::make_unique<MasterStage>("Starting AdsController", Phases::StartAdsPhase::Name,
                                                std::vector<StagePredicate>{allLoaded}))
        .AddStage(std::make_unique<MasterStage>("Start init stage", Phases::StartSceneInitPhase::Name,
                                                std::vector<StagePredicate>{sdkInitialized}))
        .AddStage(std::make_unique<MasterStage>("Start final stage", Phases::StartFinalPhase::Name,
                                                std::vector<StagePredicate>{sdkFullyInitialized}));
    // Controllers are matched to stages by phase name, so a stage added after this call would get
    // none.
    m_MasterStartManager.SetByAttributes(*machine);
    return machine;
}

} // namespace Core::SceneManagers::StartScene
