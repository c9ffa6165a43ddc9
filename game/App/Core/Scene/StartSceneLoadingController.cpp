/*
 * Owns the link to the start screen and keeps working across scenes. PreInit finds the screen,
 * prepares its bar and writes the version label; later callers move the bar or hide the screen
 * through SetLoadingProgress and SetActive. Both do nothing until PreInit has found a screen, or
 * when the screen no longer exists.
 */
#include "App/Core/Scene/StartSceneLoadingController.h"

#include "App/Core/Scene/VersionConfig.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartTesselPhase.h"
#include "Korvex/Scripts/IgnoreOtherStages.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "Tessel/Runtime/Context/IContext.h"
#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Scene::StartSceneLoadingController, "Core.Scene.StartSceneLoadingController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController().Context<Tessel::Context::GlobalContext>())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartTesselPhase>(0))
    .Marker(Korvex::IgnoreOtherStages{});

namespace Core::Scene {

Korvex::OperationStatus StartSceneLoadingController::PreInit() {
    Engine::DontDestroyOnLoad(&gameObject());
    m_StartScreen = Engine::FindObjectOfType<StartScreenGraphic>(true);
    if (auto* screen = m_StartScreen.Get()) {
        if (auto* bar = screen->m_LoadingBar.Get()) {
            // With a maximum of 1 the loading steps can be given as fractions, so 0.5 is half of
            // the bar.
            bar->SetMaxValue(1);
        }
        const auto config = Common::Version::VersionConfig::Load();
        // Without a readable config the label keeps the text it had. With version 1.2.0 and build
        // number 345 it shows "1.2.0 (345)".
        if (auto* label = screen->m_Version.Get(); label && config) {
            label->SetText(Engine::Format(m_VersionTextFormat, Engine::Application::version(),
                                          config->GetBuildNumber()));
        }
    }
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus StartSceneLoadingController::Initing() {
    return Korvex::OperationStatus::Success();
}

Korvex::OperationStatus StartSceneLoadingController::PostInit() {
    return Korvex::OperationStatus::Success();
}

void StartSceneLoadingController::SetLoadingProgress(float value) {
    if (auto* screen = m_StartScreen.Get()) {
        if (auto* bar = screen->m_LoadingBar.Get()) {
            bar->SetValue(value);
        }
    }
}

void StartSceneLoadingController::SetActive(bool isActive) {
    if (auto* screen = m_StartScreen.Get()) {
        // Only the object's active state changes. The reference is kept, so the screen can be
        // shown again later.
        screen->gameObject().SetActive(isActive);
    }
}

} // namespace Core::Scene
