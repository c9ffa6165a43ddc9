/*
 * Registers the component as an IFixedUpdatable with the MonoController marker and marks its
 * database and lifecycle controller fields for injection. The fixed step itself is defined inline
 * in the class, so no method bodies are needed here.
 */
#include "Core/Player/Raycaster/PlayerRaycasterController.h"

#include "Core/Player/PlayerDatabase.h"
#include "Core/Tech/Lifecycle/LifecycleController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/reflect/Type.h"

using Core::Player::Raycaster::PlayerRaycasterController;

DIGSITE_TYPE(Core::Player::Raycaster::PlayerRaycasterController, "Core.Player.Raycaster.PlayerRaycasterController")
    .Implements<Core::Tech::Lifecycle::Interfaces::IFixedUpdatable>()
    .Marker(Tessel::MonoController())
    .Field("m_Database", &PlayerRaycasterController::m_Database, Tessel::Inject{})
    .Field("m_LifecycleController", &PlayerRaycasterController::m_LifecycleController, Tessel::Inject{});
