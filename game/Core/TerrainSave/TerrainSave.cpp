#include "Core/TerrainSave/TerrainSave.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainRuntime.h"

DIGSITE_TYPE(Core::TerrainSave::TerrainSave, "Core.TerrainSave.TerrainSave")
    .Field("m_TerrainRuntime", &Core::TerrainSave::TerrainSave::m_TerrainRuntime);

namespace Core::TerrainSave {

void TerrainSave::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        Persist();
    }
}

void TerrainSave::OnApplicationQuit() {
    Persist();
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
