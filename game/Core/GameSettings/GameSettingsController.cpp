#include "Core/GameSettings/GameSettingsController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/PlayerPosition/ResetPlayerPositionButton.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::GameSettings::GameSettingsController, "Core.GameSettings.GameSettingsController")
    .Marker(Tessel::MonoController());

namespace Core::GameSettings {

ResetPlayerPositionButton* GameSettingsController::GetResetButton() const {
    return Engine::FindObjectOfType<ResetPlayerPositionButton>(true);
}

} // namespace Core::GameSettings
