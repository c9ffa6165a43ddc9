/*
 * Carves the configured bunker areas into the terrain while the scene initialises, and notes each
 * carved index in BunkerAreaSave. Initing walks the configured list, looks each area up in the
 * save and calls Carve for those not yet marked. The mark is set only after Carve returns true.
 */
#include "Core/Barrier/BunkerAreaController.h"

#include <algorithm>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/Barrier/BunkerAreaConfig.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainRuntime.h"

using Core::Barrier::BunkerAreaController;

DIGSITE_TYPE(Core::Barrier::BunkerAreaController, "Core.Barrier.BunkerAreaController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(1100))
    .Field("m_ConfigController", &BunkerAreaController::m_ConfigController, Tessel::Inject{})
    .Field("m_SaveLoadController", &BunkerAreaController::m_SaveLoadController, Tessel::Inject{});

namespace Core::Barrier {

Korvex::OperationStatus BunkerAreaController::Initing() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<BunkerAreaSave>();
    }
    // The terrain is looked up again at each Initing, while the save record is loaded once and
    // then reused.
    m_Terrain = Engine::Ref<Engine::TerrainRuntime>(Engine::FindObjectOfType<Engine::TerrainRuntime>(true));
    if (!m_Save || !m_ConfigController) {
        Engine::Debug::LogError("[BunkerAreaController] no BunkerAreaSave or configuration: no bunker is carved");
        return Korvex::OperationStatus::Success();
    }
    for (const auto& area : m_ConfigController->BunkerAreaInfos()) {
        auto& elements = m_Save->elements;
        // Areas are matched by index alone, so indices must be unique: once one area is marked
        // carved, another with the same index is skipped. The search is repeated for each area
        // because emplace_back below can invalidate iterators.
        auto entry = std::find_if(elements.begin(), elements.end(),
                                  [&](const BunkerAreaSaveInfo& e) { return e.index == area.index; });
        if (entry != elements.end()) {
            // An entry that exists but is not marked is carved now and updated in place, so its
            // index gets no second entry.
            if (!entry->is_digging && Carve(area)) {
                entry->SetIsDigging(true);
            }
            continue;
        }
        // For example, area 7 without an entry is carved and stored as {7, true}; the next start
        // finds that entry and leaves the terrain alone.
        if (Carve(area)) {
            elements.emplace_back(area.index, true);
        }
    }
    return Korvex::OperationStatus::Success();
}

bool BunkerAreaController::Carve(const BunkerAreaInfo& area) {
    // Without a terrain nothing is carved, and the area stays to be carved at a later start.
    if (!m_Terrain) {
        return false;
    }
    {
        m_Terrain->Carve(area.position, Engine::Terrain::BrushKind::SpecialSphere, Engine::Terrain::ActionKind::Dig,
                         kTexture, kOpacity, area.size, 8.0f, false, false);
    }
    return true;
}

} // namespace Core::Barrier
