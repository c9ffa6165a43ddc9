#pragma once
// The in-game settings window: sensitivity, sound and music sliders, the vibration toggle, the close
// button and the player-position reset button (whatever button the template places there).
#include "engine/core/Ref.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"

namespace Engine {
class Object;
}
namespace Engine::UI {
class Button;
class Toggle;
} // namespace Engine::UI

namespace Core::GameSettings {

class FloatSliderUI;

class GameSettingsWindow final : public App::Core::Windows::Runtime::Components::SimpleWindowGraphics {
public:
    Engine::Ref<Engine::UI::Toggle> VibrationToggle;
    Engine::Ref<Engine::UI::Button> Close;
    Engine::Ref<FloatSliderUI> Sensitivity;
    Engine::Ref<FloatSliderUI> Sound;
    Engine::Ref<FloatSliderUI> Music;
    Engine::Ref<Engine::Object> Reset;
};

} // namespace Core::GameSettings
