#pragma once
// The ore deposits: every finished dig rolls, just beyond the carved cavity, whether an ore piece is
// created there, of a kind that depends on the point's depth layer and the layer's rarity chances. New
// pieces are pooled loot views that stay buried until a later dig uncovers them; taking one removes it
// from the world and the save. Spawned ore is kept in "OreSpawnSave" across launches and dropped when the
// player moves to another location.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Core/Ore/OreConfig.h"
#include "Korvex/Scripts/InitControlEntity.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/terrain/TerrainTypes.h"

namespace TemplateEvents {
class IEventManager;
}
namespace ResourceManager {
class AssetLoader;
}
namespace Core::Tech::Save {
class SaveLoadController;
}
namespace Core::Pool {
class Pool;
class PoolController;
} // namespace Core::Pool
namespace Core::Locations {
class LocationsController;
}
namespace Core::Ore::Data {
class OreSpawnSave;
}
namespace Engine {
class TerrainRuntime;
}

namespace Core::Ore {

class LootView;
class OreConfigController;
class OreDatabase;

class OreSpawnController final : public Engine::Component, public Korvex::InitControlEntity {
public:
    // Idle copies each ore pool starts with.
    static constexpr int kPoolSize = 5;

    OreSpawnController();
    ~OreSpawnController() override;

    // Seeds the shared generator, makes the pools, restores the saved ore and follows the scene terrain's
    // changes: a buried ore is uncovered as soon as a carve leaves its check box free of terrain, whichever
    // dig, blast or cave made it, as it would be when the game starts again.
    void Init() override;
    void OnDestroy() override;

    // The dig roll at `point`; the size is not used by the roll.
    void GenerateRandomOre(const Engine::Vector3& point, float size);
    // The blast and mine roll: an ore is always created where the point is valid.
    void GenerateMineRandomOre(const Engine::Vector3& point, const Engine::Quaternion& rotation);
    // Creates the ore at the point, without the distance test.
    void GenerateOre(const Engine::Vector3& point, int32_t oreId);
    // Takes a spawned ore; false (nothing raised) for a view that is not a spawned ore.
    bool Collect(LootView& view);
    [[nodiscard]] const std::map<int32_t, Data::OreConfig>& GetAllOreConfigs() const;
    // No saved ore lies strictly closer than the minimum spawn distance.
    [[nodiscard]] bool IsPositionValid(const Engine::Vector3& position) const;
    [[nodiscard]] int32_t GenerateOreIdForRarity(int32_t rarity) const;
    // The rarity of the first element after which the draw `r`, less each chance times `factor`, is 0 or
    // less; 0 when none is.
    [[nodiscard]] static int32_t PickRarity(const std::vector<Data::OreLayerElementConfig>& elements, int64_t r,
                                            int64_t factor);
    // Every spawned view back to its pool and the save emptied (the location id is not used).
    void OnLocationChange();

    [[nodiscard]] Data::OreSpawnSave* Save() const { return m_Save; }
    // How often each roll was asked for, and the last roll's arguments.
    [[nodiscard]] int RandomOreRolls() const { return m_RandomOreRolls; }
    [[nodiscard]] int MineOreRolls() const { return m_MineOreRolls; }
    [[nodiscard]] const Engine::Vector3& LastRollPoint() const { return m_LastRollPoint; }
    [[nodiscard]] float LastRollSize() const { return m_LastRollSize; }

    TemplateEvents::IEventManager* m_EventManager = nullptr;
    OreConfigController* m_OreConfigController = nullptr;
    Core::Tech::Save::SaveLoadController* m_SaveLoadController = nullptr;
    Core::Pool::PoolController* m_PoolController = nullptr;
    ResourceManager::AssetLoader* m_AssetLoader = nullptr;
    Engine::Ref<OreDatabase> m_OreDatabase;
    Engine::Ref<Core::Locations::LocationsController> m_LocationsController;
    Data::OreSpawnSave* m_Save = nullptr;

    // Editor-only spawn box of the debug drawing.
    Engine::Vector2 m_SpawnAreaX{0.0f}, m_SpawnAreaZ{0.0f};
    float m_MinHeight = 0, m_MaxHeight = 5;

private:
    void CreatePools();
    [[nodiscard]] std::shared_ptr<Core::Pool::Pool> PoolOf(int32_t oreId) const;
    // Takes a view from the ore's pool and places it; none (logged) when the pool has none.
    LootView* TakeView(int32_t oreId, const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void CreateElement(int32_t oreId, const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void BuildView();
    void ReturnView(LootView& view, int32_t oreId);
    void ReturnAll();
    [[nodiscard]] int32_t CurrentLocation() const;
    // The buried ore whose check box reaches into one of the remeshed chunks is tested again.
    void OnTerrainChanged(const Engine::TerrainRuntime& terrain,
                          std::span<const Engine::Terrain::ChunkCoord> chunks);

    std::unique_ptr<Data::OreSpawnSave> m_Fallback;
    Engine::ScopedConnection m_TerrainChanged;
    bool m_Subscribed = false;
    int m_RandomOreRolls = 0;
    int m_MineOreRolls = 0;
    Engine::Vector3 m_LastRollPoint{0.0f};
    float m_LastRollSize = 0;
};

} // namespace Core::Ore
