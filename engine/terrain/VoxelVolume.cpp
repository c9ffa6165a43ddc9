/*
 * Keeps the terrain's densities and materials, storing chunks that were edited and working the
 * others out from the settings whenever they are read. A carve is clipped to a sample box, digs,
 * paints near the new surface, then drops chunks it fetched for nothing and reports whose meshes
 * are stale. Workers edit the contents of separate chunks, while the chunk map itself changes on
 * the calling thread, so a carve must not overlap other use of the volume. Snapshots for saving
 * share a chunk's arrays, and a later write to that chunk copies them first.
 */
#include "engine/terrain/VoxelVolume.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/terrain/WorkerPool.h"

namespace Engine::Terrain {

namespace {

// Works in steps of 1/32 voxel: 0.5 voxels gives 16, while 5 voxels gives 160 and saturates at
// 127. Clamping has to come before the cast, as a larger value wouldn't fit in int8.
int8_t Quantize(float voxels) {
    const float q = std::clamp(voxels * float(kDensityScale), float(kDensitySolid), float(kDensityAir));
    return static_cast<int8_t>(std::lrint(q));
}

constexpr float kBand = float(kDensityAir) / float(kDensityScale); // saturation distance in voxels
// Below this many chunks the worker pool's hand-over costs more than it saves.
constexpr size_t kParallelChunks = 32;

// Inclusive box, in local sample indices, of what a pass changed in one chunk. It starts inverted
// (lo 16, hi -1), so the first Grow sets both corners and Any can recognise an untouched chunk by
// hi alone.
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
    // FinishCarve looks each listed chunk up with at() after erasing the unedited ones, so a chunk
    // without changes must stay off the list.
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

// Turns the box in metres into sample indices, then into chunks. With the settings' initial
// values, x from -32 to 32 at 0.25 m becomes samples -128..128 and chunks -8..7.
VoxelVolume::VoxelVolume(TerrainSettings settings) : m_Settings(std::move(settings)) {
    m_VoxelSize = m_Settings.voxelSize;
    for (int i = 0; i < 3; ++i) {
        // The 1e-6 absorbs division error: a quotient of 128.0000005 for the upper bound gives 128
        // instead of a whole extra layer at 129.
        m_SampleMin[i] = static_cast<int32_t>(std::floor(double(m_Settings.min[i]) / m_VoxelSize + 1e-6));
        m_SampleMax[i] = static_cast<int32_t>(std::ceil(double(m_Settings.max[i]) / m_VoxelSize - 1e-6));
        // Carves leave the first and last sample of each axis alone, so two steps between them are
        // needed for at least one carvable sample.
        m_SampleMax[i] = std::max(m_SampleMax[i], m_SampleMin[i] + 2);
    }
    m_ChunkMin = ChunkOfSample(m_SampleMin);
    // The last sample only closes the last cell. Sample 128 would fall in chunk 8, which has no
    // cell of its own inside the extent, hence the step back to 127 and chunk 7.
    m_ChunkMax = ChunkOfSample(m_SampleMax - glm::ivec3(1));
    // One extra column on each side (16 chunks give 18), because meshing and the candidate search
    // look at the neighbours of edge chunks.
    m_ColumnsX = m_ChunkMax.x - m_ChunkMin.x + 3;
    m_ColumnsZ = m_ChunkMax.z - m_ChunkMin.z + 3;
    m_Columns.resize(size_t(m_ColumnsX) * size_t(m_ColumnsZ));
    // Filled up front rather than on first use, so that const reads from several workers share the
    // table without a lock.
    for (int32_t iz = 0; iz < m_ColumnsZ; ++iz) {
        for (int32_t ix = 0; ix < m_ColumnsX; ++ix) {
            m_Columns[size_t(ix) + size_t(iz) * size_t(m_ColumnsX)] =
                ComputeColumn(ix + m_ChunkMin.x - 1, iz + m_ChunkMin.z - 1);
        }
    }
}

// The vertical distance to the surface, not the shortest one, so slopes get steeper values than a
// true distance. At 0.25 m voxels, a point 0.5 m above ground is 2 voxels up and gives 64.
int8_t VoxelVolume::GeneratedDensity(float y, float height) const {
    return Quantize((y - height) / m_VoxelSize);
}

// Must agree with the heights and rounding used in GenerateInto and FillPaddedBlock; otherwise
// ground would shift as soon as its chunk was stored.
int8_t VoxelVolume::GeneratedSample(const glm::ivec3& g) const {
    return GeneratedDensity(float(g.y) * m_VoxelSize,
                            m_Settings.Height(float(g.x) * m_VoxelSize, float(g.z) * m_VoxelSize));
}

// Lowest and highest ground over the column's 16 x 16 sample positions. Taking exactly the
// positions that GenerateInto uses makes the range a true bound for the chunk's samples.
VoxelVolume::ColumnRange VoxelVolume::ComputeColumn(int32_t cx, int32_t cz) const {
    ColumnRange r;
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

VoxelVolume::ColumnRange VoxelVolume::Column(int32_t cx, int32_t cz) const {
    // Widened to 64 bits so that the subtraction can't overflow for a far-off chunk. Columns
    // beyond the table are computed on the spot.
    const int64_t ix = int64_t(cx) - m_ChunkMin.x + 1;
    const int64_t iz = int64_t(cz) - m_ChunkMin.z + 1;
    if (ix >= 0 && iz >= 0 && ix < m_ColumnsX && iz < m_ColumnsZ) {
        return m_Columns[size_t(ix) + size_t(iz) * size_t(m_ColumnsX)];
    }
    return ComputeColumn(cx, cz);
}

// Tests only the two extreme cases. If the lowest sample is saturated air above the column's
// highest ground, the whole chunk is; if the top sample is saturated solid below the lowest
// ground, the whole chunk is solid. Anything else is Mixed, even when no surface crosses the
// chunk.
VoxelVolume::ChunkClass VoxelVolume::ClassifyGenerated(const ChunkCoord& c) const {
    const ColumnRange col = Column(c.x, c.z);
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

VoxelVolume::ChunkClass VoxelVolume::Classify(const ChunkCoord& c) const {
    auto it = m_Chunks.find(c);
    if (it == m_Chunks.end()) {
        return ClassifyGenerated(c);
    }
    if (!it->second.Uniform()) {
        return ChunkClass::Mixed;
    }
    // Only the sign counts here, so a uniform chunk of, say, density 40 is also Air though it
    // isn't saturated. DigPass checks for that case.
    return it->second.uniformDensity < 0 ? ChunkClass::Solid : ChunkClass::Air;
}

void VoxelVolume::GenerateInto(const ChunkCoord& c, ChunkData& data) const {
    std::fill(data.material.begin(), data.material.end(), m_Settings.material);
    for (int32_t z = 0; z < kChunkSize; ++z) {
        for (int32_t x = 0; x < kChunkSize; ++x) {
            // Height depends on x and z alone, so it is looked up once per column and reused for
            // the 16 samples above it.
            const float h = m_Settings.Height(float(c.x * kChunkSize + x) * m_VoxelSize,
                                              float(c.z * kChunkSize + z) * m_VoxelSize);
            for (int32_t y = 0; y < kChunkSize; ++y) {
                data.density[size_t(VoxelIndex(x, y, z))] =
                    GeneratedDensity(float(c.y * kChunkSize + y) * m_VoxelSize, h);
            }
        }
    }
}

// Returns the stored chunk, or stores the generated ground first, as one value where it is
// saturated. The new chunk isn't marked edited, so FinishCarve removes it again unless a pass
// changes it. DigPass and PaintPass keep the returned address while fetching more chunks, so the
// map's entries must not move as it grows.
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
        chunk.data = std::make_shared<ChunkData>();
        GenerateInto(c, *chunk.data);
        break;
    }
    return m_Chunks.emplace(c, std::move(chunk)).first->second;
}

// Call before each write to a chunk's arrays. A uniform chunk gets arrays filled with its single
// values; arrays shared with a snapshot are copied, so the snapshot keeps the state it was taken
// in; arrays held by this chunk alone are written in place.
void VoxelVolume::MakeWritable(VoxelChunk& chunk) {
    if (!chunk.data) {
        chunk.data = std::make_shared<ChunkData>();
        chunk.data->density.fill(chunk.uniformDensity);
        chunk.data->material.fill(chunk.uniformMaterial);
    } else if (chunk.data.use_count() > 1) {
        chunk.data = std::make_shared<ChunkData>(*chunk.data);
    } else {
        // The last snapshot let go on another thread; its reads come before our writes.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
}

// Goes back to a single value when all samples agree, which frees the arrays. A solid chunk must
// also have one material throughout, or its paint would be lost.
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
    // For saturated air the check is skipped and the material of sample 0 stands for the whole
    // chunk.
    if (first != kDensityAir && !std::all_of(m.begin(), m.end(), [mat](uint8_t v) { return v == mat; })) {
        return;
    }
    chunk.uniformDensity = first;
    chunk.uniformMaterial = mat;
    chunk.data.reset();
}

// Takes any sample index, inside the extent or not. Saturated generated chunks answer without a
// height lookup; only those near the ground evaluate the settings.
int8_t VoxelVolume::Density(const glm::ivec3& g) const {
    const ChunkCoord c = ChunkOfSample(g);
    auto it = m_Chunks.find(c);
    if (it != m_Chunks.end()) {
        // Works for negative indices because ChunkOfSample rounds down: sample -1 lies in chunk -1
        // and has local index -1 + 16 = 15.
        const glm::ivec3 l = g - c * kChunkSize;
        return it->second.Density(VoxelIndex(l.x, l.y, l.z));
    }
    switch (ClassifyGenerated(c)) {
    case ChunkClass::Air:
        return kDensityAir;
    case ChunkClass::Solid:
        return kDensitySolid;
    case ChunkClass::Mixed:
        break;
    }
    return GeneratedSample(g);
}

uint8_t VoxelVolume::Material(const glm::ivec3& g) const {
    const ChunkCoord c = ChunkOfSample(g);
    auto it = m_Chunks.find(c);
    if (it == m_Chunks.end()) {
        return m_Settings.material;
    }
    const glm::ivec3 l = g - c * kChunkSize;
    return it->second.Material(VoxelIndex(l.x, l.y, l.z));
}

// Density at a point in local space, in voxels: negative in solid, at most about 3.97 either way.
// Found by trilinear interpolation between the eight samples around the point.
float VoxelVolume::DensityAt(const glm::vec3& local) const {
    constexpr float kSolid = float(kDensitySolid) / float(kDensityScale);
    const glm::dvec3 p = glm::dvec3(local) / double(m_VoxelSize);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
        // A point that isn't finite counts as air, since it can't be turned into a sample index.
        return kBand;
    }
    // Outside the extent: nothing beside or above it; below it the bottom layer, which no carve
    // reaches, goes on.
    if (p.x < m_SampleMin.x || p.z < m_SampleMin.z || p.x > m_SampleMax.x || p.z > m_SampleMax.z ||
        p.y > m_SampleMax.y) {
        return kBand;
    }
    if (p.y < m_SampleMin.y) {
        return kSolid;
    }
    // Inside: the cell holding the point, clamped so that the far faces use the last cell.
    glm::ivec3 g0;
    glm::vec3 t;
    for (int i = 0; i < 3; ++i) {
        // At p = 128 with a last sample of 128, f is 127 and t is 1, so the result is exactly the
        // last sample and nothing beyond it is read.
        const double f = std::min(std::floor(p[i]), double(m_SampleMax[i] - 1));
        g0[i] = static_cast<int32_t>(f);
        t[i] = float(p[i] - f);
    }
    float v[8];
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of i steps along x, bit 1 along y and bit 2 along z: corner 5 (binary 101) is one
        // step up in x and z. The blends below rely on this order.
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

// A carve in voxel units, with the box of samples it may touch clipped to the carvable interior.
struct VoxelVolume::Region {
    // Radii and centre are in voxels. For size 2, opacity 0.5 and 0.25 m voxels, a Sphere has
    // radius 4, reach 2, densityRadius 2 + 3.96875 + 0.5 = 6.46875 and paintRadius 3.5. A
    // densityRadius of 0 means that nothing is dug.
    BrushKind brush = BrushKind::Sphere;
    bool paintOnly = false;
    bool paintable = false;
    uint8_t texture = 0;
    double opacity = 1.0;
    double radius = 0.0;
    double reach = 0.0;
    double densityRadius = 0.0;
    double paintRadius = 0.0;
    glm::dvec3 centre{0.0};
    glm::ivec3 bmin{0};
    glm::ivec3 bmax{0};
    ChunkCoord cmin{0};
    ChunkCoord cmax{0};
};

// One chunk's work in a pass. The pointer is good until FinishCarve, which may erase the chunk it
// points to; coord and box remain usable after that.
struct VoxelVolume::Target {
    ChunkCoord coord;
    VoxelChunk* chunk;
    ChangedBox box;
};

// Checks the call and converts it to voxels. Returns false when there is nothing to do: bad
// numbers (logged), zero size, or a ball that misses the carvable interior (logged). Unknown brush
// and action kinds fall back to sphere and dig with a warning.
bool VoxelVolume::MakeRegion(const CarveOp& op, Region& r) const {
    if (!std::isfinite(op.center.x) || !std::isfinite(op.center.y) || !std::isfinite(op.center.z) ||
        !std::isfinite(op.size) || !std::isfinite(op.opacity) || op.size < 0.0f) {
        Debug::LogError("[Terrain] Carve refused: the centre, size and opacity must be finite and the size "
                        "not negative");
        return false;
    }
    if (op.size == 0.0f) {
        return false;
    }
    r.brush = op.brush;
    if (r.brush != BrushKind::Sphere && r.brush != BrushKind::SpecialSphere) {
        Debug::LogWarning("[Terrain] Unknown brush kind " + std::to_string(int(r.brush)) + ", using sphere");
        r.brush = BrushKind::Sphere;
    }
    if (op.action == ActionKind::Paint) {
        r.paintOnly = true;
    } else if (op.action != ActionKind::Dig) {
        Debug::LogWarning("[Terrain] Unknown action kind " + std::to_string(int(op.action)) + ", digging");
    }
    r.paintable = op.textureIndex >= 0 && op.textureIndex <= 255;
    if (!r.paintable) {
        Debug::LogWarning("[Terrain] Texture index " + std::to_string(op.textureIndex) +
                          " is out of range 0..255; the carve paints nothing");
    }
    // The clamp keeps the cast in range; when the index was out of range, paintable is false and
    // Carve skips the painting.
    r.texture = static_cast<uint8_t>(std::clamp(op.textureIndex, 0, 255));
    r.opacity = std::clamp(double(op.opacity), 0.0, 1.0);
    r.radius = double(op.size) * 0.5 / double(m_VoxelSize);
    r.centre = glm::dvec3(op.center) / double(m_VoxelSize);
    // A weak sphere digs a smaller ball; a weak special sphere erodes the whole ball partway.
    r.reach = r.brush == BrushKind::Sphere ? r.radius * r.opacity : r.radius;
    // Beyond reach plus the band, reach - d is below -3.96875, the lowest density stored, so
    // digging there couldn't change a sample. The half voxel is margin for rounding.
    r.densityRadius = (r.paintOnly || r.opacity <= 0.0) ? 0.0 : r.reach + double(kBand) + 0.5;
    // Paint alone covers the full brush whatever its opacity. After a dig it goes 1.5 voxels past
    // the hole, enough to cover the solid samples that form its wall.
    r.paintRadius = r.paintOnly ? r.radius : r.reach + 1.5;
    const double regionRadius = std::max(r.densityRadius, r.paintRadius);
    // Everything is compared in doubles before any cast. A brush whose ball doesn't reach the
    // carvable interior changes nothing; otherwise its box is clipped to that interior first, so
    // only values inside it become integers.
    double outside2 = 0.0;
    for (int i = 0; i < 3; ++i) {
        // Distance along this axis from the centre to the carvable interior, 0 when within it.
        // With an interior of -127..127 and a centre at 130 the gap is 3, so a ball of radius 4
        // still reaches it and one of radius 2 doesn't.
        const double gap = std::max({double(m_SampleMin[i] + 1) - r.centre[i], 0.0,
                                     r.centre[i] - double(m_SampleMax[i] - 1)});
        outside2 += gap * gap;
    }
    // Tests the ball itself, not the wider band around it, so a brush that only comes near the
    // interior counts as a miss.
    const double ball = r.paintOnly ? r.radius : r.reach;
    if (!(outside2 <= ball * ball)) {
        Debug::LogWarning("[Terrain] Carve at (" + std::to_string(op.center.x) + ", " + std::to_string(op.center.y) +
                          ", " + std::to_string(op.center.z) + ") lies outside the terrain; nothing changed");
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        // Starting one sample in from each face is what keeps the outer layer uncarved. A centre
        // at 10.3 with a region radius of 6.46875 gives samples 3..17, which span chunks 0 and 1.
        const double lo = std::max(std::floor(r.centre[i] - regionRadius), double(m_SampleMin[i] + 1));
        const double hi = std::min(std::ceil(r.centre[i] + regionRadius), double(m_SampleMax[i] - 1));
        if (!(lo <= hi)) {
            return false;
        }
        r.bmin[i] = static_cast<int32_t>(lo);
        r.bmax[i] = static_cast<int32_t>(hi);
    }
    r.cmin = ChunkOfSample(r.bmin);
    r.cmax = ChunkOfSample(r.bmax);
    return true;
}

namespace {

// Every sample of the region inside one chunk, with its distance d from the centre (in voxels).
template <typename Fn>
void ForSamples(const ChunkCoord& c, const glm::ivec3& bmin, const glm::ivec3& bmax, const glm::dvec3& centre,
                double limit, Fn&& fn) {
    // Cuts the region's box down to this chunk in local indices. For samples 3..17, chunk 1 starts
    // at 16 and gets local 0..1. Where they don't overlap, lo exceeds hi and the loops do nothing.
    const glm::ivec3 base = c * kChunkSize;
    const glm::ivec3 lo = glm::max(bmin - base, glm::ivec3(0));
    const glm::ivec3 hi = glm::min(bmax - base, glm::ivec3(kChunkSize - 1));
    const double limit2 = limit * limit;
    for (int32_t z = lo.z; z <= hi.z; ++z) {
        const double dz = double(base.z + z) - centre.z;
        for (int32_t y = lo.y; y <= hi.y; ++y) {
            const double dy = double(base.y + y) - centre.y;
            const double dyz2 = dy * dy + dz * dz;
            // Skips a whole row along x once its y and z offsets alone put it out of range.
            if (dyz2 > limit2) {
                continue;
            }
            for (int32_t x = lo.x; x <= hi.x; ++x) {
                const double dx = double(base.x + x) - centre.x;
                const double d2 = dx * dx + dyz2;
                if (d2 <= limit2) {
                    fn(glm::ivec3(x, y, z), std::sqrt(d2));
                }
            }
        }
    }
}

// Narrows to about twice the band while still in double, so a huge brush can't overflow the float.
// The limits lie past saturation, so the result is unaffected.
int8_t QuantizeWide(double voxels) {
    return Quantize(float(std::clamp(voxels, -double(kBand) * 2.0, double(kBand) * 2.0)));
}

} // namespace

// Raises densities towards air and returns whether any sample changed. Chunks to edit are gathered
// first, because fetching changes the map; each job then writes only its own chunk and box and
// needs no lock.
bool VoxelVolume::DigPass(const Region& r, std::vector<Target>& targets) {
    for (int32_t cz = r.cmin.z; cz <= r.cmax.z; ++cz) {
        for (int32_t cy = r.cmin.y; cy <= r.cmax.y; ++cy) {
            for (int32_t cx = r.cmin.x; cx <= r.cmax.x; ++cx) {
                const ChunkCoord c(cx, cy, cz);
                if (Classify(c) == ChunkClass::Air) {
                    auto it = m_Chunks.find(c);
                    // Uniform air below 127 can still be raised, so only fully saturated air is
                    // skipped.
                    if (it == m_Chunks.end() || it->second.uniformDensity == kDensityAir) {
                        continue; // carving air changes nothing
                    }
                }
                targets.push_back({c, &Fetch(c), ChangedBox{c}});
            }
        }
    }
    // Chunks are edited independently, so big brushes spread over the worker pool. The chunk map is
    // only touched here on the calling thread.
    (void)WorkerPool::Instance().ParallelFor(
        targets.size(),
        [&](size_t t) {
            Target& target = targets[t];
            VoxelChunk& chunk = *target.chunk;
            ForSamples(target.coord, r.bmin, r.bmax, r.centre, r.densityRadius,
                       [&](const glm::ivec3& l, double d) {
                           const int32_t i = VoxelIndex(l.x, l.y, l.z);
                           const int8_t q = chunk.Density(i);
                           // Already at the maximum, and digging never lowers a density.
                           if (q == kDensityAir) {
                               return;
                           }
                           const double s = double(q) / double(kDensityScale);
                           // reach - d is the distance inside the ball, positive within it, and
                           // the larger value joins the hole to existing air. With reach 2, solid
                           // rock at d = 1 becomes 1 voxel (32, air) and at d = 3 becomes -1 (-32,
                           // still solid). SpecialSphere goes only part of the way: rock at
                           // -3.96875 in the centre of a radius 4 ball with opacity 0.25 becomes
                           // -1.9765625, stored as -63, and gives way after further carves.
                           const double ns = r.brush == BrushKind::Sphere
                                                 ? std::max(s, r.reach - d)
                                                 : s + r.opacity * (std::max(s, r.radius - d) - s);
                           const int8_t nq = QuantizeWide(ns);
                           // Compared after rounding, so a change too small to store neither
                           // copies the arrays nor marks the chunk as edited.
                           if (nq > q) {
                               MakeWritable(chunk);
                               chunk.data->density[size_t(i)] = nq;
                               chunk.edited = true;
                               target.box.Grow(l);
                           }
                       });
        },
        kParallelChunks);
    bool changed = false;
    for (const Target& t : targets) {
        changed |= t.box.Any();
    }
    return changed;
}

// Gives solid samples just below a surface the region's texture, leaving densities alone. After a
// dig it must run second, since it picks samples by the new densities.
void VoxelVolume::PaintPass(const Region& r, std::vector<Target>& targets) {
    constexpr int8_t kPaintDepth = -2 * kDensityScale; // solid samples within two voxels of the surface
    // Targets before this index belong to DigPass. A chunk may be listed again here with a box of
    // its own, and the jobs run only over the new entries so that no two share a chunk.
    const size_t first = targets.size();
    for (int32_t cz = r.cmin.z; cz <= r.cmax.z; ++cz) {
        for (int32_t cy = r.cmin.y; cy <= r.cmax.y; ++cy) {
            for (int32_t cx = r.cmin.x; cx <= r.cmax.x; ++cx) {
                const ChunkCoord c(cx, cy, cz);
                if (Classify(c) == ChunkClass::Mixed) { // saturated chunks hold no sample near a surface
                    targets.push_back({c, &Fetch(c), ChangedBox{c}});
                }
            }
        }
    }
    (void)WorkerPool::Instance().ParallelFor(
        targets.size() - first,
        [&](size_t t) {
            Target& target = targets[first + t];
            VoxelChunk& chunk = *target.chunk;
            ForSamples(target.coord, r.bmin, r.bmax, r.centre, r.paintRadius, [&](const glm::ivec3& l, double) {
                const int32_t i = VoxelIndex(l.x, l.y, l.z);
                const int8_t q = chunk.Density(i);
                // -64 is two voxels deep, so -64..-1 is painted, while air and deeper rock keep
                // their material. Samples that already have the texture are passed over, so
                // repainting doesn't count as a change.
                if (q < 0 && q >= kPaintDepth && chunk.Material(i) != r.texture) {
                    MakeWritable(chunk);
                    chunk.data->material[size_t(i)] = r.texture;
                    chunk.edited = true;
                    target.box.Grow(l);
                }
            });
        },
        kParallelChunks);
}

// Tidies the map after the passes and appends to dirty the chunks whose meshes may be stale. Runs
// after the workers have finished, since it erases chunks and replaces arrays.
void VoxelVolume::FinishCarve(std::vector<Target>& targets, std::vector<ChunkCoord>& dirty) {
    std::vector<ChangedBox> changed;
    for (const Target& t : targets) {
        Merge(changed, t.box);
    }
    // Chunks fetched for nothing go again: only edits are stored.
    for (const Target& t : targets) {
        auto it = m_Chunks.find(t.coord);
        if (it != m_Chunks.end() && !it->second.edited) {
            m_Chunks.erase(it);
        }
    }
    const size_t first = dirty.size();
    for (const auto& box : changed) {
        TryMakeUniform(m_Chunks.at(box.chunk));
        m_Unsaved.insert(box.chunk);
        // A chunk's mesh reads its samples from one below to two above along each axis: a change
        // on the two lowest layers reaches the chunk below, one on the top layer the chunk above.
        glm::ivec3 from, to;
        // Changes at local (0, 8, 15) alone give x from -1 to 0, y just 0 and z from 0 to 1: four
        // chunks, including the diagonal neighbour, whose padding also holds that sample.
        for (int i = 0; i < 3; ++i) {
            from[i] = box.lo[i] <= 1 ? -1 : 0;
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
    // Only this carve's entries are sorted and made unique; what the caller already had in dirty
    // stays in place, so chunks can repeat across carves.
    std::sort(dirty.begin() + long(first), dirty.end(), ChunkCoordLess{});
    dirty.erase(std::unique(dirty.begin() + long(first), dirty.end()), dirty.end());
}

// Applies one carve, appends the affected chunks to dirty without clearing it, and returns whether
// any density or material changed.
bool VoxelVolume::Carve(const CarveOp& op, std::vector<ChunkCoord>& dirty) {
    Region r;
    if (!MakeRegion(op, r)) {
        return false;
    }
    std::vector<Target> targets;
    bool densityChanged = false;
    if (r.densityRadius > 0.0) {
        densityChanged = DigPass(r, targets);
    }
    // A dig that removed nothing paints nothing, so digging again in an empty hole leaves its
    // walls as they are.
    if (r.paintable && (r.paintOnly || densityChanged)) {
        PaintPass(r, targets);
    }
    const bool any = std::any_of(targets.begin(), targets.end(), [](const Target& t) { return t.box.Any(); });
    FinishCarve(targets, dirty);
    return any;
}

bool VoxelVolume::InChunkRange(const ChunkCoord& c) const {
    return c.x >= m_ChunkMin.x && c.y >= m_ChunkMin.y && c.z >= m_ChunkMin.z && c.x <= m_ChunkMax.x &&
           c.y <= m_ChunkMax.y && c.z <= m_ChunkMax.z;
}

// Copies the chunk's samples plus a margin from its neighbours into one block for meshing. Returns
// false when the block has only solid or only air, and then its contents must not be used: the
// early exit sets just the first density. Changes no member, so several chunks can be gathered in
// parallel, each into its own block.
bool VoxelVolume::FillPaddedBlock(const ChunkCoord& c, PaddedBlock& out) const {
    // Where each of the 27 chunks around comes from: stored arrays, one value, or the settings.
    struct View {
        const ChunkData* data = nullptr;
        bool generated = false;
        int8_t density = kDensityAir;
        uint8_t material = 0;
    };
    View views[3][3][3];
    bool anySolid = false, anyAir = false, anyDense = false, anyGenerated = false;
    for (int32_t z = 0; z < 3; ++z) {
        for (int32_t y = 0; y < 3; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                View& v = views[z][y][x];
                const ChunkCoord n = c + glm::ivec3(x - 1, y - 1, z - 1);
                auto it = m_Chunks.find(n);
                if (it != m_Chunks.end()) {
                    v.data = it->second.data.get();
                    v.density = it->second.uniformDensity;
                    v.material = it->second.uniformMaterial;
                } else {
                    const ChunkClass cls = ClassifyGenerated(n);
                    v.generated = cls == ChunkClass::Mixed;
                    v.density = cls == ChunkClass::Solid ? kDensitySolid : kDensityAir;
                    v.material = m_Settings.material;
                }
                anyDense |= v.data != nullptr;
                anyGenerated |= v.generated;
                // Only chunks with one value can be judged here; stored arrays and generated
                // ground need the sign scan at the end.
                if (!v.data && !v.generated) {
                    (v.density < 0 ? anySolid : anyAir) = true;
                }
            }
        }
    }
    // All 27 chunks are uniformly on the same side, so there is no surface. Solid next to air
    // passes on even with no arrays at all, as the surface then runs along the chunk border.
    if (!anyDense && !anyGenerated && !(anySolid && anyAir)) {
        out.density[0] = anySolid ? kDensitySolid : kDensityAir;
        return false;
    }
    constexpr int32_t P = PaddedBlock::kSize;
    const glm::ivec3 origin = c * kChunkSize - glm::ivec3(PaddedBlock::kLow); // global sample of index 0
    // Surface heights of the block's columns, for the chunks that come from the settings.
    std::array<float, size_t(P) * size_t(P)> heights{};
    // One lookup per column of the block, shared by all its layers; skipped when no neighbour is
    // generated from the settings.
    if (anyGenerated) {
        for (int32_t bz = 0; bz < P; ++bz) {
            for (int32_t bx = 0; bx < P; ++bx) {
                heights[size_t(bx + P * bz)] = m_Settings.Height(float(origin.x + bx) * m_VoxelSize,
                                                                 float(origin.z + bz) * m_VoxelSize);
            }
        }
    }
    // Block index -> (neighbour slot, local index) along one axis.
    auto slot = [](int32_t b) { return b < PaddedBlock::kLow ? 0 : (b < PaddedBlock::kLow + kChunkSize ? 1 : 2); };
    // Index kLow is the chunk's own sample 0. One less is sample 15 of the neighbour before, and
    // kLow + 16 is sample 0 of the one after.
    auto local = [](int32_t b) {
        return b < PaddedBlock::kLow ? b - PaddedBlock::kLow + kChunkSize
                                     : (b < PaddedBlock::kLow + kChunkSize ? b - PaddedBlock::kLow
                                                                           : b - PaddedBlock::kLow - kChunkSize);
    };
    // The three runs of a row: low padding, the chunk itself, high padding.
    struct Run {
        // Start in the block, length, and first local x in the source chunk. Rows are copied a run
        // at a time, which relies on x being the fastest index in both layouts.
        int32_t from, count, srcLocal;
    };
    constexpr Run runs[3] = {{0, PaddedBlock::kLow, kChunkSize - PaddedBlock::kLow},
                             {PaddedBlock::kLow, kChunkSize, 0},
                             {PaddedBlock::kLow + kChunkSize, PaddedBlock::kHigh, 0}};
    for (int32_t bz = 0; bz < P; ++bz) {
        const int32_t sz = slot(bz), lz = local(bz);
        for (int32_t by = 0; by < P; ++by) {
            const int32_t sy = slot(by), ly = local(by);
            const size_t row = size_t(PaddedBlock::Index(0, by, bz));
            const float yWorld = float(origin.y + by) * m_VoxelSize;
            for (int32_t k = 0; k < 3; ++k) {
                const View& v = views[sz][sy][k];
                const Run& run = runs[k];
                int8_t* dd = &out.density[row + size_t(run.from)];
                uint8_t* dm = &out.material[row + size_t(run.from)];
                if (v.data) {
                    const size_t src = size_t(VoxelIndex(run.srcLocal, ly, lz));
                    std::memcpy(dd, &v.data->density[src], size_t(run.count));
                    std::memcpy(dm, &v.data->material[src], size_t(run.count));
                } else if (v.generated) {
                    for (int32_t i = 0; i < run.count; ++i) {
                        dd[i] = GeneratedDensity(yWorld, heights[size_t(run.from + i + P * bz)]);
                    }
                    std::memset(dm, v.material, size_t(run.count));
                } else {
                    std::memset(dd, v.density, size_t(run.count));
                    std::memset(dm, v.material, size_t(run.count));
                }
            }
        }
    }
    // Both signs present? Look at the sign bits eight samples at a time.
    constexpr uint64_t kSigns = 0x8080808080808080ull;
    // Zero counts as positive, matching the rule that zero is air. The mask picks the sign bit of
    // each int8, so the byte order doesn't matter.
    uint64_t anyNegative = 0, anyPositive = 0;
    size_t i = 0;
    for (; i + 8 <= size_t(PaddedBlock::kVolume); i += 8) {
        uint64_t w;
        std::memcpy(&w, &out.density[i], 8);
        anyNegative |= w & kSigns;
        anyPositive |= ~w & kSigns;
    }
    for (; i < size_t(PaddedBlock::kVolume); ++i) {
        (out.density[i] < 0 ? anyNegative : anyPositive) |= 1;
    }
    return anyNegative != 0 && anyPositive != 0;
}

// Chunks in range that might hold surface: Mixed ones, and uniform ones with a Mixed or opposite
// chunk among their 26 neighbours. It may list too many, since FillPaddedBlock turns down those
// without a surface.
std::vector<ChunkCoord> VoxelVolume::SurfaceChunkCandidates() const {
    // A border of one chunk on each side lets the neighbour lookups below run without range
    // checks. The second pass leaves the border out of the result.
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
    // x is the outermost loop here, unlike the pass above, so the result comes out in
    // ChunkCoordLess order without a sort.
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

// Visits edited chunks in ChunkCoordLess order, whatever the map's own order. Chunks fetched but
// not edited are left out.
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

// Puts a chunk in place of whatever was stored at c and marks it edited and unsaved. Meshes aren't
// touched, so the caller has to rebuild them afterwards.
void VoxelVolume::RestoreChunk(const ChunkCoord& c, VoxelChunk chunk) {
    chunk.edited = true;
    TryMakeUniform(chunk);
    m_Chunks.insert_or_assign(c, std::move(chunk));
    m_Unsaved.insert(c);
}

namespace {
// Shares the arrays instead of copying them. That raises the use count, which makes MakeWritable
// copy before the next change.
ChunkSnapshot SnapshotOf(const ChunkCoord& c, const VoxelChunk& chunk) {
    return ChunkSnapshot{c, chunk.uniformDensity, chunk.uniformMaterial, chunk.data};
}
} // namespace

// Hands over the chunks changed since the last call and empties the list, so each change is handed
// out once. A caller that fails to write them must keep them, or fall back on
// SnapshotEditedChunks.
std::vector<ChunkSnapshot> VoxelVolume::TakeUnsavedChunks() {
    std::vector<ChunkSnapshot> out;
    out.reserve(m_Unsaved.size());
    for (const ChunkCoord& c : m_Unsaved) {
        auto it = m_Chunks.find(c);
        if (it != m_Chunks.end() && it->second.edited) {
            out.push_back(SnapshotOf(c, it->second));
        }
    }
    m_Unsaved.clear();
    std::sort(out.begin(), out.end(),
              [](const ChunkSnapshot& a, const ChunkSnapshot& b) { return ChunkCoordLess{}(a.coord, b.coord); });
    return out;
}

std::vector<ChunkSnapshot> VoxelVolume::SnapshotEditedChunks() const {
    std::vector<ChunkSnapshot> out;
    ForEachEditedChunk([&](const ChunkCoord& c, const VoxelChunk& chunk) { out.push_back(SnapshotOf(c, chunk)); });
    return out;
}

size_t VoxelVolume::ChunkRangeCount() const {
    // Both ends of the range are included, hence the + 1. The settings' initial values give 16 x
    // 34 x 16 = 8704 chunks.
    const glm::ivec3 n = m_ChunkMax - m_ChunkMin + glm::ivec3(1);
    return size_t(n.x) * size_t(n.y) * size_t(n.z);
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
    // A hash node holds the key, the value and a next pointer (plus the cached hash); shared arrays
    // carry a control block.
    const size_t node = sizeof(void*) * 2 + sizeof(ChunkCoord) + sizeof(VoxelChunk);
    size_t bytes = m_Chunks.bucket_count() * sizeof(void*) + m_Chunks.size() * node;
    // Arrays shared with a snapshot are counted in full here as well.
    bytes += DenseChunkCount() * (sizeof(ChunkData) + 2 * sizeof(void*));
    bytes += m_Unsaved.bucket_count() * sizeof(void*) + m_Unsaved.size() * (sizeof(void*) * 2 + sizeof(ChunkCoord));
    return bytes + m_Columns.size() * sizeof(ColumnRange);
}

} // namespace Engine::Terrain
