#include "Core/Jetpack/JetpackController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Jetpack::JetpackController, "Core.Jetpack.JetpackController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(250));

namespace Core::Jetpack {

float JetpackController::CalculateVerticalSpeed(bool /*enableJetpack*/, float /*y*/, bool& isJetpackStop) {
    isJetpackStop = true;
    return 0.0f;
}

} // namespace Core::Jetpack
