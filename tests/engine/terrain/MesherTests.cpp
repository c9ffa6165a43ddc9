/*
 * Builds voxel terrains, carves into them and checks the surface mesh for gaps, winding, normals,
 * volume and needless rebuilding. BuildAll always comes first; Carve then works on the finished
 * terrain and returns the chunks it changed. For checks across chunks, Weld joins the chunk meshes
 * into one and CheckEdges looks at its edges, so a seam between two chunks shows up as a boundary
 * edge. Such edges are accepted only on the sides of the extent. Normals are checked on the chunk
 * meshes themselves.
 */
#include <cmath>
#include <random>
#include <span>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include "TerrainTestUtil.h"
#include "engine/terrain/VoxelTerrain.h"

using namespace Engine::Terrain;
using namespace TerrainTest;

namespace {

// The open rim of a terrain's surface lies on the extent's sides.
bool OnExtentRim(const glm::vec3& p, float rim) {
    // Here rim is half the width of the extent: with 8, the point (8, 0, 3) counts and (7.75, 0,
    // 3) does not. Height plays no part.
    return std::abs(std::abs(p.x) - rim) < 1e-4f || std::abs(std::abs(p.z) - rim) < 1e-4f;
}

// Keeps the triangles whose three corners all lie below y, which cuts a cavity out from the ground
// above it. The positions are copied whole so the old indices stay valid; go through the indices
// to see only the vertices still in use.
WeldedMesh Below(const WeldedMesh& m, float y) {
    WeldedMesh out = m;
    out.indices.clear();
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        if (m.positions[m.indices[t]].y < y && m.positions[m.indices[t + 1]].y < y &&
            m.positions[m.indices[t + 2]].y < y) {
            out.indices.insert(out.indices.end(), {m.indices[t], m.indices[t + 1], m.indices[t + 2]});
        }
    }
    return out;
}

} // namespace

TEST(SurfaceMesher, FlatGroundIsOneLevelSheetOpenOnlyAtTheExtent) {
    VoxelTerrain t(SmallSettings());
    t.BuildAll();
    // 64 cells across, a quad in each, on the 65 x 65 vertical sample edges.
    EXPECT_EQ(t.TriangleCount(), 64u * 64u * 2u);
    const WeldedMesh m = Weld(t);
    // Exactly one vertex per sample edge, 4225 in all, means that the vertices on chunk borders
    // were welded and not left double.
    EXPECT_EQ(m.positions.size(), 65u * 65u);
    for (const auto& p : m.positions) {
        ASSERT_NEAR(p.y, 0.0f, 0.003f);
    }
    for (const auto& c : t.MeshedChunks()) {
        for (const auto& n : t.Mesh(c)->normals) {
            ASSERT_NEAR(n.y, 1.0f, 1e-6f);
        }
    }
    // Seen from above the triangles wind counter-clockwise.
    const glm::vec3 a = m.positions[m.indices[0]], b = m.positions[m.indices[1]],
                    c = m.positions[m.indices[2]];
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
    const EdgeReport edges = CheckEdges(m);
    EXPECT_EQ(edges.misorientedEdges, 0u);
    EXPECT_EQ(edges.overusedEdges, 0u);
    // Four sides of 64 cells give 256 open edges. One more would be a gap somewhere inside the
    // sheet.
    EXPECT_EQ(edges.boundaryEdges, 64u * 4u);
    for (const auto& [p, q] : edges.boundary) {
        EXPECT_TRUE(OnExtentRim(p, 8.0f) && OnExtentRim(q, 8.0f));
    }
}

TEST(SurfaceMesher, CavityAcrossChunkCornerIsClosedAndInwardFacing) {
    VoxelTerrain t(SmallSettings());
    t.BuildAll();
    // (0, -4, 0) is sample (0, -16, 0): a corner shared by eight chunks.
    const glm::vec3 centre(0.0f, -4.0f, 0.0f);
    // The second argument is the diameter: 3 gives the radius of 1.5 used for the volume and the
    // distances below.
    const auto changed = t.Carve(Dig(centre, 3.0f, 1.0f, BrushKind::Sphere, 6));
    EXPECT_EQ(changed.size(), 8u);
    const WeldedMesh all = Weld(t);
    const EdgeReport edges = CheckEdges(all);
    EXPECT_EQ(edges.misorientedEdges, 0u);
    EXPECT_EQ(edges.overusedEdges, 0u);
    for (const auto& [p, q] : edges.boundary) {
        ASSERT_TRUE(OnExtentRim(p, 8.0f) && OnExtentRim(q, 8.0f)) << p.x << " " << p.y << " " << p.z;
    }
    // The ball reaches from y = -5.5 up to -2.5 and the ground lies at 0, so a cut at -1 separates
    // them without touching either.
    const WeldedMesh cavity = Below(all, -1.0f);
    ASSERT_FALSE(cavity.indices.empty());
    const EdgeReport cavityEdges = CheckEdges(cavity);
    EXPECT_EQ(cavityEdges.boundaryEdges, 0u);
    // Normals face the air, that is into the cavity, so the enclosed volume comes out negative.
    const double ball = 4.0 / 3.0 * M_PI * 1.5 * 1.5 * 1.5;
    // The full ball has about 14.14 cubic metres, so the mesh may be off by about 1.13.
    EXPECT_NEAR(-SignedVolume(cavity), ball, ball * 0.08);
    // Goes by index, because the copied positions still include those of the ground.
    for (uint32_t i : cavity.indices) {
        ASSERT_NEAR(glm::distance(cavity.positions[i], centre), 1.5f, 0.12f);
        ASSERT_EQ(cavity.materials[i], 6);
    }
}

TEST(SurfaceMesher, CraterAcrossChunkBorderLeavesNoCrack) {
    VoxelTerrain t(SmallSettings());
    t.BuildAll();
    // x = 4 and z = -4 are chunk borders; the crater also spans the y = 0 border of chunk rows.
    t.Carve(Dig({4.0f, 0.0f, -4.0f}, 3.0f));
    t.Carve(Dig({4.6f, -0.8f, -3.3f}, 2.0f, 0.5f, BrushKind::SpecialSphere, 2));
    const WeldedMesh m = Weld(t);
    // A crack would show as open edges away from the extent's rim. (Overlapping carves may pinch the
    // surface where a cell face is ambiguous; that is surface nets' nature, not a seam.)
    const EdgeReport edges = CheckEdges(m);
    // The same 256 as for flat ground: the craters stay well inside the extent, so they may not
    // add or remove a single open edge.
    EXPECT_EQ(edges.boundaryEdges, 64u * 4u);
    for (const auto& [p, q] : edges.boundary) {
        ASSERT_TRUE(OnExtentRim(p, 8.0f) && OnExtentRim(q, 8.0f)) << p.x << " " << p.y << " " << p.z;
    }
    size_t deep = 0;
    for (const auto& p : m.positions) {
        deep += p.y < -1.0f ? 1 : 0;
    }
    // The first crater alone goes down to y = -1.5. Without this check, a carve that did nothing
    // would pass the test.
    EXPECT_GT(deep, 10u);
}

TEST(SurfaceMesher, CarveRemeshesOnlyTheTouchedChunks) {
    VoxelTerrain t(TerrainSettings::Default());
    t.BuildAll();
    const ChunkCoord far(-8, -1, -8);
    ASSERT_NE(t.Mesh(far), nullptr);
    const ChunkMesh* farMesh = t.Mesh(far);
    // Copied before the carve. The pointer alone would not show a mesh that was rebuilt in place,
    // so the contents are compared as well.
    const std::vector<glm::vec3> farPositions = farMesh->positions;
    const size_t before = t.TriangleCount();
    const auto changed = t.Carve(Dig({6.0f, 0.0f, 6.0f}, 2.0f));
    ASSERT_FALSE(changed.empty());
    for (const auto& c : changed) {
        // The two bounds pin x to 1: the ball spans only 5 to 7 along x. In y it crosses 0, so the
        // chunk rows on both sides of the ground may change.
        EXPECT_GE(c.x, 1);
        EXPECT_LE(c.x, 1);
        EXPECT_GE(c.y, -1);
        EXPECT_LE(c.y, 0);
    }
    EXPECT_EQ(t.Mesh(far), farMesh);
    EXPECT_EQ(t.Mesh(far)->positions, farPositions);
    // The bowl has more surface than the flat patch it replaces, so the count must grow.
    EXPECT_GT(t.TriangleCount(), before);
}

TEST(SurfaceMesher, SlopedHeightmapGivesTiltedNormals) {
    TerrainSettings s = SmallSettings();
    s.surface = SurfaceKind::Heightmap;
    s.heightmapWidth = 2;
    s.heightmapDepth = 2;
    s.heights = {-2.0f, 2.0f, -2.0f, 2.0f}; // rises 4 m over 16 m along x
    VoxelTerrain t(s);
    t.BuildAll();
    // The slope is 4 / 16 = 0.25, and the normal of y = 0.25x points along (-0.25, 1, 0).
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.25f, 1.0f, 0.0f));
    size_t checked = 0;
    for (const auto& c : t.MeshedChunks()) {
        const ChunkMesh& m = *t.Mesh(c);
        for (size_t i = 0; i < m.positions.size(); ++i) {
            const glm::vec3& p = m.positions[i];
            // Keeps 2 m away from the sides of the extent, which lie at 8, so only the inner slope
            // is judged.
            if (std::abs(p.x) < 6.0f && std::abs(p.z) < 6.0f) {
                ASSERT_NEAR(p.y, 0.25f * p.x, 0.03f);
                // Both vectors have unit length, so a dot product above cos 4° means less than 4
                // degrees between them.
                ASSERT_GT(glm::dot(m.normals[i], expected), std::cos(glm::radians(4.0f)));
                ++checked;
            }
        }
    }
    // Makes sure that the loop looked at something; with no meshed chunks its checks would all
    // pass unseen.
    EXPECT_GT(checked, 1000u);
}

namespace {

// Triangles whose winding points away from the normals of their own vertices.
size_t WindingDisagreements(const VoxelTerrain& t) {
    size_t bad = 0;
    for (const auto& c : t.MeshedChunks()) {
        const ChunkMesh& m = *t.Mesh(c);
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const uint32_t a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
            // The cross product points to the side from which the corners run counter-clockwise. A
            // negative dot product with the summed vertex normals means the triangle is turned the
            // other way; one without area gives 0 and is not counted.
            const glm::vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
            if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[d]) < 0.0f) {
                ++bad;
            }
        }
    }
    return bad;
}

bool OnExtentSide(const glm::vec3& p, float half) {
    return std::abs(std::abs(p.x) - half) < 1e-4f || std::abs(std::abs(p.z) - half) < 1e-4f;
}

} // namespace

TEST(SurfaceMesher, ManyOverlappingRandomCarvesStayManifoldAndConsistentlyWound) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        VoxelTerrain t(SmallSettings());
        t.BuildAll();
        // Fixed seeds make a failure repeatable with the same build. The distributions, and the
        // order in which the arguments of Dig are evaluated, may differ between compilers and
        // libraries, so a seed can give other carves elsewhere.
        std::mt19937 rng(seed);
        // Centres go out to 6 and radii up to 2, so a carve can just reach the sides at 8. Some
        // centres lie above the ground and some balls sit wholly below it.
        std::uniform_real_distribution<float> xz(-6.0f, 6.0f), y(-6.0f, 1.0f), size(0.3f, 4.0f),
            opacity(0.2f, 1.0f), coin(0.0f, 1.0f);
        std::vector<CarveOp> ops;
        for (int i = 0; i < 200; ++i) {
            // The last argument is cut to a whole number, so a draw of 0.55 gives material 4.
            ops.push_back(Dig({xz(rng), y(rng), xz(rng)}, size(rng), opacity(rng),
                              coin(rng) < 0.5f ? BrushKind::Sphere : BrushKind::SpecialSphere,
                              int32_t(coin(rng) * 8.0f)));
        }
        // Half in one batch, half one by one, so both remesh paths take part.
        t.Carve(std::span<const CarveOp>(ops.data(), 100));
        for (size_t i = 100; i < ops.size(); ++i) {
            t.Carve(ops[i]);
        }
        const WeldedMesh m = Weld(t);
        const EdgeReport edges = CheckEdges(m);
        EXPECT_EQ(edges.overusedEdges, 0u) << "seed " << seed;
        EXPECT_EQ(edges.misorientedEdges, 0u) << "seed " << seed;
        // Only the place of the open edges is held, not their number, because carves near the
        // sides may change it.
        for (const auto& [p, q] : edges.boundary) {
            ASSERT_TRUE(OnExtentSide(p, 8.0f) && OnExtentSide(q, 8.0f))
                << "seed " << seed << " open edge at " << p.x << " " << p.y << " " << p.z;
        }
        EXPECT_EQ(WindingDisagreements(t), 0u) << "seed " << seed;
    }
}

TEST(SurfaceMesher, CavityVolumeMatchesTheBrush) {
    struct Case {
        float size;
        float tolerance;
    };
    // The tolerance is wider for small balls: with 0.25 m between samples, size 1 is only 4 cells
    // across and the grid shows more, while size 3 has 12.
    const Case cases[] = {{1.0f, 0.10f}, {1.5f, 0.10f}, {3.0f, 0.03f}, {4.0f, 0.03f}, {6.0f, 0.03f}};
    for (const Case& c : cases) {
        // Several positions against the voxel grid, inside the solid.
        for (const glm::vec3 centre : {glm::vec3(0.0f, -4.0f, 0.0f), glm::vec3(0.37f, -4.11f, -0.29f),
                                       glm::vec3(1.125f, -3.875f, 0.06f)}) {
            // A new terrain for each ball, so that no earlier cavity adds to the volume.
            VoxelTerrain t(SmallSettings());
            t.BuildAll();
            t.Carve(Dig(centre, c.size));
            // The largest ball, of radius 3 around y = -3.875, reaches up to -0.875. The cut at
            // -0.5 therefore clears every case here, where the -1 used for the smaller cavity
            // would not.
            const WeldedMesh cavity = Below(Weld(t), -0.5f);
            const double r = c.size * 0.5;
            const double ball = 4.0 / 3.0 * M_PI * r * r * r;
            // The sign is turned because the cavity's triangles face inward. Dividing by the ideal
            // ball makes the tolerance a share: 0.03 allows 3 percent at any size.
            EXPECT_NEAR(-SignedVolume(cavity) / ball, 1.0, c.tolerance)
                << "size " << c.size << " at " << centre.x << " " << centre.y << " " << centre.z;
        }
    }
}
