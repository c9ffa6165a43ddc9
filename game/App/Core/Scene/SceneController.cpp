/*
 * Changes scenes through one asynchronous load at a time and survives the change itself. LoadScene
 * frees the scene's resources and calls ChangeScene, which refuses while a load is running, stops
 * the tweens and starts the LoadSceneAsync routine. That routine polls the load once per frame,
 * lets the scene activate at 90 percent and updates the two loading flags that callers can query.
 */
#include "App/Core/Scene/SceneController.h"

#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Common/ResourceManager/Context/IResourceContext.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

DIGSITE_TYPE(Core::Scene::SceneController, "Core.Scene.SceneController")
    .Implements<Korvex::IControlEntity>()
    .Implements<Common::Scene::ISceneController>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(100))
    .Marker(Korvex::IgnoreOtherStages{})
    .Field("m_AssetLoader", &Core::Scene::SceneController::m_AssetLoader, Tessel::Inject{});

namespace Core::Scene {

Korvex::OperationStatus SceneController::PreInit() {
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(60);
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus SceneController::Initing() {
    Init();
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus SceneController::PostInit() {
    return Korvex::OperationStatus::Success();
}

void SceneController::Init() {
    // The load uses Single mode, which unloads the current scene; without this the object would go
    // with it, along with the routine that still has to allow activation.
    Engine::DontDestroyOnLoad(&gameObject());
}

std::string SceneController::ActiveScene() const {
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

void SceneController::LoadScene(const std::string& name) {
    if (m_AssetLoader) {
        m_AssetLoader->ClearAllObjectsByContext<ResourceManager::Context::SceneResourceContext>();
    }
    m_IsLoadingComplete = false;
    ChangeScene(name);
}

void SceneController::ChangeScene(const std::string& scene) {
    if (m_IsLoadingNow) {
        return;
    }
    // Set before the routine starts, so that a second call is already refused.
    m_IsLoadingNow = true;
    Engine::Tweens::KillAll(false);
    StartCoroutine(LoadSceneAsync(scene));
}

// The name is taken by value because the routine outlives the call: a reference could dangle after
// the first suspension.
Engine::Routine SceneController::LoadSceneAsync(std::string name) {
    auto operation = Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Single);
    operation->SetAllowSceneActivation(false);
    m_Operation = operation;
    // Each routine follows its own load to the end: a change accepted from 90 percent on queues behind
    // this one, and this load must still be let through to activation, or the engine's queue would stop
    // at it. Only the newest load speaks for the controller's flags.
    bool activationAllowed = false;
    while (true) {
        // Example: load A reaches 0.9 and clears m_IsLoadingNow, then a change to B is accepted
        // and m_Operation becomes B. A's routine now sees newest as false and runs to its end
        // without marking B as complete.
        const bool newest = m_Operation == operation;
        if (operation->isDone()) {
            if (newest) {
                m_IsLoadingNow = false;
                m_IsLoadingComplete = true;
            }
            co_return;
        }
        // The local flag makes this block run once per load. From here on a new change is
        // accepted, although the scene has not been activated yet.
        if (!activationAllowed && operation->progress() >= 0.9f) {
            if (newest) {
                m_IsLoadingComplete = true;
                m_IsLoadingNow = false;
            }
            operation->SetAllowSceneActivation(true);
            activationAllowed = true;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine SceneController::KillTweensOnNextFrame() {
    co_await Engine::WaitForEndOfFrame{};
    Engine::Tweens::KillAll(false);
}

} // namespace Core::Scene
