#include "engine/terrain/VoxelTerrain.h"

#include <algorithm>

#include "engine/terrain/WorkerPool.h"

namespace Engine::Terrain {

VoxelTerrain::VoxelTerrain(TerrainSettings settings) : m_Volume(std::move(settings)) {}

std::vector<ChunkCoord> VoxelTerrain::BuildAll() {
    m_Meshes.clear();
    const std::vector<ChunkCoord> candidates = m_Volume.SurfaceChunkCandidates();
    Remesh(candidates);
    return MeshedChunks();
}

std::vector<ChunkCoord> VoxelTerrain::Carve(std::span<const CarveOp> ops) {
    std::vector<ChunkCoord> dirty;
    for (const CarveOp& op : ops) {
        m_Volume.Carve(op, dirty);
    }
    std::sort(dirty.begin(), dirty.end(), ChunkCoordLess{});
    dirty.erase(std::unique(dirty.begin(), dirty.end()), dirty.end());
    return Remesh(dirty);
}

namespace {

bool SameMesh(const ChunkMesh& a, const ChunkMesh& b) {
    return a.indices == b.indices && a.positions == b.positions && a.normals == b.normals &&
           a.materials == b.materials;
}

} // namespace

std::vector<ChunkCoord> VoxelTerrain::Remesh(std::span<const ChunkCoord> chunks) {
    // Reading the volume only reads, so gathering each chunk's block and meshing it both run on
    // the worker pool; the mesh map is only changed here on the calling thread.
    struct Job {
        ChunkCoord coord;
        const ChunkMesh* old = nullptr;
        std::shared_ptr<ChunkMesh> mesh; // the new mesh when it changed and has triangles
        bool done = false;
        bool changed = false;
    };
    std::vector<Job> jobs;
    jobs.reserve(chunks.size());
    for (const ChunkCoord& c : chunks) {
        jobs.push_back({c, Mesh(c), nullptr});
    }
    const glm::ivec3 cellMin = CellMin(), cellMax = CellMax();
    const float voxelSize = m_Volume.VoxelSize();
    const VoxelVolume& volume = m_Volume;
    (void)WorkerPool::Instance().ParallelFor(
        jobs.size(),
        [&](size_t i) {
            thread_local std::unique_ptr<PaddedBlock> block = std::make_unique<PaddedBlock>();
            thread_local SurfaceMesher mesher;
            thread_local ChunkMesh scratch;
            Job& job = jobs[i];
            if (!volume.FillPaddedBlock(job.coord, *block)) {
                scratch.Clear();
            } else {
                mesher.Mesh(*block, job.coord, cellMin, cellMax, voxelSize, scratch);
            }
            // A carve's padding often reaches chunks whose surface it leaves as it was: those keep
            // their mesh, and their colliders and render data need no rebuild.
            job.changed = job.old ? !SameMesh(scratch, *job.old) : !scratch.Empty();
            if (job.changed && !scratch.Empty()) {
                // Copies sized to fit: meshes are kept for long, the scratch is reused.
                auto mesh = std::make_shared<ChunkMesh>();
                mesh->positions.assign(scratch.positions.begin(), scratch.positions.end());
                mesh->normals.assign(scratch.normals.begin(), scratch.normals.end());
                mesh->materials.assign(scratch.materials.begin(), scratch.materials.end());
                mesh->indices.assign(scratch.indices.begin(), scratch.indices.end());
                job.mesh = std::move(mesh);
            }
            job.done = true;
        },
        24); // below this many chunks the hand-over costs more than it saves
    std::vector<ChunkCoord> changed;
    changed.reserve(jobs.size());
    for (Job& j : jobs) {
        // A failed job (already logged) leaves its chunk without a mesh rather than half of one.
        if (j.changed || !j.done) {
            changed.push_back(j.coord);
        }
        if (!j.done || (j.changed && !j.mesh)) {
            m_Meshes.erase(j.coord);
        } else if (j.changed) {
            m_Meshes[j.coord] = std::move(j.mesh);
        }
    }
    return changed;
}

size_t VoxelTerrain::MemoryBytes() const {
    size_t bytes = m_Volume.MemoryBytes() + m_Meshes.bucket_count() * sizeof(void*);
    for (const auto& kv : m_Meshes) {
        bytes += sizeof(void*) * 2 + sizeof(ChunkCoord) + sizeof(kv.second) + sizeof(ChunkMesh) +
                 kv.second->MemoryBytes();
    }
    return bytes;
}

const ChunkMesh* VoxelTerrain::Mesh(const ChunkCoord& c) const {
    auto it = m_Meshes.find(c);
    return it == m_Meshes.end() ? nullptr : it->second.get();
}

std::shared_ptr<const ChunkMesh> VoxelTerrain::SharedMesh(const ChunkCoord& c) const {
    auto it = m_Meshes.find(c);
    return it == m_Meshes.end() ? nullptr : it->second;
}

std::vector<ChunkCoord> VoxelTerrain::MeshedChunks() const {
    std::vector<ChunkCoord> result;
    result.reserve(m_Meshes.size());
    for (const auto& kv : m_Meshes) {
        result.push_back(kv.first);
    }
    std::sort(result.begin(), result.end(), ChunkCoordLess{});
    return result;
}

size_t VoxelTerrain::VertexCount() const {
    size_t n = 0;
    for (const auto& kv : m_Meshes) {
        n += kv.second->positions.size();
    }
    return n;
}

size_t VoxelTerrain::TriangleCount() const {
    size_t n = 0;
    for (const auto& kv : m_Meshes) {
        n += kv.second->TriangleCount();
    }
    return n;
}

} // namespace Engine::Terrain
