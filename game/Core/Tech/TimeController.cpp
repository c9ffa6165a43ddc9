/*
 * Registers the component in the Final order of the core scene's init stage. Delta reads the
 * engine's clock on each call and keeps no value between frames.
 */
#include "Core/Tech/TimeController.h"

#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Time.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Core::Tech::TimeController, "Core.Tech.TimeController")
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage("CoreSceneInitPhase", Core::Tech::Const::Order::Final));

namespace Core::Tech {

float TimeController::Delta() const {
    return Engine::Time::deltaTime();
}

} // namespace Core::Tech
