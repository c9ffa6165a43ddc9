/*
 * Carves the mine cave under the player once per scene start. Initing finds the player's movement
 * controller and clears the created flag in the shared MineData record; Update then compares the
 * player's height with the configured target on each call and triggers Dig, which sets the flag
 * again. That flag is what stops further digging, so nothing is carved without the record. The ore
 * and sphere-point helpers work independently of this sequence.
 */
#include "Core/Mines/MineController.h"

#include <cmath>
#include <numbers>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/Data/IDataManager.h"
#include "Core/Mines/MineConfig.h"
#include "Core/Ore/OreSpawnController.h"
#include "Korvex/Scripts/Stage.h"
#include "LunvarMobile/Scripts/MovementController.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::Mines::MineController;

DIGSITE_TYPE(Core::Mines::MineController, "Core.Mines.MineController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(500))
    .Field("m_ConfigController", &MineController::m_ConfigController, Tessel::Inject{})
    .Field("m_DataManager", &MineController::m_DataManager, Tessel::Inject{})
    .Field("m_OreSpawnController", &MineController::m_OreSpawnController, Tessel::Inject{});

namespace Core::Mines {

Korvex::OperationStatus MineController::Initing() {
    m_MovementController = Engine::Ref<Trevik::Lunvar::MovementController>(
        Engine::FindObjectOfType<Trevik::Lunvar::MovementController>(true));
    // Reset first, so a failed lookup cannot leave a pointer from an earlier call in use.
    m_MineData = nullptr;
    auto found = m_DataManager ? m_DataManager->GetData("MineData") : Common::Utils::Result<Common::Data::IData*>();
    // The cast gives null when the entry named "MineData" is of another type, which then counts as
    // missing.
    auto* data = found.IsExist() ? dynamic_cast<MineData*>(found.Object()) : nullptr;
    if (data) {
        m_MineData = data;
        // The record may still say true from an earlier run, and Update would then never dig in
        // this one.
        m_MineData->SetIsMineCreated(false);
    } else {
        Engine::Debug::LogError("[MineController] unexpected error: m_MineData is not exist");
    }
    return Korvex::OperationStatus::Success();
}

bool MineController::IsMineCreated() const {
    return m_MineData && m_MineData->m_IsMineCreated;
}

void MineController::Update() {
    // The record is required here because Dig could not note its work without it and would be
    // called again on every update below the target height.
    if (!m_MineData || m_MineData->m_IsMineCreated || !m_MovementController || !m_ConfigController) {
        return;
    }
    const float height = m_MovementController->transform().position().y;
    // The target itself counts: with a target of -20, a player at -19.9 does not trigger the dig
    // and one at -20 does.
    if (height <= static_cast<float>(m_ConfigController->PlayerTargetHeight())) {
        Dig();
    }
}

void MineController::Dig() {
    if (!m_ConfigController) {
        return;
    }
    if (m_MovementController && m_ConfigController->IsUsable()) {
        const Engine::Vector3 player = m_MovementController->transform().position();
        // Only x and z come from the player; the depth is the configured height. With the player
        // at (3, -20, 5), a height of -30 and an offset of (2, -1, 0), the cuts are centred on (3,
        // -30, 5) and (5, -31, 5).
        const Engine::Vector3 base(player.x, static_cast<float>(m_ConfigController->Height()), player.z);
        const float size = m_ConfigController->Size();
        m_MovementController->MineDig(base, kOpacity, size);
        for (const auto& offset : m_ConfigController->Offsets()) {
            // Each offset counts from the base, not from the cavity before it.
            m_MovementController->MineDig(base + offset, kOpacity, size);
        }
    }
    // Set even when the configuration holds no usable cave, so Update does not try again each
    // time.
    if (m_MineData) {
        m_MineData->SetIsMineCreated(true);
    }
}

void MineController::SpawnOres(const Engine::Vector3& start) {
    if (!m_ConfigController || !m_OreSpawnController) {
        return;
    }
    for (const auto& ore : m_ConfigController->OrePositionInfos()) {
        m_OreSpawnController->GenerateMineRandomOre(start + ore.position, ore.rotation);
    }
}

// Theta turns around the z axis and phi tilts away from it. With radius 2, theta 0 and phi pi/2
// give centre + (2, 0, 0), and phi 0 gives centre + (0, 0, 2) for any theta.
Engine::Vector3 MineController::GetRandomPointOnSphere(const Engine::Vector3& centre, float radius) {
    const float theta = Engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    const float phi = Engine::Random::Range(0.0f, std::numbers::pi_v<float>);
    return centre + radius * Engine::Vector3(std::cos(theta) * std::sin(phi), std::sin(theta) * std::sin(phi),
                                             std::cos(phi));
}

std::vector<Engine::Vector3> MineController::GetMultipleRandomPointsOnSphere(const Engine::Vector3& centre,
                                                                             float radius, int count) {
    std::vector<Engine::Vector3> points;
    // Zero or a negative count gives an empty list; cast to size_t, a negative one would ask
    // reserve for an enormous size.
    if (count > 0) {
        points.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            points.push_back(GetRandomPointOnSphere(centre, radius));
        }
    }
    return points;
}

} // namespace Core::Mines
