/*
 * Looks up the player's mark and movement controller in the scene once and keeps references to
 * them for other code. It runs in the database step of the scene's init phase, and also holds the
 * reflection entry for PlayerMark.
 */
#include "Core/Player/PlayerDatabase.h"

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/Player/PlayerMark.h"
#include "Korvex/Scripts/Order.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/render/Camera.h"

DIGSITE_TYPE(Core::Player::PlayerMark, "Core.Player.PlayerMark").Field("Camera", &Core::Player::PlayerMark::Camera);
DIGSITE_TYPE(Core::Player::PlayerDatabase, "Core.Player.PlayerDatabase")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(Core::Tech::Const::Order::Database));

namespace Core::Player {

// A missing object is logged but does not stop the start-up, so the reference stays empty and
// users have to test it. One error covers both cases: either object missing triggers it.
void PlayerDatabase::Init() {
    m_PlayerMark = Engine::Ref<Core::Player::PlayerMark>(Engine::FindObjectOfType<Core::Player::PlayerMark>(true));
    m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    if (!m_PlayerMark || !m_MovementController) {
        Engine::Debug::LogError("[PlayerDatabase] the scene has no player");
    }
}

} // namespace Core::Player
