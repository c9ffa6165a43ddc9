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
    Remesh(dirty);
    return dirty;
}

void VoxelTerrain::Remesh(std::span<const ChunkCoord> chunks) {
    // Gathering the padded blocks reads (and caches) the volume: main thread. Meshing them is
    // independent per chunk and runs on the worker pool.
    struct Job {
        ChunkMesh* mesh;
        size_t block;
        ChunkCoord coord;
    };
    std::vector<Job> jobs;
    jobs.reserve(chunks.size());
    for (const ChunkCoord& c : chunks) {
        if (m_Blocks.size() <= jobs.size()) {
            m_Blocks.push_back(std::make_unique<PaddedBlock>());
        }
        if (!m_Volume.FillPaddedBlock(c, *m_Blocks[jobs.size()])) {
            m_Meshes.erase(c);
            continue;
        }
        auto& slot = m_Meshes[c];
        if (!slot) {
            slot = std::make_unique<ChunkMesh>();
        }
        jobs.push_back({slot.get(), jobs.size(), c});
    }
    const glm::ivec3 cellMin = CellMin(), cellMax = CellMax();
    const float voxelSize = m_Volume.VoxelSize();
    WorkerPool::Instance().ParallelFor(
        jobs.size(),
        [&](size_t i) {
            thread_local SurfaceMesher mesher;
            mesher.Mesh(*m_Blocks[jobs[i].block], jobs[i].coord, cellMin, cellMax, voxelSize, *jobs[i].mesh);
        },
        24);
    for (const Job& j : jobs) {
        if (j.mesh->Empty()) {
            m_Meshes.erase(j.coord);
        }
    }
}

const ChunkMesh* VoxelTerrain::Mesh(const ChunkCoord& c) const {
    auto it = m_Meshes.find(c);
    return it == m_Meshes.end() ? nullptr : it->second.get();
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
