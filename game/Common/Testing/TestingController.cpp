/*
 * Keeps one stored integer as the switch of the debug menu and applies it to the objects of the
 * current scene. PreInit publishes the controller as the current instance, looks up the frame-rate
 * view and sets the starting visibility. Later changes come through the static
 * SetSecretKeyInserted, which needs that published instance to touch the scene and otherwise
 * writes only the preference. A click on the debug button builds the test panel on first use and
 * just shows it again afterwards.
 */
#include "Common/Testing/TestingController.h"

#include <exception>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "App/Core/SceneManagers/MetaScene/Phases/MetaSceneInitPhase.h"
#include "App/Core/SceneManagers/StartScene/Phases/StartSceneInitPhase.h"
#include "App/Core/UI/Utility/SafeArea/ISafeArea.h"
#include "Common/Logging/LogController.h"
#include "Common/Testing/Cheats.h"
#include "Common/UI/FpsView.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

DIGSITE_TYPE(Common::Testing::TestingCanvas, "Common.Testing.TestingCanvas")
    .Base<App::Core::Canvases::External::CanvasBase>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(-10))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(-10))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(-10));
DIGSITE_TYPE(Common::Testing::TestingController, "Common.Testing.TestingController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Korvex::Stage::Of<Core::SceneManagers::StartScene::Phases::StartSceneInitPhase>(500))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::MetaScene::Phases::MetaSceneInitPhase>(500))
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(500))
    .Field("m_PanelPrefab", &Common::Testing::TestingController::m_PanelPrefab)
    .Field("m_TestButton", &Common::Testing::TestingController::m_TestButton)
    .Field("m_EasyCheats", &Common::Testing::TestingController::m_EasyCheats);

namespace Common::Testing {

namespace {

// Holds the controller whose PreInit ran last. Being a function-local static, it is built on first
// use, so start-up order can't matter.
Engine::Ref<TestingController>& CurrentInstance() {
    static Engine::Ref<TestingController> instance;
    return instance;
}

void WriteSecret(bool value) {
    Engine::Prefs::SetInt(TestingController::kSecretKey, value ? 1 : 0);
    // The state lasts across restarts: written through at once.
    (void)Engine::Prefs::Save();
}

} // namespace

// Static, so it outlives each scene's controller: once set it stays true through scene changes
// until ResetRun.
bool TestingController::m_IsLogConsoleEnabled = false;

Engine::Camera* TestingCanvas::Camera() {
    // Canvases here draw over the screen and carry no camera of their own.
    return Engine::Camera::main();
}

bool TestingController::SecretKeyInserted() {
    // An absent key reads as 0, so a first start is locked, as is any stored value other than 1.
    return Engine::Prefs::GetInt(kSecretKey, 0) == 1;
}

void TestingController::SetSecretKeyInserted(bool value) {
    if (TestingController* instance = Instance()) {
        instance->SetSecretInserted(value);
        return;
    }
    WriteSecret(value);
    Engine::Debug::LogError("TestingController: no controller in this scene; the debug menu's state is saved "
                            "and shows at the next scene start");
}

bool TestingController::TestEnable() {
    const TestingController* instance = Instance();
    // The preference alone can answer true with no controller around; m_EasyCheats counts only
    // while one is current.
    return SecretKeyInserted() || (instance && instance->m_EasyCheats);
}

TestingController* TestingController::Instance() {
    return CurrentInstance().Get();
}

Korvex::OperationStatus TestingController::PreInit() {
    try {
        // Published first, so the static entry points reach this controller even if a later step
        // of the setup throws.
        CurrentInstance() = this;
        // Has to precede the SetSecretInserted call below, which shows the view only when
        // m_FpsView is already set.
        m_FpsView = Engine::FindObjectOfType<Utils::UI::FpsView>(true);
        if (m_EasyCheats) {
            SetSecretInserted(true);
        }
        const bool on = SecretKeyInserted() || m_EasyCheats;
        if (Engine::UI::Button* button = m_TestButton.Get()) {
            // The listener captures this, so its connection is held in a member and not allowed to
            // outlive the controller.
            m_TestButtonClick = button->onClick().AddListener([this] { OnClickCheatButton(); });
            button->gameObject().SetActive(on);
        }
        if (m_FpsView) {
            m_FpsView->gameObject().SetActive(on);
        }
        if (on) {
            // Each scene holds a console of its own: this scene's is switched on, and the run notes it.
            SwitchLogConsoleOn();
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(Engine::Format("Ожидаемое исключение {0}", std::string(e.what())));
    }
    // A throw above skips the remaining steps and is logged, but the phase still gets Success.
    return Korvex::OperationStatus::Success();
}

void TestingController::SwitchLogConsoleOn() {
    if (auto* console = Engine::FindObjectOfType<Common::Logging::LogController>(true)) {
        console->gameObject().SetActive(true);
    }
    // Set even when no console was found: the flag records that the console was asked for in this
    // run, not that one is visible.
    m_IsLogConsoleEnabled = true;
}

void TestingController::SetSecretInserted(bool value) {
    WriteSecret(value);
    if (m_TestButton) {
        m_TestButton->gameObject().SetActive(value);
    }
    // Locking changes only the button; the view and the console keep their present state in this
    // scene.
    if (value) {
        if (m_FpsView) {
            m_FpsView->gameObject().SetActive(true);
        }
        SwitchLogConsoleOn();
    }
}

void TestingController::OnClickCheatButton() {
    // The stored panel doubles as the "already built" mark. The error exits below leave it unset,
    // so the next click tries again.
    if (!m_TestPanel) {
        if (!m_PanelPrefab) {
            Engine::Debug::LogError("TestingController: no test panel template");
            return;
        }
        TestingCanvas* canvas = nullptr;
        try {
            canvas = &ContainerBean<TestingCanvas>();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
            return;
        }
        auto* safeArea = canvas->SafeArea();
        // The canvas's own transform is used only when there is no safe area. If the chosen
        // transform is null, the panel goes under the canvas object itself.
        Engine::UI::RectTransform* parent = safeArea ? safeArea->Self() : canvas->Self();
        m_TestPanel =
            Engine::Instantiate(*m_PanelPrefab, parent ? &parent->gameObject() : &canvas->gameObject());
        m_TestPanel->SetName("TestPanel");
    }
    // Outside the block above, so it also brings back a panel that was hidden since the last
    // click.
    m_TestPanel->SetActive(true);
}

} // namespace Common::Testing
