/*
 * Builds the voxel terrain in Awake and afterwards takes carves through a fixed order: edit the
 * volume, remesh the touched chunks, then refresh collider parts and tell listeners in
 * ChunksChanged. Carve does this at once; CarveBuffered only queues, and ApplyQueued later edits
 * for several carves before a single remesh. Beside this, PersistAll hands changed chunks to the
 * saver and FinishPersisting waits for it. Without m_Terrain carves are refused with a warning,
 * and without m_Saver the persistence calls return false.
 */
#include "engine/terrain/TerrainRuntime.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/reflect/Type.h"
#include "engine/terrain/TerrainFile.h"
#include "engine/terrain/TerrainSaver.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/terrain/WorkerPool.h"

namespace Engine {

using namespace Terrain;

namespace {

// One collider part per chunk, keyed by its packed coordinates.
uint64_t PartId(const ChunkCoord& c) {
    // Three 21-bit fields, x highest. The bias moves signed coordinates into 0..2097151, so ids
    // are unique while each coordinate lies in -1048576..1048575; beyond that the mask wraps them
    // and two chunks could share an id. Chunk (-1, 0, 2) packs the fields 1048575, 1048576 and
    // 1048578.
    constexpr uint64_t kBias = 1u << 20;
    constexpr uint64_t kMask = (1u << 21) - 1;
    return ((uint64_t(int64_t(c.x) + int64_t(kBias)) & kMask) << 42) |
           ((uint64_t(int64_t(c.y) + int64_t(kBias)) & kMask) << 21) |
           (uint64_t(int64_t(c.z) + int64_t(kBias)) & kMask);
}

} // namespace

// Defined here because the header only forward-declares VoxelTerrain and TerrainSaver, and
// destroying the unique_ptr members needs the complete types.
TerrainRuntime::TerrainRuntime() = default;
TerrainRuntime::~TerrainRuntime() = default;

MeshCollider* TerrainRuntime::collider() const {
    return m_Collider.Get();
}

size_t TerrainRuntime::MemoryBytes() const {
    const MeshCollider* mc = m_Collider.Get();
    return (m_Terrain ? m_Terrain->MemoryBytes() : 0) + (mc ? mc->MemoryBytes() : 0);
}

TerrainSettings TerrainRuntime::ReadSettings() const {
    TerrainSettings s;
    s.voxelSize = m_VoxelSize;
    s.min = m_ExtentMin;
    s.max = m_ExtentMax;
    s.flatHeight = m_SurfaceHeight;
    // Clamped before narrowing: 300 gives 255, where the bare cast would give 44.
    s.material = static_cast<uint8_t>(std::clamp(m_Material, 0, 255));
    if (!m_SettingsFile.empty()) {
        const auto path = Paths::FindContent(m_SettingsFile);
        // A separate object, so a file that fails leaves the values taken from the fields intact.
        // A file that loads replaces them all; the two are never mixed.
        TerrainSettings fromFile;
        if (path && TerrainSettings::FromFile(*path, fromFile)) {
            return fromFile;
        }
        Debug::LogError("[Terrain] Terrain settings \"" + m_SettingsFile +
                        "\" can't be used; using the scene's fields");
    }
    if (!s.Validate()) {
        Debug::LogError("[Terrain] The scene's terrain fields are invalid; using the default terrain");
        return TerrainSettings{};
    }
    return s;
}

void TerrainRuntime::Awake() {
    const auto start = std::chrono::steady_clock::now();
    // The game finds the ground on the terrain layer; a terrain left on the default layer goes there.
    if (gameObject().layer() == Layers::Default) {
        gameObject().SetLayer(Layers::Terrain);
    }
    m_Terrain = std::make_unique<VoxelTerrain>(ReadSettings());
    const std::string key = !m_PersistenceKey.empty()
                                ? m_PersistenceKey
                                : (gameObject().scene() ? gameObject().scene()->name() : "");
    // Failing either test leaves m_Path empty and m_Saver null, which is how the other methods
    // know that persistence is off.
    if (!Paths::PersistentDataPath().empty() && TerrainFile::IsSafeName(key)) {
        m_Path = Paths::PersistentDataPath() + "/Data/Terrain/" + key + ".terrain";
        (void)TerrainFile::Load(m_Terrain->Volume(), m_Path);
        m_Saver = std::make_unique<TerrainSaver>(m_Path, TerrainFile::ShapeOf(m_Terrain->Volume()));
        m_QuitConnection = Application::quitting().Connect([this] { (void)FinishPersisting(); });
    } else {
        Debug::LogWarning("[Terrain] No usable persistence key \"" + key + "\"; edits will not be persisted");
    }
    // Meshing comes after the load, so the first meshes already show the persisted edits.
    const std::vector<ChunkCoord> meshed = m_Terrain->BuildAll();
    MeshCollider* mc = gameObject().GetComponent<MeshCollider>();
    if (!mc) {
        mc = gameObject().AddComponent<MeshCollider>();
    }
    m_Collider = Ref<MeshCollider>(mc);
    // A collider that was already on the object may hold parts under other ids.
    mc->ClearParts();
    Terrain::VoxelTerrain* volume = m_Terrain.get();
    mc->SetSolidTest([volume](const Vector3& local) { return volume->Volume().IsSolid(local); });
    ChunksChanged(meshed);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Debug::Log("[Terrain] Built " + std::to_string(meshed.size()) + " chunks, " +
               std::to_string(m_Terrain->TriangleCount()) + " triangles in " + std::to_string(int(ms)) +
               " ms");
}

// Called once the meshes are up to date. Colliders are refreshed before the event, so listeners
// that query physics find the new surface.
void TerrainRuntime::ChunksChanged(std::span<const ChunkCoord> chunks) {
    if (MeshCollider* mc = m_Collider.Get()) {
        std::vector<MeshCollider::PartUpdate> updates;
        updates.reserve(chunks.size());
        // The colliders read the chunk meshes where they are (a mesh never changes; a remesh replaces
        // it), so a chunk's triangles are kept once.
        for (const ChunkCoord& c : chunks) {
            std::shared_ptr<const ChunkMesh> mesh = m_Terrain->SharedMesh(c);
            // A chunk left without a mesh still gets an update, with empty arrays under its id;
            // skipping it would leave the old part in the collider. For a real part the shared
            // pointer goes along to keep the arrays alive.
            updates.push_back(mesh ? MeshCollider::PartUpdate{PartId(c), mesh->positions, mesh->indices, mesh}
                                   : MeshCollider::PartUpdate{PartId(c), {}, {}});
        }
        mc->SetParts(updates, [](size_t n, const std::function<void(size_t)>& body) {
            WorkerPool::Instance().ParallelFor(n, body, 12);
        });
    }
    if (!chunks.empty()) {
        m_MeshesChanged.Invoke(chunks);
    }
}

CarveOp TerrainRuntime::MakeOp(const Vector3& center, BrushKind brush, ActionKind action,
                               int32_t textureIndex, float opacity, float size, float stalagmiteHeight,
                               bool stalagmiteUpsideDown, bool opacityIsTarget) const {
    CarveOp op;
    // Carves work in the terrain's own space. With the object at (10, 0, 0), unrotated and
    // unscaled, world (12, 0, 0) becomes (2, 0, 0).
    op.center = transform().InverseTransformPoint(center);
    op.brush = brush;
    op.action = action;
    op.textureIndex = textureIndex;
    op.opacity = opacity;
    op.size = size;
    op.stalagmiteHeight = stalagmiteHeight;
    op.stalagmiteUpsideDown = stalagmiteUpsideDown;
    op.opacityIsTarget = opacityIsTarget;
    return op;
}

void TerrainRuntime::Carve(const Vector3& center, BrushKind brush, ActionKind action, int32_t textureIndex,
                           float opacity, float size, float stalagmiteHeight, bool stalagmiteUpsideDown,
                           bool opacityIsTarget) {
    if (!m_Terrain) {
        Debug::LogWarning("[Terrain] Carve before the terrain was built is ignored");
        return;
    }
    const std::vector<ChunkCoord> changed =
        m_Terrain->Carve(MakeOp(center, brush, action, textureIndex, opacity, size, stalagmiteHeight,
                                stalagmiteUpsideDown, opacityIsTarget));
    ChunksChanged(changed);
}

bool TerrainRuntime::CarveBuffered(const Vector3& center, BrushKind brush, ActionKind action,
                                   int32_t textureIndex, float opacity, float size, float stalagmiteHeight,
                                   bool stalagmiteUpsideDown, bool opacityIsTarget,
                                   std::function<void()> onApplied) {
    if (!m_Terrain) {
        Debug::LogWarning("[Terrain] Buffered carve before the terrain was built is ignored");
        return false;
    }
    // The centre is converted now, so moving the terrain before the carve is applied doesn't shift
    // the carve within it. The frame number makes Update leave it for a later frame.
    m_Pending.push_back({MakeOp(center, brush, action, textureIndex, opacity, size, stalagmiteHeight,
                                stalagmiteUpsideDown, opacityIsTarget),
                         std::move(onApplied), Time::frameCount()});
    return true;
}

void TerrainRuntime::Update() {
    ApplyQueued(false);
}

void TerrainRuntime::ApplyPending() {
    ApplyQueued(true);
}

void TerrainRuntime::ApplyQueued(bool all) {
    if (!m_Terrain || m_Pending.empty()) {
        return;
    }
    // Only carves from frames before this one are due. The queue is in calling order, so the loop
    // can stop at the first one that isn't.
    const int64_t frame = Time::frameCount();
    const auto start = std::chrono::steady_clock::now();
    const double budget = std::max(0.0f, m_ApplyBudgetMs);
    std::vector<ChunkCoord> dirty;
    size_t applied = 0;
    // Field edits first, all of them within the budget; then one remesh and collider pass for all.
    while (applied < m_Pending.size() && (all || m_Pending[applied].frame < frame)) {
        m_Terrain->Volume().Carve(m_Pending[applied].op, dirty);
        ++applied;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Half of the budget is kept back for the remesh and collider pass: with 4 ms, no further
        // carve starts once the edits have taken 2 ms. Testing after the edit lets one carve
        // through even with a budget of 0.
        if (!all && ms >= budget * 0.5) {
            break;
        }
    }
    if (applied == 0) {
        return;
    }
    // Carves that overlap can report the same chunk twice; sorting puts repeats side by side, as
    // std::unique needs, and each chunk is remeshed once.
    std::sort(dirty.begin(), dirty.end(), ChunkCoordLess{});
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    ChunksChanged(m_Terrain->Remesh(dirty));
    // The applied entries leave the queue before callbacks run, because a callback may call
    // CarveBuffered, and growing m_Pending would invalidate references into it.
    std::vector<Pending> done(std::make_move_iterator(m_Pending.begin()),
                              std::make_move_iterator(m_Pending.begin() + long(applied)));
    m_Pending.erase(m_Pending.begin(), m_Pending.begin() + long(applied));
    for (Pending& p : done) {
        if (!p.onApplied) {
            continue;
        }
        // One throwing callback must not keep the others from running; their carves are already
        // applied.
        try {
            p.onApplied();
        } catch (const std::exception& e) {
            Debug::LogException(e, "TerrainRuntime carve callback");
        }
    }
}

// True means the save was handed over, not that it was written; FinishPersisting gives that
// result.
bool TerrainRuntime::PersistAll() {
    if (!m_Terrain || !m_Saver) {
        return false;
    }
    // The folder is ours to make; the writer only writes into existing folders.
    const std::string folder = Paths::PersistentDataPath() + "/Data/Terrain";
    if (!Files::EnsureDirectory(folder)) {
        Debug::LogError("[Terrain] Can't make the terrain folder " + folder + "; edits not persisted");
        return false;
    }
    // Taken only once the folder exists: chunks taken and then not passed on would be missing from
    // the next save.
    m_Saver->Save(m_Terrain->Volume().TakeUnsavedChunks());
    return true;
}

bool TerrainRuntime::FinishPersisting() {
    return m_Saver ? m_Saver->Wait() : false;
}

void TerrainRuntime::OnApplicationQuit() {
    (void)FinishPersisting();
}

std::string TerrainRuntime::PersistencePath() const {
    return m_Path;
}

void TerrainRuntime::OnDestroy() {
    // Queued carves are dropped without their callbacks; the collider must not ask a volume that is
    // about to go.
    m_Pending.clear();
    (void)FinishPersisting();
    if (MeshCollider* mc = m_Collider.Get()) {
        mc->SetSolidTest({});
        mc->ClearParts();
    }
}

} // namespace Engine

// A scene setting added to the class must also be listed here to be known to reflection.
DIGSITE_TYPE(Engine::TerrainRuntime, "Engine.TerrainRuntime")
    .Module("Engine")
    .Field("m_SettingsFile", &Engine::TerrainRuntime::m_SettingsFile)
    .Field("m_VoxelSize", &Engine::TerrainRuntime::m_VoxelSize)
    .Field("m_ExtentMin", &Engine::TerrainRuntime::m_ExtentMin)
    .Field("m_ExtentMax", &Engine::TerrainRuntime::m_ExtentMax)
    .Field("m_SurfaceHeight", &Engine::TerrainRuntime::m_SurfaceHeight)
    .Field("m_Material", &Engine::TerrainRuntime::m_Material)
    .Field("m_PersistenceKey", &Engine::TerrainRuntime::m_PersistenceKey)
    .Field("m_ApplyBudgetMs", &Engine::TerrainRuntime::m_ApplyBudgetMs);
