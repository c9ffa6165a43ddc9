// Registrations of the engine's own base types.
#include "engine/core/Component.h"
#include "engine/reflect/Type.h"

DIGSITE_TYPE(Engine::Component, "Engine.Component").Module("Engine");
