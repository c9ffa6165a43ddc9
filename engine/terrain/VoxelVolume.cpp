#include "engine/terrain/VoxelVolume.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/terrain/WorkerPool.h"

namespace Engine::Terrain {

namespace {

int8_t Quantize(float voxels) {
    const float q = std::clamp(voxels * float(kDensityScale), float(kDensitySolid), float(kDensityAir));
    return static_cast<int8_t>(std::lrint(q));
}

constexpr float kBand = float(kDensityAir) / float(kDensityScale); // saturation distance in voxels
// Below this many chunks the worker pool's hand-over costs more than it saves.
constexpr size_t kParallelChunks = 32;

struct ChangedBox {
    ChunkCoord chunk;
    glm::ivec3 lo{kChunkSize};
    glm::ivec3 hi{-1};
    void Grow(const glm::ivec3& l) {
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    [[nodiscard]] bool Any() const { return hi.x >= 0; }
};

// Merges a chunk's changes into the list (a chunk may change in both passes).
void Merge(std::vector<ChangedBox>& boxes, const ChangedBox& box) {
    if (!box.Any()) {
        return;
    }
    for (auto& b : boxes) {
        if (b.chunk == box.chunk) {
            b.lo = glm::min(b.lo, box.lo);
            b.hi = glm::max(b.hi, box.hi);
            return;
        }
    }
    boxes.push_back(box);
}

} // namespace

VoxelVolume::VoxelVolume(TerrainSettings settings) : m_Settings(std::move(settings)) {
    m_VoxelSize = m_Settings.voxelSize;
    for (int i = 0; i < 3; ++i) {
        m_SampleMin[i] = static_cast<int32_t>(std::floor(double(m_Settings.min[i]) / m_VoxelSize + 1e-6));
        m_SampleMax[i] = static_cast<int32_t>(std::ceil(double(m_Settings.max[i]) / m_VoxelSize - 1e-6));
        m_SampleMax[i] = std::max(m_SampleMax[i], m_SampleMin[i] + 2);
    }
    m_ChunkMin = ChunkOfSample(m_SampleMin);
    m_ChunkMax = ChunkOfSample(m_SampleMax - glm::ivec3(1));
    m_ColumnsX = m_ChunkMax.x - m_ChunkMin.x + 3;
    m_ColumnsZ = m_ChunkMax.z - m_ChunkMin.z + 3;
    m_Columns.resize(size_t(m_ColumnsX) * size_t(m_ColumnsZ));
}

int8_t VoxelVolume::GeneratedDensity(float y, float height) const {
    return Quantize((y - height) / m_VoxelSize);
}

const VoxelVolume::ColumnRange& VoxelVolume::Column(int32_t cx, int32_t cz) {
    static thread_local ColumnRange scratch;
    const int32_t ix = cx - m_ChunkMin.x + 1;
    const int32_t iz = cz - m_ChunkMin.z + 1;
    const bool cached = ix >= 0 && iz >= 0 && ix < m_ColumnsX && iz < m_ColumnsZ;
    ColumnRange& r = cached ? m_Columns[size_t(ix) + size_t(iz) * size_t(m_ColumnsX)] : scratch;
    if (cached && r.known) {
        return r;
    }
    if (m_Settings.surface == SurfaceKind::Flat) {
        r.minHeight = r.maxHeight = m_Settings.flatHeight;
    } else {
        r.minHeight = INFINITY;
        r.maxHeight = -INFINITY;
        for (int32_t z = 0; z < kChunkSize; ++z) {
            for (int32_t x = 0; x < kChunkSize; ++x) {
                const float h = m_Settings.Height(float(cx * kChunkSize + x) * m_VoxelSize,
                                                  float(cz * kChunkSize + z) * m_VoxelSize);
                r.minHeight = std::min(r.minHeight, h);
                r.maxHeight = std::max(r.maxHeight, h);
            }
        }
    }
    r.known = true;
    return r;
}

VoxelVolume::ChunkClass VoxelVolume::ClassifyGenerated(const ChunkCoord& c) {
    const ColumnRange& col = Column(c.x, c.z);
    const float y0 = float(c.y * kChunkSize) * m_VoxelSize;
    const float y1 = float(c.y * kChunkSize + kChunkSize - 1) * m_VoxelSize;
    if (GeneratedDensity(y0, col.maxHeight) == kDensityAir) {
        return ChunkClass::Air;
    }
    if (GeneratedDensity(y1, col.minHeight) == kDensitySolid) {
        return ChunkClass::Solid;
    }
    return ChunkClass::Mixed;
}

VoxelVolume::ChunkClass VoxelVolume::Classify(const ChunkCoord& c) {
    auto it = m_Chunks.find(c);
    if (it == m_Chunks.end()) {
        return ClassifyGenerated(c);
    }
    if (!it->second.Uniform()) {
        return ChunkClass::Mixed;
    }
    return it->second.uniformDensity < 0 ? ChunkClass::Solid : ChunkClass::Air;
}

void VoxelVolume::GenerateInto(const ChunkCoord& c, ChunkData& data) {
    std::fill(data.material.begin(), data.material.end(), m_Settings.material);
    for (int32_t z = 0; z < kChunkSize; ++z) {
        for (int32_t x = 0; x < kChunkSize; ++x) {
            const float h = m_Settings.Height(float(c.x * kChunkSize + x) * m_VoxelSize,
                                              float(c.z * kChunkSize + z) * m_VoxelSize);
            for (int32_t y = 0; y < kChunkSize; ++y) {
                data.density[size_t(VoxelIndex(x, y, z))] =
                    GeneratedDensity(float(c.y * kChunkSize + y) * m_VoxelSize, h);
            }
        }
    }
}

VoxelChunk& VoxelVolume::Fetch(const ChunkCoord& c) {
    auto it = m_Chunks.find(c);
    if (it != m_Chunks.end()) {
        return it->second;
    }
    VoxelChunk chunk;
    chunk.uniformMaterial = m_Settings.material;
    switch (ClassifyGenerated(c)) {
    case ChunkClass::Air:
        chunk.uniformDensity = kDensityAir;
        break;
    case ChunkClass::Solid:
        chunk.uniformDensity = kDensitySolid;
        break;
    case ChunkClass::Mixed:
        chunk.data = std::make_unique<ChunkData>();
        GenerateInto(c, *chunk.data);
        break;
    }
    return m_Chunks.emplace(c, std::move(chunk)).first->second;
}

const VoxelChunk* VoxelVolume::FetchForRead(const ChunkCoord& c, int8_t& uniformDensity,
                                            uint8_t& uniformMaterial) {
    auto it = m_Chunks.find(c);
    if (it != m_Chunks.end()) {
        uniformDensity = it->second.uniformDensity;
        uniformMaterial = it->second.uniformMaterial;
        return &it->second;
    }
    uniformMaterial = m_Settings.material;
    switch (ClassifyGenerated(c)) {
    case ChunkClass::Air:
        uniformDensity = kDensityAir;
        return nullptr;
    case ChunkClass::Solid:
        uniformDensity = kDensitySolid;
        return nullptr;
    case ChunkClass::Mixed:
        break;
    }
    return &Fetch(c); // cached: mixed chunks are read again by meshing and carving
}

void VoxelVolume::MakeDense(VoxelChunk& chunk) {
    if (chunk.data) {
        return;
    }
    chunk.data = std::make_unique<ChunkData>();
    chunk.data->density.fill(chunk.uniformDensity);
    chunk.data->material.fill(chunk.uniformMaterial);
}

void VoxelVolume::TryMakeUniform(VoxelChunk& chunk) {
    if (!chunk.data) {
        return;
    }
    const auto& d = chunk.data->density;
    const int8_t first = d[0];
    if (!std::all_of(d.begin(), d.end(), [first](int8_t v) { return v == first; })) {
        return;
    }
    // Air never becomes solid again, so its materials no longer matter.
    const auto& m = chunk.data->material;
    const uint8_t mat = m[0];
    if (first != kDensityAir && !std::all_of(m.begin(), m.end(), [mat](uint8_t v) { return v == mat; })) {
        return;
    }
    chunk.uniformDensity = first;
    chunk.uniformMaterial = mat;
    chunk.data.reset();
}

int8_t VoxelVolume::Density(const glm::ivec3& g) {
    const ChunkCoord c = ChunkOfSample(g);
    const glm::ivec3 l = g - c * kChunkSize;
    int8_t ud = 0;
    uint8_t um = 0;
    const VoxelChunk* chunk = FetchForRead(c, ud, um);
    return chunk ? chunk->Density(VoxelIndex(l.x, l.y, l.z)) : ud;
}

uint8_t VoxelVolume::Material(const glm::ivec3& g) {
    const ChunkCoord c = ChunkOfSample(g);
    const glm::ivec3 l = g - c * kChunkSize;
    int8_t ud = 0;
    uint8_t um = 0;
    const VoxelChunk* chunk = FetchForRead(c, ud, um);
    return chunk ? chunk->Material(VoxelIndex(l.x, l.y, l.z)) : um;
}

float VoxelVolume::DensityAt(const glm::vec3& local) {
    const glm::vec3 p = local / m_VoxelSize;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || std::abs(p.x) > 1e8f ||
        std::abs(p.y) > 1e8f || std::abs(p.z) > 1e8f) {
        return kBand;
    }
    const glm::vec3 f = glm::floor(p);
    const glm::ivec3 g0(f);
    const glm::vec3 t = p - f;
    float v[8];
    for (int i = 0; i < 8; ++i) {
        v[i] = float(Density(g0 + glm::ivec3(i & 1, (i >> 1) & 1, (i >> 2) & 1))) / float(kDensityScale);
    }
    const float x00 = v[0] + (v[1] - v[0]) * t.x;
    const float x10 = v[2] + (v[3] - v[2]) * t.x;
    const float x01 = v[4] + (v[5] - v[4]) * t.x;
    const float x11 = v[6] + (v[7] - v[6]) * t.x;
    const float y0 = x00 + (x10 - x00) * t.y;
    const float y1 = x01 + (x11 - x01) * t.y;
    return y0 + (y1 - y0) * t.z;
}

bool VoxelVolume::Carve(const CarveOp& op, std::vector<ChunkCoord>& dirty) {
    if (!std::isfinite(op.center.x) || !std::isfinite(op.center.y) || !std::isfinite(op.center.z) ||
        !std::isfinite(op.size) || !std::isfinite(op.opacity)) {
        Debug::LogWarning("[Terrain] Carve ignored: centre, size and opacity must be finite");
        return false;
    }
    if (op.size <= 0.0f) {
        return false;
    }
    BrushKind brush = op.brush;
    if (brush != BrushKind::Sphere && brush != BrushKind::SpecialSphere) {
        Debug::LogWarning("[Terrain] Unknown brush kind " + std::to_string(int(brush)) + ", using sphere");
        brush = BrushKind::Sphere;
    }
    bool paintOnly = false;
    if (op.action == ActionKind::Paint) {
        paintOnly = true;
    } else if (op.action != ActionKind::Dig) {
        Debug::LogWarning("[Terrain] Unknown action kind " + std::to_string(int(op.action)) + ", digging");
    }
    const bool paintable = op.textureIndex >= 0 && op.textureIndex <= 255;
    if (!paintable) {
        Debug::LogWarning("[Terrain] Texture index " + std::to_string(op.textureIndex) +
                          " is out of range 0..255; the carve paints nothing");
    }
    const float opacity = std::clamp(op.opacity, 0.0f, 1.0f);
    const float radius = op.size * 0.5f / m_VoxelSize;
    const glm::vec3 cv = op.center / m_VoxelSize;
    // A weak sphere digs a smaller ball; a weak special sphere erodes the whole ball partway.
    const float reach = brush == BrushKind::Sphere ? radius * opacity : radius;
    const float densityRadius = (paintOnly || opacity <= 0.0f) ? 0.0f : reach + kBand + 0.5f;
    const float paintRadius = paintOnly ? radius : reach + 1.5f;
    const float regionRadius = std::max(densityRadius, paintRadius);

    glm::ivec3 bmin, bmax;
    for (int i = 0; i < 3; ++i) {
        const double lo = std::floor(double(cv[i]) - regionRadius);
        const double hi = std::ceil(double(cv[i]) + regionRadius);
        bmin[i] = static_cast<int32_t>(std::max<double>(lo, m_SampleMin[i] + 1));
        bmax[i] = static_cast<int32_t>(std::min<double>(hi, m_SampleMax[i] - 1));
        if (bmin[i] > bmax[i]) {
            return false;
        }
    }
    const ChunkCoord cmin = ChunkOfSample(bmin);
    const ChunkCoord cmax = ChunkOfSample(bmax);
    std::vector<ChangedBox> changed;

    // The loop over every sample of the region inside one chunk, with distance d from the centre.
    auto forSamples = [&](const ChunkCoord& c, float limit, auto&& fn) {
        const glm::ivec3 base = c * kChunkSize;
        const glm::ivec3 lo = glm::max(bmin - base, glm::ivec3(0));
        const glm::ivec3 hi = glm::min(bmax - base, glm::ivec3(kChunkSize - 1));
        const float limit2 = limit * limit;
        for (int32_t z = lo.z; z <= hi.z; ++z) {
            const float dz = float(base.z + z) - cv.z;
            for (int32_t y = lo.y; y <= hi.y; ++y) {
                const float dy = float(base.y + y) - cv.y;
                const float dyz2 = dy * dy + dz * dz;
                if (dyz2 > limit2) {
                    continue;
                }
                for (int32_t x = lo.x; x <= hi.x; ++x) {
                    const float dx = float(base.x + x) - cv.x;
                    const float d2 = dx * dx + dyz2;
                    if (d2 <= limit2) {
                        fn(glm::ivec3(x, y, z), std::sqrt(d2));
                    }
                }
            }
        }
    };

    // Chunks are edited independently, so big brushes spread over the worker pool. The chunk map is
    // only touched here on the calling thread.
    struct Target {
        ChunkCoord coord;
        VoxelChunk* chunk;
        ChangedBox box;
    };
    std::vector<Target> targets;
    bool densityChanged = false;
    if (densityRadius > 0.0f) {
        for (int32_t cz = cmin.z; cz <= cmax.z; ++cz) {
            for (int32_t cy = cmin.y; cy <= cmax.y; ++cy) {
                for (int32_t cx = cmin.x; cx <= cmax.x; ++cx) {
                    const ChunkCoord c(cx, cy, cz);
                    if (Classify(c) == ChunkClass::Air) {
                        auto it = m_Chunks.find(c);
                        if (it == m_Chunks.end() || it->second.uniformDensity == kDensityAir) {
                            continue; // carving air changes nothing
                        }
                    }
                    targets.push_back({c, &Fetch(c), ChangedBox{c}});
                }
            }
        }
        WorkerPool::Instance().ParallelFor(
            targets.size(),
            [&](size_t t) {
                Target& target = targets[t];
                VoxelChunk& chunk = *target.chunk;
                forSamples(target.coord, densityRadius, [&](const glm::ivec3& l, float d) {
                    const int32_t i = VoxelIndex(l.x, l.y, l.z);
                    const int8_t q = chunk.Density(i);
                    if (q == kDensityAir) {
                        return;
                    }
                    const float s = float(q) / float(kDensityScale);
                    float ns;
                    if (brush == BrushKind::Sphere) {
                        ns = std::max(s, reach - d);
                    } else {
                        ns = s + opacity * (std::max(s, radius - d) - s);
                    }
                    const int8_t nq = Quantize(ns);
                    if (nq > q) {
                        MakeDense(chunk);
                        chunk.data->density[size_t(i)] = nq;
                        chunk.edited = true;
                        target.box.Grow(l);
                    }
                });
            },
            kParallelChunks);
        for (const Target& t : targets) {
            densityChanged |= t.box.Any();
            Merge(changed, t.box);
        }
    }

    if (paintable && (paintOnly || densityChanged)) {
        const auto tex = static_cast<uint8_t>(op.textureIndex);
        constexpr int8_t kPaintDepth = -2 * kDensityScale; // solid samples within two voxels of the surface
        targets.clear();
        for (int32_t cz = cmin.z; cz <= cmax.z; ++cz) {
            for (int32_t cy = cmin.y; cy <= cmax.y; ++cy) {
                for (int32_t cx = cmin.x; cx <= cmax.x; ++cx) {
                    const ChunkCoord c(cx, cy, cz);
                    if (Classify(c) == ChunkClass::Mixed) { // saturated chunks hold no sample near a surface
                        targets.push_back({c, &Fetch(c), ChangedBox{c}});
                    }
                }
            }
        }
        WorkerPool::Instance().ParallelFor(
            targets.size(),
            [&](size_t t) {
                Target& target = targets[t];
                VoxelChunk& chunk = *target.chunk;
                forSamples(target.coord, paintRadius, [&](const glm::ivec3& l, float) {
                    const int32_t i = VoxelIndex(l.x, l.y, l.z);
                    const int8_t q = chunk.Density(i);
                    if (q < 0 && q >= kPaintDepth && chunk.Material(i) != tex) {
                        MakeDense(chunk);
                        chunk.data->material[size_t(i)] = tex;
                        chunk.edited = true;
                        target.box.Grow(l);
                    }
                });
            },
            kParallelChunks);
        for (const Target& t : targets) {
            Merge(changed, t.box);
        }
    }

    const size_t first = dirty.size();
    for (const auto& box : changed) {
        TryMakeUniform(m_Chunks.at(box.chunk));
        // A sample on a chunk's low face is also the high padding of the chunk below, and one on
        // the high face is the low padding of the chunk above.
        glm::ivec3 from, to;
        for (int i = 0; i < 3; ++i) {
            from[i] = box.lo[i] == 0 ? -1 : 0;
            to[i] = box.hi[i] == kChunkSize - 1 ? 1 : 0;
        }
        for (int32_t z = from.z; z <= to.z; ++z) {
            for (int32_t y = from.y; y <= to.y; ++y) {
                for (int32_t x = from.x; x <= to.x; ++x) {
                    const ChunkCoord n = box.chunk + glm::ivec3(x, y, z);
                    if (InChunkRange(n)) {
                        dirty.push_back(n);
                    }
                }
            }
        }
    }
    std::sort(dirty.begin() + long(first), dirty.end(), ChunkCoordLess{});
    dirty.erase(std::unique(dirty.begin() + long(first), dirty.end()), dirty.end());
    return !changed.empty();
}

bool VoxelVolume::InChunkRange(const ChunkCoord& c) const {
    return c.x >= m_ChunkMin.x && c.y >= m_ChunkMin.y && c.z >= m_ChunkMin.z && c.x <= m_ChunkMax.x &&
           c.y <= m_ChunkMax.y && c.z <= m_ChunkMax.z;
}

bool VoxelVolume::FillPaddedBlock(const ChunkCoord& c, PaddedBlock& out) {
    struct View {
        const VoxelChunk* chunk;
        int8_t density;
        uint8_t material;
    };
    View views[3][3][3];
    bool anySolid = false;
    bool anyAir = false;
    bool anyDense = false;
    for (int32_t z = 0; z < 3; ++z) {
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                View& v = views[z][y][x];
                v.chunk = FetchForRead(c + glm::ivec3(x - 1, y - 1, z - 1), v.density, v.material);
                if (v.chunk && !v.chunk->Uniform()) {
                    anyDense = true;
                } else if (v.density < 0) {
                    anySolid = true;
                } else {
                    anyAir = true;
                }
            }
        }
    }
    if (!anyDense && !(anySolid && anyAir)) {
        out.density[0] = anySolid ? kDensitySolid : kDensityAir;
        return false;
    }
    constexpr int32_t P = PaddedBlock::kSize;
    // Block index -> (neighbour slot, local index) along one axis.
    auto slot = [](int32_t b) { return b == 0 ? 0 : (b == P - 1 ? 2 : 1); };
    auto local = [](int32_t b) { return b == 0 ? kChunkSize - 1 : (b == P - 1 ? 0 : b - 1); };
    for (int32_t bz = 0; bz < P; ++bz) {
        const int32_t sz = slot(bz), lz = local(bz);
        for (int32_t by = 0; by < P; ++by) {
            const int32_t sy = slot(by), ly = local(by);
            const size_t row = size_t(PaddedBlock::Index(0, by, bz));
            const View* v = views[sz][sy];
            int8_t* dd = &out.density[row];
            uint8_t* dm = &out.material[row];
            // Low padding: the last sample of the row in the chunk before.
            if (v[0].chunk && v[0].chunk->data) {
                const size_t src = size_t(VoxelIndex(kChunkSize - 1, ly, lz));
                dd[0] = v[0].chunk->data->density[src];
                dm[0] = v[0].chunk->data->material[src];
            } else {
                dd[0] = v[0].density;
                dm[0] = v[0].material;
            }
            if (v[1].chunk && v[1].chunk->data) {
                const size_t src = size_t(VoxelIndex(0, ly, lz));
                std::memcpy(dd + 1, &v[1].chunk->data->density[src], size_t(kChunkSize));
                std::memcpy(dm + 1, &v[1].chunk->data->material[src], size_t(kChunkSize));
            } else {
                std::memset(dd + 1, v[1].density, size_t(kChunkSize));
                std::memset(dm + 1, v[1].material, size_t(kChunkSize));
            }
            if (v[2].chunk && v[2].chunk->data) {
                const size_t src = size_t(VoxelIndex(0, ly, lz));
                dd[P - 1] = v[2].chunk->data->density[src];
                dm[P - 1] = v[2].chunk->data->material[src];
            } else {
                dd[P - 1] = v[2].density;
                dm[P - 1] = v[2].material;
            }
        }
    }
    // Both signs present? Look at the sign bits eight samples at a time.
    constexpr uint64_t kSigns = 0x8080808080808080ull;
    uint64_t anyNegative = 0, anyPositive = 0;
    static_assert(PaddedBlock::kVolume % 8 == 0);
    for (size_t i = 0; i < size_t(PaddedBlock::kVolume); i += 8) {
        uint64_t w;
        std::memcpy(&w, &out.density[i], 8);
        anyNegative |= w & kSigns;
        anyPositive |= ~w & kSigns;
    }
    return anyNegative != 0 && anyPositive != 0;
}

std::vector<ChunkCoord> VoxelVolume::SurfaceChunkCandidates() {
    const glm::ivec3 lo = m_ChunkMin - glm::ivec3(1);
    const glm::ivec3 n = (m_ChunkMax - m_ChunkMin) + glm::ivec3(3);
    std::vector<ChunkClass> classes(size_t(n.x) * size_t(n.y) * size_t(n.z));
    auto at = [&](int32_t x, int32_t y, int32_t z) -> ChunkClass& {
        return classes[size_t(x) + size_t(n.x) * (size_t(y) + size_t(n.y) * size_t(z))];
    };
    for (int32_t z = 0; z < n.z; ++z) {
        for (int32_t y = 0; y < n.y; ++y) {
            for (int32_t x = 0; x < n.x; ++x) {
                at(x, y, z) = Classify(lo + glm::ivec3(x, y, z));
            }
        }
    }
    std::vector<ChunkCoord> result;
    for (int32_t x = 1; x < n.x - 1; ++x) {
        for (int32_t y = 1; y < n.y - 1; ++y) {
            for (int32_t z = 1; z < n.z - 1; ++z) {
                const ChunkClass self = at(x, y, z);
                bool candidate = self == ChunkClass::Mixed;
                for (int32_t dz = -1; dz <= 1 && !candidate; ++dz) {
                    for (int32_t dy = -1; dy <= 1 && !candidate; ++dy) {
                        for (int32_t dx = -1; dx <= 1 && !candidate; ++dx) {
                            const ChunkClass o = at(x + dx, y + dy, z + dz);
                            candidate = o == ChunkClass::Mixed || o != self;
                        }
                    }
                }
                if (candidate) {
                    result.push_back(lo + glm::ivec3(x, y, z));
                }
            }
        }
    }
    return result;
}

void VoxelVolume::ForEachEditedChunk(
    const std::function<void(const ChunkCoord&, const VoxelChunk&)>& fn) const {
    std::vector<ChunkCoord> coords;
    for (const auto& [c, chunk] : m_Chunks) {
        if (chunk.edited) {
            coords.push_back(c);
        }
    }
    std::sort(coords.begin(), coords.end(), ChunkCoordLess{});
    for (const auto& c : coords) {
        fn(c, m_Chunks.at(c));
    }
}

void VoxelVolume::RestoreChunk(const ChunkCoord& c, VoxelChunk chunk) {
    chunk.edited = true;
    TryMakeUniform(chunk);
    m_Chunks.insert_or_assign(c, std::move(chunk));
}

size_t VoxelVolume::DenseChunkCount() const {
    return size_t(
        std::count_if(m_Chunks.begin(), m_Chunks.end(), [](const auto& kv) { return !kv.second.Uniform(); }));
}

size_t VoxelVolume::EditedChunkCount() const {
    return size_t(
        std::count_if(m_Chunks.begin(), m_Chunks.end(), [](const auto& kv) { return kv.second.edited; }));
}

size_t VoxelVolume::MemoryBytes() const {
    // A hash node holds the key, the value and a next pointer (plus the cached hash).
    const size_t node = sizeof(void*) * 2 + sizeof(ChunkCoord) + sizeof(VoxelChunk);
    size_t bytes = m_Chunks.bucket_count() * sizeof(void*) + m_Chunks.size() * node;
    bytes += DenseChunkCount() * sizeof(ChunkData);
    return bytes + m_Columns.size() * sizeof(ColumnRange);
}

} // namespace Engine::Terrain
