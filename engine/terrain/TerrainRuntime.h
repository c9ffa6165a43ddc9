#pragma once
// The scene's terrain: holds the voxel volume, keeps one mesh-collider part per chunk on its object
// (so the terrain answers physics queries as its object's collider, on its object's layer: Terrain
// unless the scene gives another) and takes the game's carves. The volume is built in Awake from the
// settings, with the persisted edits of the scene loaded first.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/terrain/TerrainTypes.h"

namespace Engine {

class MeshCollider;
namespace Terrain {
class VoxelTerrain;
class TerrainSaver;
struct TerrainSettings;
} // namespace Terrain

class TerrainRuntime : public Component {
public:
    TerrainRuntime();
    ~TerrainRuntime() override;

    // The immediate carve: the touched chunks are remeshed and their colliders rebuilt before it
    // returns. `center` is in world space; `size` is the brush diameter.
    void Carve(const Vector3& center, Terrain::BrushKind brush, Terrain::ActionKind action,
               int32_t textureIndex, float opacity, float size, float stalagmiteHeight = 8.0f,
               bool stalagmiteUpsideDown = false, bool opacityIsTarget = false);
    // The buffered carve: queued and applied in a later frame; `onApplied` then runs on the main thread
    // after the meshes and colliders are in place. Returns false when the carve can't be queued (the
    // terrain is not built).
    bool CarveBuffered(const Vector3& center, Terrain::BrushKind brush, Terrain::ActionKind action,
                       int32_t textureIndex, float opacity, float size, float stalagmiteHeight,
                       bool stalagmiteUpsideDown, bool opacityIsTarget, std::function<void()> onApplied);
    // Persists the scene's terrain next to the save files: the chunks changed since the last save
    // are handed to a background writer, which rewrites the file atomically. Returns false when
    // persistence is off; write failures are logged (and retried by the next call).
    bool PersistAll();
    // Applies every queued buffered carve now, whatever its frame and the budget, with their callbacks:
    // the app is leaving, and a carve still queued would never reach the disk.
    void ApplyPending();
    // Waits for the writes PersistAll started; returns whether the last one succeeded (false when
    // persistence is off).
    bool FinishPersisting();

    [[nodiscard]] size_t pendingCarves() const { return m_Pending.size(); }
    // The volume and its chunk meshes; null before Awake.
    [[nodiscard]] Terrain::VoxelTerrain* terrain() const { return m_Terrain.get(); }
    [[nodiscard]] MeshCollider* collider() const;
    // Bytes of the voxels, the chunk meshes and the colliders (which read the chunk meshes in place).
    [[nodiscard]] size_t MemoryBytes() const;
    // Where PersistAll writes; empty when persistence is off (no data folder, unsafe key).
    [[nodiscard]] std::string PersistencePath() const;
    // Chunks whose meshes changed (rebuilt or emptied), for the renderer.
    [[nodiscard]] Event<std::span<const Terrain::ChunkCoord>>& meshesChanged() { return m_MeshesChanged; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // Content-relative path of a settings JSON; empty uses the fields below.
    std::string m_SettingsFile;
    float m_VoxelSize = 0.25f;
    Vector3 m_ExtentMin{-32.0f, -120.0f, -32.0f};
    Vector3 m_ExtentMax{32.0f, 16.0f, 32.0f};
    float m_SurfaceHeight = 0.0f;
    int32_t m_Material = 1;
    // The name the edits are persisted under; empty: the scene's name.
    std::string m_PersistenceKey;
    // Main-thread time per frame for applying buffered carves; at least one is applied each frame.
    float m_ApplyBudgetMs = 4.0f;

private:
    struct Pending {
        Terrain::CarveOp op;
        std::function<void()> onApplied;
        int64_t frame = 0;
    };
    [[nodiscard]] Terrain::TerrainSettings ReadSettings() const;
    [[nodiscard]] Terrain::CarveOp MakeOp(const Vector3& center, Terrain::BrushKind brush,
                                          Terrain::ActionKind action, int32_t textureIndex, float opacity,
                                          float size, float stalagmiteHeight, bool stalagmiteUpsideDown,
                                          bool opacityIsTarget) const;
    void ChunksChanged(std::span<const Terrain::ChunkCoord> chunks);
    // Applies the queued carves of earlier frames within the budget, or every queued carve when `all`.
    void ApplyQueued(bool all);

    std::unique_ptr<Terrain::VoxelTerrain> m_Terrain;
    std::unique_ptr<Terrain::TerrainSaver> m_Saver;
    // A save still being written when the game quits is finished first.
    ScopedConnection m_QuitConnection;
    Ref<MeshCollider> m_Collider;
    std::vector<Pending> m_Pending;
    Event<std::span<const Terrain::ChunkCoord>> m_MeshesChanged;
    std::string m_Path;
};

} // namespace Engine
