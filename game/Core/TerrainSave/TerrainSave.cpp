#include "Core/TerrainSave/TerrainSave.h"

#include "LunvarMobile/Scripts/MovementController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainRuntime.h"

DIGSITE_TYPE(Core::TerrainSave::TerrainSave, "Core.TerrainSave.TerrainSave")
    .Field("m_TerrainRuntime", &Core::TerrainSave::TerrainSave::m_TerrainRuntime);

namespace Core::TerrainSave {

void TerrainSave::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        FinishPendingDigs();
        Persist();
    }
}

void TerrainSave::OnApplicationQuit() {
    FinishPendingDigs();
    Persist();
}

void TerrainSave::FinishPendingDigs() {
    // A dig already paid for carves when its animation ends, and a buffered carve a frame later: leaving
    // the app before then would keep the spent battery and lose the hole. Both are carved now; the
    // animation's end then finds nothing left to carve.
    for (auto* player : Engine::FindObjectsOfType<Trevik::Lunvar::MovementController>(true)) {
        player->OnEndDigAnimation();
    }
    if (m_TerrainRuntime) {
        m_TerrainRuntime->ApplyPending();
    }
}

void TerrainSave::PersistLive() {
    for (TerrainSave* save : Engine::FindObjectsOfType<TerrainSave>(true)) {
        save->Persist();
    }
}

void TerrainSave::Persist() {
    if (!m_TerrainRuntime) {
        Engine::Debug::LogError("[TerrainSave] no terrain to persist");
        return;
    }
    m_TerrainRuntime->PersistAll();
}

} // namespace Core::TerrainSave
