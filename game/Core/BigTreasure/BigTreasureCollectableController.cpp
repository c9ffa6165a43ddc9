/*
 * Keeps won trophies visible across runs. Init picks the save record, gathers the trophy views and
 * replays the saved entries of the current location through Collect, the same method that handles
 * a new win. Init has to run first, since Collect relies on the views and the record it sets up.
 */
#include "Core/BigTreasure/BigTreasureCollectableController.h"

#include <algorithm>

#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"

using Core::BigTreasure::BigTreasureCollectableController;

DIGSITE_TYPE(Core::BigTreasure::BigTreasureCollectableView, "Core.BigTreasure.BigTreasureCollectableView")
    .Field("Id", &Core::BigTreasure::BigTreasureCollectableView::Id);
DIGSITE_TYPE(Core::BigTreasure::BigTreasureCollectableController,
             "Core.BigTreasure.BigTreasureCollectableController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(1505))
    .Field("m_SaveLoadController", &BigTreasureCollectableController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_LocationsController", &BigTreasureCollectableController::m_LocationsController, Tessel::Inject{});

namespace Core::BigTreasure {

int32_t BigTreasureCollectableController::LocationId() const {
    return m_LocationsController ? m_LocationsController->CurrentLocation() : 1;
}

void BigTreasureCollectableController::Init() {
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::BigTreasureCollectableSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[BigTreasureCollectableController] no BigTreasureCollectableSave: trophies are "
                                "kept for this run only");
        m_Save = &m_Fallback;
    }
    // Clearing first keeps a repeated Init from listing a view twice.
    m_Views.clear();
    for (auto* view : Engine::FindObjectsOfType<BigTreasureCollectableView>(true)) {
        m_Views.emplace_back(view);
    }
    const int32_t location = LocationId();
    // Collect searches and can append to this same list, and an append would invalidate the loop's
    // iterators, so the loop walks a copy.
    const auto saved = m_Save->opened_id_collectable_view;
    for (const auto& entry : saved) {
        if (entry.location_id == location) {
            Collect(entry.id);
        }
    }
}

// Showing comes first and doesn't depend on a record. An id with no view in the scene is still
// saved.
void BigTreasureCollectableController::Collect(int32_t id) {
    for (const auto& ref : m_Views) {
        if (auto* view = ref.Get(); view && view->Id == id) {
            view->gameObject().SetActive(true);
            break;
        }
    }
    if (!m_Save) {
        return;
    }
    const Data::CollectableEntry entry{id, LocationId()};
    auto& list = m_Save->opened_id_collectable_view;
    // Both id and location are compared: trophy 4 won in locations 1 and 2 gives two entries,
    // while winning it again in location 1, or replaying it from Init, adds none.
    if (std::find(list.begin(), list.end(), entry) == list.end()) {
        list.push_back(entry);
    }
}

} // namespace Core::BigTreasure
