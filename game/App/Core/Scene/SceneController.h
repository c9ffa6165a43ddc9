#pragma once
// The one way to change scenes: releases the scene context's objects and assets, stops every tween and
// loads the next scene with its activation held back until loading reaches 90 percent.
#include <memory>
#include <string>

#include "App/Core/Scene/ISceneController.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"
#include "engine/tasks/Routine.h"

namespace Engine {
class AsyncOperation;
}

namespace ResourceManager {
class AssetLoader;
}

namespace Core::Scene {

class SceneController : public Engine::Component,
                        public Korvex::IControlEntity,
                        public Common::Scene::ISceneController {
    DIGSITE_REFLECTED;

public:
    static constexpr const char* CoreSceneName = "CoreScene";
    static constexpr const char* MetaSceneName = "MetaScene";

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override;
    Korvex::OperationStatus PostInit() override;

    // Releases the scene context, then changes the scene; dropped while another change is running.
    void LoadScene(const std::string& name);
    // The change itself, without the release.
    void ChangeScene(const std::string& scene);

    [[nodiscard]] std::string ActiveScene() const;
    [[nodiscard]] bool IsStartNow() const override { return false; }
    [[nodiscard]] bool IsLoadingNow() const { return m_IsLoadingNow; }
    [[nodiscard]] bool IsLoadingComplete() const { return m_IsLoadingComplete; }

    // Waits for the end of the frame, then kills every running tween without completing it.
    Engine::Routine KillTweensOnNextFrame();

private:
    void Init();
    Engine::Routine LoadSceneAsync(std::string name);

    bool m_IsLoadingNow = false;
    bool m_IsLoadingComplete = false;
    // The newest load this controller started.
    std::shared_ptr<Engine::AsyncOperation> m_Operation;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
};

} // namespace Core::Scene
