// Terrain chunks: uploaded when first seen and again only on the frame after a remesh; drawn with the
// depth-band colours and noise of their per-vertex material, culled chunk by chunk. Chunks of flat
// ground are rectangles, all of a terrain's in one buffer and one draw.
#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderUtil.h"
#include "engine/terrain/SurfaceMesher.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/VoxelTerrain.h"

namespace Engine::Render {

namespace {
// Takes exactly three finite numbers and clamps each to 0 to 4, so a colour may be brighter than 1
// but 5 becomes 4.
bool ReadRgb(const nlohmann::json& v, Vector3& out) {
    if (!v.is_array() || v.size() != 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) {
            return false;
        }
        out[static_cast<int>(i)] = std::clamp(v[i].get<float>(), 0.0f, 4.0f);
    }
    return true;
}
// A chunk of flat ground: one horizontal plane, one normal and one material, its upward triangles tiling
// their bounding rectangle exactly. Such a chunk is drawn as that rectangle's two triangles, which cover
// the same pixels with the same shading (lighting and the material's noise are per fragment).
bool FlatRectangle(const Terrain::ChunkMesh& mesh, Vector3& lo, Vector3& hi) {
    const size_t n = mesh.positions.size();
    // The arrays are read in parallel below, so their lengths must agree; a rectangle needs at
    // least four vertices and two triangles.
    if (n < 4 || mesh.normals.size() != n || mesh.materials.size() != n || mesh.indices.size() < 6) {
        return false;
    }
    const Vector3 normal = mesh.normals[0];
    if (std::abs(normal.y - 1.0f) > 1e-6f) {
        return false;
    }
    const float y = mesh.positions[0].y;
    const uint8_t material = mesh.materials[0];
    lo = hi = mesh.positions[0];
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh.positions[i];
        // Height has a small tolerance, but material and normal must match exactly, since the
        // whole rectangle is drawn with those of vertex 0.
        if (std::abs(p.y - y) > 1e-5f || mesh.materials[i] != material || mesh.normals[i] != normal) {
            return false;
        }
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    double area = 0;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vector3& a = mesh.positions[mesh.indices[t]];
        const Vector3& b = mesh.positions[mesh.indices[t + 1]];
        const Vector3& c = mesh.positions[mesh.indices[t + 2]];
        // Twice the area seen from above; positive for a triangle facing up.
        const double twice = double(b.z - a.z) * double(c.x - a.x) - double(b.x - a.x) * double(c.z - a.z);
        if (twice <= 0) {
            return false;
        }
        area += twice * 0.5;
    }
    // A hole or a notch makes the triangles' sum smaller than the box: three of four unit cells
    // give 3 against 4 and the chunk keeps its own mesh. The test counts on triangles that don't
    // overlap, as an overlap could make up for a hole. The sums are in double so that rounding
    // stays well below the tolerance.
    const double box = double(hi.x - lo.x) * double(hi.z - lo.z);
    return box > 0 && std::abs(area - box) <= box * 1e-5;
}

} // namespace

void GlRenderer::LoadBands() {
    if (m_BandsLoaded) {
        return;
    }
    // Set before the file is read, so a missing or broken file is reported once and not on each
    // frame; the defaults below then stay in use.
    m_BandsLoaded = true;
    for (int i = 0; i < kBands; ++i) {
        m_Band[static_cast<size_t>(i)] = {0.5f, 0.4f, 0.3f};
        m_BandNoise[static_cast<size_t>(i)] = {0.4f, 0.3f, 0.2f};
        m_BandScale[static_cast<size_t>(i)] = 1.0f;
    }
    std::string why;
    const auto text = ReadContentFile("Render/TerrainMaterials.json", 1u << 20, why);
    // With exceptions turned off, a syntax error gives a discarded value, which the is_object test
    // below rejects like a missing file.
    const auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("bands") || !j["bands"].is_array()) {
        Debug::LogError("Render/TerrainMaterials.json can't be read: " + (text ? std::string("no \"bands\" list") : why));
        return;
    }
    const auto& bands = j["bands"];
    // Entries past kBands are ignored, and bands the file doesn't reach keep their defaults.
    for (size_t i = 0; i < bands.size() && i < static_cast<size_t>(kBands); ++i) {
        const auto& b = bands[i];
        float scale = 1;
        // A missing key reads as null, which ReadRgb refuses, so both colours are required; scale
        // may be left out and is then 1.
        if (!b.is_object() || !ReadRgb(b.value("color", nlohmann::json()), m_Band[i]) ||
            !ReadRgb(b.value("noise", nlohmann::json()), m_BandNoise[i])) {
            Debug::LogError("Render/TerrainMaterials.json: bad band " + std::to_string(i));
            continue;
        }
        if (b.contains("scale") && b["scale"].is_number() && std::isfinite(b["scale"].get<double>())) {
            scale = std::clamp(b["scale"].get<float>(), 0.01f, 100.0f);
        }
        m_BandScale[i] = scale;
    }
}

// Matches the GPU records to the terrains in the world. The search runs only when the list is
// marked dirty or a known terrain object has gone, so most of the time this is just the loop over
// the records.
void GlRenderer::FindTerrains() {
    bool stale = m_TerrainsDirty;
    for (const auto& t : m_Terrains) {
        stale = stale || t->terrain.IsNull();
    }
    if (!stale) {
        return;
    }
    m_TerrainsDirty = false;
    std::vector<std::unique_ptr<TerrainGpu>> kept;
    for (TerrainRuntime* runtime : FindObjectsOfType<TerrainRuntime>()) {
        // Records already moved to the new list leave null pointers behind, so each one is tested
        // before it is read.
        auto it = std::find_if(m_Terrains.begin(), m_Terrains.end(),
                               [&](const auto& t) { return t && t->terrain.Get() == runtime; });
        if (it != m_Terrains.end()) {
            kept.push_back(std::move(*it));
            continue;
        }
        auto gpu = std::make_unique<TerrainGpu>();
        gpu->terrain = Ref<TerrainRuntime>(runtime);
        TerrainGpu* raw = gpu.get();
        // The handler holds the record's heap address, which stays the same while its unique_ptr
        // moves between the lists. It only queues coordinates; the GL work waits for
        // UploadTerrain.
        gpu->changed = runtime->meshesChanged().Connect([raw](std::span<const Terrain::ChunkCoord> chunks) {
            raw->dirty.insert(raw->dirty.end(), chunks.begin(), chunks.end());
        });
        kept.push_back(std::move(gpu));
    }
    // What is still here belongs to terrains that were not found again. Their GL objects are
    // released before the old list is replaced.
    for (auto& t : m_Terrains) {
        if (t) {
            ReleaseTerrain(*t);
        }
    }
    m_Terrains = std::move(kept);
}

// Drops all GPU data of the terrain but leaves volume, uploadedAll and the dirty queue alone;
// UploadTerrain sets those itself when it starts again.
void GlRenderer::ReleaseTerrain(TerrainGpu& t) {
    for (auto& [c, chunk] : t.chunks) {
        chunk.mesh.Release();
    }
    t.chunks.clear();
    t.flatMesh.mesh.Release();
    t.flats.clear();
    t.flatsDirty = false;
}

// Brings one chunk up to date after a mesh change. A chunk is either in flats or in chunks, or in
// neither when its mesh is empty, and a remesh can move it from one to the other. Each path
// therefore removes the entry of the other kind, or the old ground would be drawn along with the
// new.
void GlRenderer::UploadChunk(TerrainGpu& t, const Terrain::ChunkCoord& c) {
    const Terrain::ChunkMesh* mesh = t.terrain->terrain()->Mesh(c);
    const auto dropOwn = [&] {
        if (auto it = t.chunks.find(c); it != t.chunks.end()) {
            it->second.mesh.Release();
            t.chunks.erase(it);
        }
    };
    FlatChunk flat;
    if (mesh && !mesh->Empty() && FlatRectangle(*mesh, flat.lo, flat.hi)) {
        dropOwn();
        flat.normal = mesh->normals[0];
        flat.material = mesh->materials[0];
        // Only the rectangle is stored here. The shared buffer is rebuilt later by UploadFlats,
        // once for all the flat chunks that changed.
        t.flats[c] = flat;
        t.flatsDirty = true;
        ++m_Stats.chunkUploads;
        return;
    }
    if (t.flats.erase(c) > 0) {
        t.flatsDirty = true;
    }
    if (!mesh || mesh->Empty()) {
        dropOwn();
        return;
    }
    ChunkGpu& chunk = t.chunks[c];
    // The vertex array and its layout are made once and reused by later remeshes. A vertex is
    // seven floats, 28 bytes: position at 0, normal at 12, material at 24. Location 2, the UV,
    // stays disabled because terrain has no texture.
    if (!chunk.mesh.vao) {
        glGenVertexArrays(1, &chunk.mesh.vao);
        glGenBuffers(1, &chunk.mesh.vbo);
        glGenBuffers(1, &chunk.mesh.ebo);
        glBindVertexArray(chunk.mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, chunk.mesh.vbo);
        const GLsizei stride = 7 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        // The element buffer binding is stored in the vertex array, so binding the array below is
        // enough to fill the right index buffer. The GL_ARRAY_BUFFER binding is not stored there
        // and has to be made again.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunk.mesh.ebo);
    }
    const size_t n = mesh->positions.size();
    std::vector<float>& data = m_ChunkScratch;
    data.resize(n * 7);
    Vector3 lo = n ? mesh->positions[0] : Vector3(0), hi = lo;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh->positions[i];
        // A mesh with too few normals or materials still draws: such vertices point up and use
        // material 1.
        const Vector3 nrm = i < mesh->normals.size() ? mesh->normals[i] : Vector3(0, 1, 0);
        float* d = &data[i * 7];
        d[0] = p.x, d[1] = p.y, d[2] = p.z;
        d[3] = nrm.x, d[4] = nrm.y, d[5] = nrm.z;
        d[6] = i < mesh->materials.size() ? static_cast<float>(mesh->materials[i]) : 1.0f;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glBindVertexArray(chunk.mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, chunk.mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(mesh->indices[0])),
                 mesh->indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding can't change this chunk's vertex array.
    glBindVertexArray(0);
    chunk.mesh.count = static_cast<GLsizei>(mesh->indices.size());
    // Must agree with the element type of the mesh's indices, which are uploaded as they are.
    chunk.mesh.indexType = GL_UNSIGNED_SHORT;
    chunk.boundsMin = lo;
    chunk.boundsMax = hi;
    ++m_Stats.chunkUploads;
}

// The flat chunks' rectangles in one buffer: four vertices and two triangles each, counter-clockwise
// seen from above as the mesher winds the ground.
void GlRenderer::UploadFlats(TerrainGpu& t) {
    t.flatsDirty = false;
    ChunkGpu& g = t.flatMesh;
    // DrawTerrain tests the flat mesh's vao, so with no rectangles left the buffers are released
    // and nothing is drawn for them.
    if (t.flats.empty()) {
        g.mesh.Release();
        return;
    }
    if (!g.mesh.vao) {
        glGenVertexArrays(1, &g.mesh.vao);
        glGenBuffers(1, &g.mesh.vbo);
        glGenBuffers(1, &g.mesh.ebo);
        glBindVertexArray(g.mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.mesh.vbo);
        const GLsizei stride = 7 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.mesh.ebo);
    }
    std::vector<float>& data = m_ChunkScratch;
    // These are 32-bit because all flat chunks share one buffer: at four vertices each, 16-bit
    // indices would run out after 16384 rectangles.
    std::vector<uint32_t>& indices = m_FlatIndices;
    data.clear();
    indices.clear();
    g.boundsMin = t.flats.begin()->second.lo;
    g.boundsMax = t.flats.begin()->second.hi;
    for (const auto& [c, f] : t.flats) {
        // The index of this rectangle's first vertex, with seven floats to a vertex: the third
        // rectangle starts after 56 floats, at vertex 8.
        const auto base = static_cast<uint32_t>(data.size() / 7);
        const float m = static_cast<float>(f.material);
        const float corners[4][2] = {{f.lo.x, f.lo.z}, {f.hi.x, f.lo.z}, {f.hi.x, f.hi.z}, {f.lo.x, f.hi.z}};
        for (const auto& xz : corners) {
            data.insert(data.end(), {xz[0], f.lo.y, xz[1], f.normal.x, f.normal.y, f.normal.z, m});
        }
        // Corners run low x low z, high x low z, high both, low x high z. The second rectangle,
        // base 4, gets 4, 7, 6 and 4, 6, 5, both facing up.
        indices.insert(indices.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
        g.boundsMin = glm::min(g.boundsMin, f.lo);
        g.boundsMax = glm::max(g.boundsMax, f.hi);
    }
    glBindVertexArray(g.mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.mesh.count = static_cast<GLsizei>(indices.size());
}

// Uploads everything when the terrain has a new volume or was not uploaded yet, otherwise just the
// queued chunks. A terrain without a volume is left as it is.
void GlRenderer::UploadTerrain(TerrainGpu& t) {
    const Terrain::VoxelTerrain* volume = t.terrain->terrain();
    if (!volume) {
        return;
    }
    if (volume != t.volume || !t.uploadedAll) {
        ReleaseTerrain(t);
        t.volume = volume;
        t.uploadedAll = true;
        // Changes queued so far are covered by the full upload that follows, so they need not be
        // done twice.
        t.dirty.clear();
        for (const Terrain::ChunkCoord& c : volume->MeshedChunks()) {
            UploadChunk(t, c);
        }
    } else if (!t.dirty.empty()) {
        // std::unique removes only neighbours, so the queue is sorted first. A chunk remeshed
        // several times since the last sync is then uploaded once.
        std::sort(t.dirty.begin(), t.dirty.end(), Terrain::ChunkCoordLess{});
        t.dirty.erase(std::unique(t.dirty.begin(), t.dirty.end()), t.dirty.end());
        for (const Terrain::ChunkCoord& c : t.dirty) {
            UploadChunk(t, c);
        }
        t.dirty.clear();
    }
    // Done after all the chunks, so any number of changed flat chunks costs one rebuild of the
    // shared buffer.
    if (t.flatsDirty) {
        UploadFlats(t);
    }
}

// The upload count starts from zero on each call. Terrains are looked up first, so a new one is
// uploaded in the same pass that finds it.
void GlRenderer::SyncTerrain() {
    m_Stats.chunkUploads = 0;
    FindTerrains();
    for (auto& t : m_Terrains) {
        if (t->terrain) {
            UploadTerrain(*t);
        }
    }
}

// Expects the lit program to be in use, since it sets that program's uniforms. Data is synced
// before anything is drawn, and for disabled terrains too, so their queues don't pile up.
void GlRenderer::DrawTerrain(const Camera& camera, const Matrix4x4& viewProj) {
    SyncTerrain();
    LoadBands();
    SetLitInt(m_Lit.mode, m_LitHeld.mode, 1);
    SetLitInt(m_Lit.unlit, m_LitHeld.unlit, 0);
    SetLitInt(m_Lit.hasTex, m_LitHeld.hasTex, 0);
    // Chunks carry no instance data: the per-instance inputs are constant attributes for the terrain.
    glVertexAttrib4f(11, 1, 1, 1, 1);
    glVertexAttrib3f(12, 0, 0, 0);
    // Every byte is 255, which the lit shader reads as an empty light list; in terrain mode it
    // loops over all the frame's lights instead.
    glVertexAttribI4ui(13, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0);
    if (!m_LitHeld.bands) {
        // The bands are read once and never change.
        m_LitHeld.bands = true;
        glUniform3fv(m_Lit.band, kBands, glm::value_ptr(m_Band[0]));
        glUniform3fv(m_Lit.bandNoise, kBands, glm::value_ptr(m_BandNoise[0]));
        glUniform1fv(m_Lit.bandScale, kBands, m_BandScale.data());
    }
    for (auto& t : m_Terrains) {
        TerrainRuntime* runtime = t->terrain.Get();
        if (!runtime || !runtime->isActiveAndEnabled() || !camera.Sees(runtime->gameObject().layer())) {
            continue;
        }
        const Matrix4x4 model = runtime->transform().localToWorldMatrix();
        // The inverse transpose keeps normals at right angles to the surface when the terrain is
        // scaled unevenly. The fragment shader normalizes the length.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        // The matrix fills locations 4 to 7, one column each. Constant attribute values belong to
        // the context and not to a vertex array, so they hold for all of this terrain's chunks.
        for (GLuint i = 0; i < 4; ++i) {
            glVertexAttrib4fv(4 + i, glm::value_ptr(model[static_cast<int>(i)]));
        }
        for (GLuint i = 0; i < 3; ++i) {
            glVertexAttrib3fv(8 + i, glm::value_ptr(normal[static_cast<int>(i)]));
        }
        // Culling in the terrain's own space: the frustum of viewProj * model.
        const Matrix4x4 mvp = viewProj * model;
        // glm stores columns, so mvp[column][3] across the columns is the w row. A point is inside
        // when -w <= x <= w, which gives the planes w + x >= 0 and w - x >= 0, and the same for y
        // and z. They are not normalized, as only the sign is used.
        const Vector4 r3(mvp[0][3], mvp[1][3], mvp[2][3], mvp[3][3]);
        Vector4 planes[6];
        for (int axis = 0; axis < 3; ++axis) {
            const Vector4 r(mvp[0][axis], mvp[1][axis], mvp[2][axis], mvp[3][axis]);
            planes[axis * 2] = r3 + r;
            planes[axis * 2 + 1] = r3 - r;
        }
        const auto draw = [&](const ChunkGpu& chunk) {
            bool visible = true;
            for (const Vector4& p : planes) {
                // Picks the box corner farthest along the plane's normal; if even that one is
                // behind, the whole box is. For the plane x >= 5, that is (1, 0, 0, -5), a box
                // with x from 0 to 4 gives -1 and is culled. A box outside near a corner of the
                // frustum may still be drawn, which costs time but loses nothing.
                const Vector3 v(p.x >= 0 ? chunk.boundsMax.x : chunk.boundsMin.x,
                                p.y >= 0 ? chunk.boundsMax.y : chunk.boundsMin.y,
                                p.z >= 0 ? chunk.boundsMax.z : chunk.boundsMin.z);
                if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) {
                    visible = false;
                    break;
                }
            }
            if (!visible) {
                ++m_Stats.culled;
                return;
            }
            glBindVertexArray(chunk.mesh.vao);
            glDrawElements(GL_TRIANGLES, chunk.mesh.count, chunk.mesh.indexType, nullptr);
            ++m_Stats.drawCalls;
            m_Stats.triangles += chunk.mesh.count / 3;
        };
        // The rectangles share one pair of bounds, so they are all drawn when that joint box is in
        // view.
        if (t->flatMesh.mesh.vao) {
            draw(t->flatMesh);
        }
        for (const auto& [coord, chunk] : t->chunks) {
            draw(chunk);
        }
    }
    // Back to mesh mode, so that lit meshes drawn next are not coloured as terrain bands.
    SetLitInt(m_Lit.mode, m_LitHeld.mode, 0);
}

} // namespace Engine::Render
