#include "Core/Barrier/BunkerAreaController.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Barrier::BunkerAreaController, "Core.Barrier.BunkerAreaController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(1400));
