#pragma once
// The gate of the debug menu. The preference "TestingController_SecretKey" at 1 unlocks it for good (or
// `m_EasyCheats` at a scene start): every scene then shows the debug button, the frame-rate view and the
// on-device log console. The debug button opens the test panel, made once per scene under the
// `TestingCanvas`.
#include "App/Core/Canvases/External/CanvasBase.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Type.h"

namespace Engine {
class Camera;
class Object;
} // namespace Engine
namespace Engine::UI {
class Button;
}
namespace Utils::UI {
class FpsView;
}
namespace Common::Logging {
class LogController;
}

namespace Common::Testing {

// The canvas the test panel lives on; laid out like the game's canvases, never counted as a popup.
class TestingCanvas final : public App::Core::Canvases::External::CanvasBase {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] bool IsPopupActive() const override { return false; }
    // The canvas's world camera when it renders in camera or world space, else the main camera.
    [[nodiscard]] Engine::Camera* Camera();
};

class TestingController final : public Engine::Component, public Korvex::IControlEntity {
    DIGSITE_REFLECTED;

public:
    static constexpr const char* kSecretKey = "TestingController_SecretKey";

    Korvex::OperationStatus PreInit() override;
    Korvex::OperationStatus Initing() override { return Korvex::OperationStatus::Success(); }
    Korvex::OperationStatus PostInit() override { return Korvex::OperationStatus::Success(); }

    // The preference holds 1.
    [[nodiscard]] static bool SecretKeyInserted();
    // Writes the preference through the current scene's controller; without one (none, or destroyed with
    // its scene) the preference is written and the error logged.
    static void SetSecretKeyInserted(bool value);
    // SecretKeyInserted, or the current controller's m_EasyCheats.
    [[nodiscard]] static bool TestEnable();
    // The controller of the current scene, or none.
    [[nodiscard]] static TestingController* Instance();
    [[nodiscard]] static bool IsLogConsoleEnabled() { return m_IsLogConsoleEnabled; }
    // The next run's state (tests).
    static void ResetRun() { m_IsLogConsoleEnabled = false; }

    // Writes 1 or 0 and shows or hides the debug button; on true also shows the frame-rate view and
    // switches the log console on.
    void SetSecretInserted(bool value);
    void OnClickCheatButton();
    [[nodiscard]] Engine::Object* TestPanel() const { return m_TestPanel.Get(); }

    Engine::Ref<Engine::Object> m_PanelPrefab;
    Engine::Ref<Engine::UI::Button> m_TestButton;
    bool m_EasyCheats = false;

private:
    void SwitchLogConsoleOn();

    Engine::Ref<Engine::Object> m_TestPanel;
    Engine::Ref<Utils::UI::FpsView> m_FpsView;
    Engine::ScopedConnection m_TestButtonClick;
    static bool m_IsLogConsoleEnabled;
};

} // namespace Common::Testing
