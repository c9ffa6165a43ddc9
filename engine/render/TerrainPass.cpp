// Terrain chunks: uploaded when first seen and again only on the frame after a remesh; drawn with the
// depth-band colours and noise of their per-vertex material, culled chunk by chunk.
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
} // namespace

void GlRenderer::LoadBands() {
    if (m_BandsLoaded) {
        return;
    }
    m_BandsLoaded = true;
    for (int i = 0; i < kBands; ++i) {
        m_Band[static_cast<size_t>(i)] = {0.5f, 0.4f, 0.3f};
        m_BandNoise[static_cast<size_t>(i)] = {0.4f, 0.3f, 0.2f};
        m_BandScale[static_cast<size_t>(i)] = 1.0f;
    }
    std::string why;
    const auto text = ReadContentFile("Render/TerrainMaterials.json", 1u << 20, why);
    const auto j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object() || !j.contains("bands") || !j["bands"].is_array()) {
        Debug::LogError("Render/TerrainMaterials.json can't be read: " + (text ? std::string("no \"bands\" list") : why));
        return;
    }
    const auto& bands = j["bands"];
    for (size_t i = 0; i < bands.size() && i < static_cast<size_t>(kBands); ++i) {
        const auto& b = bands[i];
        float scale = 1;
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
        auto it = std::find_if(m_Terrains.begin(), m_Terrains.end(),
                               [&](const auto& t) { return t && t->terrain.Get() == runtime; });
        if (it != m_Terrains.end()) {
            kept.push_back(std::move(*it));
            continue;
        }
        auto gpu = std::make_unique<TerrainGpu>();
        gpu->terrain = Ref<TerrainRuntime>(runtime);
        TerrainGpu* raw = gpu.get();
        gpu->changed = runtime->meshesChanged().Connect([raw](std::span<const Terrain::ChunkCoord> chunks) {
            raw->dirty.insert(raw->dirty.end(), chunks.begin(), chunks.end());
        });
        kept.push_back(std::move(gpu));
    }
    for (auto& t : m_Terrains) {
        if (t) {
            for (auto& [c, chunk] : t->chunks) {
                chunk.mesh.Release();
            }
        }
    }
    m_Terrains = std::move(kept);
}

void GlRenderer::UploadChunk(TerrainGpu& t, const Terrain::ChunkCoord& c) {
    const Terrain::ChunkMesh* mesh = t.terrain->terrain()->Mesh(c);
    if (!mesh || mesh->Empty()) {
        if (auto it = t.chunks.find(c); it != t.chunks.end()) {
            it->second.mesh.Release();
            t.chunks.erase(it);
        }
        return;
    }
    ChunkGpu& chunk = t.chunks[c];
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
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunk.mesh.ebo);
    }
    const size_t n = mesh->positions.size();
    std::vector<float>& data = m_ChunkScratch;
    data.resize(n * 7);
    Vector3 lo = n ? mesh->positions[0] : Vector3(0), hi = lo;
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh->positions[i];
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
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * 4), mesh->indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    chunk.mesh.count = static_cast<GLsizei>(mesh->indices.size());
    chunk.boundsMin = lo;
    chunk.boundsMax = hi;
    ++m_Stats.chunkUploads;
}

void GlRenderer::UploadTerrain(TerrainGpu& t) {
    const Terrain::VoxelTerrain* volume = t.terrain->terrain();
    if (!volume) {
        return;
    }
    if (volume != t.volume || !t.uploadedAll) {
        for (auto& [c, chunk] : t.chunks) {
            chunk.mesh.Release();
        }
        t.chunks.clear();
        t.volume = volume;
        t.uploadedAll = true;
        t.dirty.clear();
        for (const Terrain::ChunkCoord& c : volume->MeshedChunks()) {
            UploadChunk(t, c);
        }
        return;
    }
    if (t.dirty.empty()) {
        return;
    }
    std::sort(t.dirty.begin(), t.dirty.end(), Terrain::ChunkCoordLess{});
    t.dirty.erase(std::unique(t.dirty.begin(), t.dirty.end()), t.dirty.end());
    for (const Terrain::ChunkCoord& c : t.dirty) {
        UploadChunk(t, c);
    }
    t.dirty.clear();
}

void GlRenderer::SyncTerrain() {
    m_Stats.chunkUploads = 0;
    FindTerrains();
    for (auto& t : m_Terrains) {
        if (t->terrain) {
            UploadTerrain(*t);
        }
    }
}

void GlRenderer::DrawTerrain(const Camera& camera, const Matrix4x4& viewProj) {
    SyncTerrain();
    LoadBands();
    glUniform1i(m_Lit.mode, 1);
    glUniform1i(m_Lit.unlit, 0);
    glUniform4f(m_Lit.color, 1, 1, 1, 1);
    glUniform3f(m_Lit.emission, 0, 0, 0);
    glUniform1i(m_Lit.hasTex, 0);
    glUniform3fv(m_Lit.band, kBands, glm::value_ptr(m_Band[0]));
    glUniform3fv(m_Lit.bandNoise, kBands, glm::value_ptr(m_BandNoise[0]));
    glUniform1fv(m_Lit.bandScale, kBands, m_BandScale.data());
    for (auto& t : m_Terrains) {
        TerrainRuntime* runtime = t->terrain.Get();
        if (!runtime || !runtime->isActiveAndEnabled() || !camera.Sees(runtime->gameObject().layer())) {
            continue;
        }
        const Matrix4x4 model = runtime->transform().localToWorldMatrix();
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix4fv(m_Lit.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(m_Lit.normalMat, 1, GL_FALSE, glm::value_ptr(normal));
        // Culling in the terrain's own space: the frustum of viewProj * model.
        const Matrix4x4 mvp = viewProj * model;
        const Vector4 r3(mvp[0][3], mvp[1][3], mvp[2][3], mvp[3][3]);
        Vector4 planes[6];
        for (int axis = 0; axis < 3; ++axis) {
            const Vector4 r(mvp[0][axis], mvp[1][axis], mvp[2][axis], mvp[3][axis]);
            planes[axis * 2] = r3 + r;
            planes[axis * 2 + 1] = r3 - r;
        }
        for (const auto& [coord, chunk] : t->chunks) {
            bool visible = true;
            for (const Vector4& p : planes) {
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
                continue;
            }
            const Vector3 centre = Vector3(model * Vector4((chunk.boundsMin + chunk.boundsMax) * 0.5f, 1));
            UploadLightsFor(centre, glm::length(chunk.boundsMax - chunk.boundsMin) * 0.5f);
            glBindVertexArray(chunk.mesh.vao);
            glDrawElements(GL_TRIANGLES, chunk.mesh.count, GL_UNSIGNED_INT, nullptr);
            ++m_Stats.drawCalls;
            m_Stats.triangles += chunk.mesh.count / 3;
        }
    }
    glUniform1i(m_Lit.mode, 0);
}

} // namespace Engine::Render
