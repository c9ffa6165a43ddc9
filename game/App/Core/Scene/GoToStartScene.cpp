#include "App/Core/Scene/GoToStartScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Scene::GoToStartScene, "Core.Scene.GoToStartScene");

namespace Core::Scene {

void GoToStartScene::Awake() {
    if (Engine::FindObjectsOfType<GoToStartScene>().size() > 1) {
        Engine::Destroy(&gameObject());
        return;
    }
    Engine::DontDestroyOnLoad(&gameObject());
    // Already in the start scene (the normal start): loading it again would start every service twice.
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    if (scene && scene->name() == "StartScene") {
        return;
    }
    Engine::SceneManager::LoadScene("StartScene");
}

} // namespace Core::Scene
