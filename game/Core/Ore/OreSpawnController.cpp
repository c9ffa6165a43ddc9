/*
 * Places ore pieces in the world and keeps three records in step: the pooled views, the database
 * that maps each view to its element, and the saved element list. Init builds the pools, restores
 * the saved ore and starts listening to terrain and location changes. A roll tests the spacing,
 * picks a rarity from the depth layer, then an ore id, and CreateElement enters the result in all
 * three records. Collect takes one piece out of them again, while a location change empties the
 * save and the database and sends the views back.
 */
#include "Core/Ore/OreSpawnController.h"

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

#include "App/Core/EventBus/LiveBus.h"
#include "App/Core/SceneManagers/CoreScene/Phases/CoreSceneInitPhase.h"
#include "Common/EventManager/IEventManager.h"
#include "Common/ResourceManager/AssetLoader.h"
#include "Core/Locations/LocationsController.h"
#include "Core/Locations/Signals/OnLocationChange.h"
#include "Core/Ore/Data/Events/OreSignals.h"
#include "Core/Ore/LootView.h"
#include "Core/Ore/OreDatabase.h"
#include "Core/Ore/OreSpawnSave.h"
#include "Core/Pool/Pool.h"
#include "Core/Pool/PoolController.h"
#include "Core/Pool/PoolIdentifier.h"
#include "Core/Tech/Save/SaveLoadController.h"
#include "Korvex/Scripts/Stage.h"
#include "Tessel/Runtime/Attributes/Inject.h"
#include "Tessel/Runtime/Attributes/MonoController.h"
#include "engine/assets/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/VoxelTerrain.h"

using Core::Ore::OreSpawnController;

DIGSITE_TYPE(Core::Ore::OreSpawnController, "Core.Ore.OreSpawnController")
    .Implements<Korvex::IControlEntity>()
    .Marker(Tessel::MonoController())
    .Marker(Korvex::Stage::Of<Core::SceneManagers::CoreScene::Phases::CoreSceneInitPhase>(0))
    .Field("m_EventManager", &OreSpawnController::m_EventManager, Tessel::Inject{})
    .Field("m_OreConfigController", &OreSpawnController::m_OreConfigController, Tessel::Inject{})
    .Field("m_SaveLoadController", &OreSpawnController::m_SaveLoadController, Tessel::Inject{})
    .Field("m_PoolController", &OreSpawnController::m_PoolController, Tessel::Inject{})
    .Field("m_AssetLoader", &OreSpawnController::m_AssetLoader, Tessel::Inject{})
    .Field("m_OreDatabase", &OreSpawnController::m_OreDatabase, Tessel::Inject{})
    .Field("m_LocationsController", &OreSpawnController::m_LocationsController, Tessel::Inject{})
    .Field("m_SpawnAreaX", &OreSpawnController::m_SpawnAreaX)
    .Field("m_SpawnAreaZ", &OreSpawnController::m_SpawnAreaZ)
    .Field("m_MinHeight", &OreSpawnController::m_MinHeight)
    .Field("m_MaxHeight", &OreSpawnController::m_MaxHeight);

namespace Core::Ore {

namespace Ev = Core::Ore::Data::Events;
using Data::OreSpawnElementSave;

// The constructor and destructor are defined here because the header only forward-declares
// OreSpawnSave, and the unique_ptr that holds the fallback needs the complete type to delete it.
OreSpawnController::OreSpawnController() = default;
OreSpawnController::~OreSpawnController() = default;

// The order matters: BuildView takes its views from the pools that CreatePools makes, and it reads
// m_Save, which must be settled by then. A save that is already set is kept and not loaded again.
void OreSpawnController::Init() {
    if (m_OreConfigController) {
        Engine::Random::InitState(m_OreConfigController->RandomSeed());
    }
    CreatePools();
    if (!m_Save && m_SaveLoadController) {
        m_Save = m_SaveLoadController->Load<Data::OreSpawnSave>();
    }
    if (!m_Save) {
        Engine::Debug::LogError("[OreSpawnController] no OreSpawnSave: spawned ore is kept for this run only");
        // m_Fallback owns this list and m_Save merely points to it, so the other methods work the
        // same with or without a persisted save.
        m_Fallback = std::make_unique<Data::OreSpawnSave>();
        m_Save = m_Fallback.get();
    }
    BuildView();
    if (auto* terrain = Engine::FindObjectOfType<Engine::TerrainRuntime>(true)) {
        m_TerrainChanged = terrain->meshesChanged().Connect(
            [this, terrain](std::span<const Engine::Terrain::ChunkCoord> chunks) {
                OnTerrainChanged(*terrain, chunks);
            });
    }
    // The flag prevents a second subscription if Init runs again, and tells OnDestroy whether
    // there is one to remove.
    if (m_EventManager && !m_Subscribed) {
        m_Subscribed = true;
        m_EventManager->Subscribe<Core::Locations::Signals::OnLocationChange, int32_t>(
            this, [this](const int32_t&) { OnLocationChange(); });
    }
}

void OreSpawnController::OnTerrainChanged(const Engine::TerrainRuntime& terrain,
                                          std::span<const Engine::Terrain::ChunkCoord> chunks) {
    // Only views whose check box could touch a changed chunk are tested again. The filter here is
    // coarse and may let through a view that is still covered; CheckUncover makes the actual
    // decision.
    auto* database = m_OreDatabase.Get();
    const auto* volume = terrain.terrain();
    if (!database || !volume || chunks.empty()) {
        return;
    }
    // A chunk's mesh lies within its cells and one cell around them, in the terrain's own space.
    const float cell = volume->Volume().VoxelSize();
    const float side = cell * static_cast<float>(Engine::Terrain::kChunkSize);
    std::vector<Engine::Ref<LootView>> reached;
    for (const auto& [raw, entry] : database->Elements()) {
        LootView* view = entry.view.Get();
        if (!view || !view->IsBuried()) {
            continue;
        }
        // The chunk bounds below are computed in the terrain's own space, so the centre of the
        // check box is brought into that space first.
        const Engine::Vector3 centre = terrain.transform().InverseTransformPoint(
            view->transform().position() + view->m_CheckRadiusOffsetPosition);
        // Half the length of m_CheckRadius serves as a bounding radius for the check box, and one
        // cell is added for the mesh overhang. For a size of (1, 2, 2) and a cell of 0.5 that is
        // 1.5 + 0.5 = 2.
        const float reach = glm::length(view->m_CheckRadius) * 0.5f + cell;
        for (const Engine::Terrain::ChunkCoord& c : chunks) {
            // With a side of 8 and a reach of 2, the chunk at x = 1 spans 8 to 16 and accepts
            // centres from 6 to 18, both ends included.
            const Engine::Vector3 lo = Engine::Vector3(c) * side - reach;
            const Engine::Vector3 hi = Engine::Vector3(c + 1) * side + reach;
            if (glm::all(glm::greaterThanEqual(centre, lo)) && glm::all(glm::lessThanEqual(centre, hi))) {
                reached.emplace_back(view);
                // One matching chunk is enough; going on would list the same view once for each
                // further chunk it touches.
                break;
            }
        }
    }
    // Uncovering runs the views' callbacks: the database is walked first.
    for (const auto& ref : reached) {
        // The reference is resolved again because the callbacks of a view handled earlier in this
        // loop may have destroyed this one.
        if (LootView* view = ref.Get()) {
            view->CheckUncover();
        }
    }
}

// The terrain connection is dropped first, so no mesh change reaches this object while its views
// go back. The saved elements are left alone, and the next Init rebuilds the views from them.
void OreSpawnController::OnDestroy() {
    m_TerrainChanged = Engine::ScopedConnection();
    if (App::Core::EventBus::IsLive(m_EventManager) && m_Subscribed) {
        m_Subscribed = false;
        m_EventManager->UnSubscribe<Core::Locations::Signals::OnLocationChange>(this);
    }
    // The views live under the pool root, which outlasts the scene: none may stay out in the next one.
    ReturnAll();
}

void OreSpawnController::CreatePools() {
    if (!m_OreConfigController || !m_PoolController) {
        return;
    }
    // Pools are keyed by asset key and not by ore id, so two ores that name the same template
    // share one pool.
    for (const auto& [id, ore] : m_OreConfigController->Ores()) {
        const std::string& key = ore.view.addressable_key;
        auto loaded = m_AssetLoader ? m_AssetLoader->LoadSync<Engine::Assets::TemplateAsset>(
                                          ResourceManager::Runtime::StringKeyEvaluator(key))
                                    : Common::Utils::Result<std::shared_ptr<Engine::Assets::TemplateAsset>>();
        // A template that fails to load costs only its own ore; the loop goes on to make the pools
        // of the others.
        if (!loaded.IsExist() || !loaded.Object()) {
            Engine::Debug::LogError("[OreSpawnController] the template of ore " + std::to_string(id) + " (\"" + key +
                                    "\") can't be loaded: that ore is never placed");
            continue;
        }
        // In a later core scene of the run the pool exists: that logs the duplicate warning and goes on with
        // the existing pool and its idle copies.
        (void)m_PoolController->CreatePool(key, loaded.Object(), kPoolSize);
    }
}

std::shared_ptr<Core::Pool::Pool> OreSpawnController::PoolOf(int32_t oreId) const {
    if (!m_PoolController || !m_OreConfigController) {
        return nullptr;
    }
    // An id that is not in the configuration resolves to the default key. CreatePools makes pools
    // for the keys of listed ores only, so the default key has to be one of those for this class
    // to have made a pool for it.
    return m_PoolController->GetPool(m_OreConfigController->AddressableKeyOf(oreId));
}

const std::map<int32_t, Data::OreConfig>& OreSpawnController::GetAllOreConfigs() const {
    // The static empty map gives the returned reference something that outlives the call when
    // there is no configuration.
    static const std::map<int32_t, Data::OreConfig> none;
    return m_OreConfigController ? m_OreConfigController->Ores() : none;
}

int32_t OreSpawnController::CurrentLocation() const {
    const auto* locations = m_LocationsController.Get();
    // Without a locations controller the location counts as 1, which also selects the doubled
    // chances in GenerateRandomOre.
    return locations ? locations->CurrentLocation() : 1;
}

bool OreSpawnController::IsPositionValid(const Engine::Vector3& position) const {
    if (!m_Save || !m_OreConfigController) {
        return true;
    }
    const float minimum = m_OreConfigController->MinSpawnDistance();
    // The test goes through the saved elements and not the live views, so an ore whose view could
    // not be made still keeps its surroundings free.
    for (const auto& element : m_Save->elements) {
        if (glm::distance(element.position, position) < minimum) {
            return false;
        }
    }
    return true;
}

// Returns 0 for "no ore", and the two rolls treat that differently: GenerateRandomOre creates
// nothing, while GenerateMineRandomOre goes on with id 1. Ores of one rarity are equally likely.
int32_t OreSpawnController::GenerateOreIdForRarity(int32_t rarity) const {
    if (!m_OreConfigController) {
        return 0;
    }
    const auto& byRarity = m_OreConfigController->OresByRarity();
    const auto it = byRarity.find(rarity);
    if (it == byRarity.end() || it->second.empty()) {
        return 0;
    }
    const auto size = static_cast<int32_t>(std::min<size_t>(it->second.size(), std::numeric_limits<int32_t>::max()));
    // The upper bound is exclusive, so a list of three ids draws index 0, 1 or 2.
    return it->second[static_cast<size_t>(Engine::Random::Range(0, size))];
}

// Each chance takes a slice of the number line, in list order. With chances 10 and 30 and factor
// 1, a draw of 25 leaves 15 after the first element and -15 after the second, so the second is
// picked; a draw of 41 leaves 1 and gives 0. With factor 2 the slices are 20 and 60, so a draw of
// 15 picks the first. The 64-bit arithmetic keeps the product from overflowing.
int32_t OreSpawnController::PickRarity(const std::vector<Data::OreLayerElementConfig>& elements, int64_t r,
                                       int64_t factor) {
    for (const auto& element : elements) {
        r -= static_cast<int64_t>(element.chance) * factor;
        if (r <= 0) {
            return element.rarity;
        }
    }
    return 0;
}

void OreSpawnController::GenerateRandomOre(const Engine::Vector3& point, float size) {
    // Counted and recorded before any test, so refused rolls are included.
    ++m_RandomOreRolls;
    m_LastRollPoint = point;
    m_LastRollSize = size;
    if (!m_OreConfigController || !IsPositionValid(point)) {
        return;
    }
    // Layer depths are positive downwards while y points up, so a point at y = -12 is looked up at
    // depth 12.
    const auto* layer = m_OreConfigController->GetLayerConfigForDepth(-point.y);
    if (!layer) {
        return;
    }
    // 1 to 99: the generator's upper bound is exclusive.
    int64_t r = Engine::Random::Range(1, 100);
    // Below location 2 each chance counts double: a first element with chance 10 is hit by draws 1
    // to 20 instead of 1 to 10. A draw beyond the sum of all the slices gives rarity 0, which is
    // how a dig can come up without ore.
    const int32_t rarity = PickRarity(layer->elements, r, CurrentLocation() < 2 ? 2 : 1);
    const int32_t id = GenerateOreIdForRarity(rarity);
    if (id >= 1) {
        CreateElement(id, point, Engine::Quaternion(1, 0, 0, 0));
    }
}

void OreSpawnController::GenerateMineRandomOre(const Engine::Vector3& point, const Engine::Quaternion& rotation) {
    ++m_MineOreRolls;
    m_LastRollPoint = point;
    if (!m_OreConfigController || !IsPositionValid(point)) {
        return;
    }
    const auto* layer = m_OreConfigController->GetLayerConfigForDepth(-point.y);
    int32_t rarity = 0;
    if (layer) {
        int64_t sum = 0;
        for (const auto& element : layer->elements) {
            sum += element.chance;
        }
        // A layer whose chances add up to 1 or less has no draw: it falls back to the first ore.
        if (sum > 1) {
            // The draw is scaled to the layer's own total instead of a fixed 100, so it ends
            // inside one of the slices. Chances of 10 and 30 add up to 40 and give draws from 1 to
            // 39: up to 10 picks the first element, the rest the second.
            const int64_t r = Engine::Random::Range(1, static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)));
            rarity = PickRarity(layer->elements, r, 1);
        }
    }
    int32_t id = GenerateOreIdForRarity(rarity);
    // Reached when there is no layer, no draw, or no ore of the drawn rarity. This substitution is
    // what makes the roll place an ore at every valid point.
    if (id == 0) {
        id = 1;
    }
    CreateElement(id, point, rotation);
}

void OreSpawnController::GenerateOre(const Engine::Vector3& point, int32_t oreId) {
    CreateElement(oreId, point, Engine::Quaternion(1, 0, 0, 0));
}

LootView* OreSpawnController::TakeView(int32_t oreId, const Engine::Vector3& position,
                                       const Engine::Quaternion& rotation) {
    const auto pool = PoolOf(oreId);
    Engine::Object* object = pool ? pool->Get() : nullptr;
    if (!object) {
        Engine::Debug::LogError("[OreSpawnController] no object for ore " + std::to_string(oreId));
        return nullptr;
    }
    auto* view = object->GetComponent<LootView>();
    if (!view) {
        Engine::Debug::LogError("[OreSpawnController] the template of ore " + std::to_string(oreId) +
                                " has no LootView");
        // The copy has already left the pool, so it is handed back before giving up; otherwise
        // each failed attempt would use up one more.
        pool->Return(object);
        return nullptr;
    }
    // The view is placed before it is returned because both callers go on to CheckUncover, which
    // tests the terrain where the view stands.
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    return view;
}

void OreSpawnController::CreateElement(int32_t oreId, const Engine::Vector3& position,
                                       const Engine::Quaternion& rotation) {
    if (!m_Save) {
        return;
    }
    // The view is taken before anything is recorded, so a failure leaves no saved element behind
    // to block nearby points in IsPositionValid.
    auto* view = TakeView(oreId, position, rotation);
    if (!view) {
        return;
    }
    const OreSpawnElementSave element(oreId, position);
    // The save and the database receive equal copies of the element, and Collect later depends on
    // that equality to find the saved one. Both are filled before CheckUncover, whose callbacks
    // may already look the view up.
    m_Save->elements.push_back(element);
    if (auto* database = m_OreDatabase.Get()) {
        database->Add(*view, element);
    }
    // Made where no terrain holds it (a roll into an open cave), it falls at once, as after a restart.
    view->CheckUncover();
}

void OreSpawnController::BuildView() {
    if (!m_Save) {
        return;
    }
    for (const auto& element : m_Save->elements) {
        // The element was built from an id and a position alone, so a restored ore is placed with
        // this fixed rotation.
        auto* view = TakeView(element.ore_id, element.position, Engine::Quaternion(1, 0, 0, 0));
        if (!view) {
            // An element without a view is skipped but stays in the save, so it is tried again on
            // the next start.
            continue;
        }
        if (auto* database = m_OreDatabase.Get()) {
            database->Add(*view, element);
        }
        // The terrain is persisted: an ore whose cavity was dug open before the restart falls and can be
        // taken, instead of hanging buried in the air.
        view->CheckUncover();
    }
}

bool OreSpawnController::Collect(LootView& view) {
    auto* database = m_OreDatabase.Get();
    const auto* found = database ? database->Find(view) : nullptr;
    if (!found) {
        return false;
    }
    // This has to be a copy: found points into the database entry that Remove erases below, and
    // the id is still needed afterwards.
    const OreSpawnElementSave element = *found;
    if (m_Save) {
        auto& list = m_Save->elements;
        const auto it = std::find_if(list.begin(), list.end(), [&](const OreSpawnElementSave& e) {
            // Exact comparison of the positions works because both copies come from the same value
            // and neither is recalculated here. Only the first match is erased, so an identical
            // second element stays.
            return e.ore_id == element.ore_id && e.position == element.position;
        });
        if (it != list.end()) {
            list.erase(it);
        }
    }
    // Once the entry is gone, a second Collect of the same view returns false. The event comes
    // last, so its listeners find the ore already out of the save and the database.
    database->Remove(view);
    ReturnView(view, element.ore_id);
    if (m_EventManager) {
        m_EventManager->TriggerEvent<Ev::OnTakeOre, int32_t>(element.ore_id);
    }
    return true;
}

void OreSpawnController::ReturnView(LootView& view, int32_t oreId) {
    // The state is reset before the copy goes back, so the next TakeView does not receive a view
    // that still counts as uncovered or taken.
    view.Reset();
    // The copy knows its pool, which may outlive or predecease the pool controller at shutdown.
    auto* identifier = view.GetComponent<Core::Pool::PoolIdentifier>();
    if (identifier && identifier->GetPool()) {
        identifier->ReturnToPool();
        return;
    }
    Engine::Debug::LogWarning("[OreSpawnController] ore " + std::to_string(oreId) + " has no pool to go back to");
    // With no pool to take it, the view is at least switched off so that it does not stay visible
    // in the world.
    view.gameObject().SetActive(false);
}

void OreSpawnController::ReturnAll() {
    auto* database = m_OreDatabase.Get();
    if (!database) {
        return;
    }
    // Copied first: returning changes nothing in the database, but a view may already be gone.
    const auto entries = database->Elements();
    for (const auto& [key, entry] : entries) {
        if (auto* view = entry.view.Get()) {
            ReturnView(*view, entry.element.ore_id);
        }
    }
    // This also drops the entries whose view no longer exists, which the loop passes over. The
    // save is not touched here; each caller decides what happens to it.
    database->Clear();
}

void OreSpawnController::OnLocationChange() {
    // The views go back through ReturnAll and not Collect, so no OnTakeOre is raised for them.
    // Clearing the saved list afterwards also frees every point for the distance test in the new
    // location.
    ReturnAll();
    if (m_Save) {
        m_Save->elements.clear();
    }
}

} // namespace Core::Ore
