/*
 * Registers the window's widget references by name on top of its base window type, so that
 * reflection can reach them. There is no behaviour here: the settings controller reads these
 * references and tests each for null before use.
 */
#include "Core/GameSettings/GameSettingsWindow.h"

#include "Core/GameSettings/FloatSliderUI.h"
#include "engine/reflect/Type.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

using Core::GameSettings::GameSettingsWindow;

DIGSITE_TYPE(Core::GameSettings::GameSettingsWindow, "Core.GameSettings.GameSettingsWindow")
    .Base<App::Core::Windows::Runtime::Components::SimpleWindowGraphics>()
    .Field("VibrationToggle", &GameSettingsWindow::VibrationToggle)
    .Field("Close", &GameSettingsWindow::Close)
    .Field("Sensitivity", &GameSettingsWindow::Sensitivity)
    .Field("Sound", &GameSettingsWindow::Sound)
    .Field("Music", &GameSettingsWindow::Music)
    .Field("Reset", &GameSettingsWindow::Reset);
