#pragma once
// The in-game settings window's controller. Until the settings window exists it only serves the scene's
// position-reset button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ResetPlayerPositionButton;

namespace Core::GameSettings {

class GameSettingsController final : public Engine::Component {
public:
    // The window's reset button: the scene's first one, hidden ones included; none without one.
    [[nodiscard]] ResetPlayerPositionButton* GetResetButton() const;
};

} // namespace Core::GameSettings
