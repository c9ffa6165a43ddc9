// The world pass: the main camera's frustum, the frame's lights, opaque then transparent mesh renderers,
// the terrain chunks and the particles.
#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Engine::Render {

namespace {
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes[0] = r3 + r0;
        planes[1] = r3 - r0;
        planes[2] = r3 + r1;
        planes[3] = r3 - r1;
        planes[4] = r3 + r2;
        planes[5] = r3 - r2;
    }
    // False only when the box lies wholly outside one plane.
    [[nodiscard]] bool Visible(const Vector3& lo, const Vector3& hi) const {
        for (const Vector4& p : planes) {
            const Vector3 v(p.x >= 0 ? hi.x : lo.x, p.y >= 0 ? hi.y : lo.y, p.z >= 0 ? hi.z : lo.z);
            if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0) {
                return false;
            }
        }
        return true;
    }
};

Vector3 Rgb(const Color& c, float k = 1) { return {c.r * k, c.g * k, c.b * k}; }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

void GlRenderer::CollectLights(const Vector3& camPos) {
    FrameLights& f = m_Lights;
    f.ambient = Rgb(RenderSettings::ambientLight());
    f.dirColor = Vector3(0);
    f.points.clear();
    f.spotCount = 0;
    bool haveDir = false;
    for (Light* l : Light::allLights()) {
        if (!l->isActiveAndEnabled() || !std::isfinite(l->intensity())) {
            continue;
        }
        const Transform& t = l->transform();
        const Vector3 pos = t.position();
        if (!Finite(pos)) {
            continue;
        }
        if (l->type() == LightType::Directional) {
            if (!haveDir) {
                haveDir = true;
                f.dirDir = glm::normalize(t.forward());
                f.dirColor = Rgb(l->color(), l->intensity());
            }
        } else if (l->type() == LightType::Point) {
            f.points.push_back({pos, Rgb(l->color(), l->intensity()), l->range()});
        } else if (f.spotCount < kMaxSpotLights) {
            // The spot lights nearest the camera first would need sorting; the flashlight is the one that
            // matters, and scenes hold few.
            const int i = f.spotCount++;
            const float half = glm::radians(std::clamp(l->spotAngle(), 1.0f, 179.0f)) * 0.5f;
            f.spotPos[static_cast<size_t>(i)] = pos;
            f.spotDir[static_cast<size_t>(i)] = glm::normalize(t.forward());
            f.spotColor[static_cast<size_t>(i)] = Rgb(l->color(), l->intensity());
            f.spotRange[static_cast<size_t>(i)] = l->range();
            f.spotCos[static_cast<size_t>(i)] = {std::cos(half), std::cos(half * 0.8f)};
        }
    }
    (void)camPos;
    glUniform3fv(m_Lit.ambient, 1, glm::value_ptr(f.ambient));
    glUniform3fv(m_Lit.dirDir, 1, glm::value_ptr(f.dirDir));
    glUniform3fv(m_Lit.dirColor, 1, glm::value_ptr(f.dirColor));
    glUniform1i(m_Lit.spotCount, f.spotCount);
    if (f.spotCount > 0) {
        glUniform3fv(m_Lit.spotPos, f.spotCount, glm::value_ptr(f.spotPos[0]));
        glUniform3fv(m_Lit.spotDir, f.spotCount, glm::value_ptr(f.spotDir[0]));
        glUniform3fv(m_Lit.spotColor, f.spotCount, glm::value_ptr(f.spotColor[0]));
        glUniform1fv(m_Lit.spotRange, f.spotCount, f.spotRange.data());
        glUniform2fv(m_Lit.spotCos, f.spotCount, glm::value_ptr(f.spotCos[0]));
    }
}

// The point lights that reach a sphere, nearest first, at most kMaxPointLights.
void GlRenderer::UploadLightsFor(const Vector3& centre, float radius) {
    m_LightOrder.clear();
    const auto& points = m_Lights.points;
    for (size_t i = 0; i < points.size(); ++i) {
        const float gap = glm::length(points[i].pos - centre) - radius;
        if (gap < points[i].range) {
            m_LightOrder.emplace_back(gap, static_cast<int>(i));
        }
    }
    const size_t n = std::min<size_t>(m_LightOrder.size(), kMaxPointLights);
    std::partial_sort(m_LightOrder.begin(), m_LightOrder.begin() + static_cast<std::ptrdiff_t>(n),
                      m_LightOrder.end());
    Vector3 pos[kMaxPointLights], col[kMaxPointLights];
    float range[kMaxPointLights];
    for (size_t i = 0; i < n; ++i) {
        const auto& p = points[static_cast<size_t>(m_LightOrder[i].second)];
        pos[i] = p.pos;
        col[i] = p.color;
        range[i] = p.range;
    }
    glUniform1i(m_Lit.pointCount, static_cast<GLint>(n));
    if (n > 0) {
        glUniform3fv(m_Lit.pointPos, static_cast<GLsizei>(n), glm::value_ptr(pos[0]));
        glUniform3fv(m_Lit.pointColor, static_cast<GLsizei>(n), glm::value_ptr(col[0]));
        glUniform1fv(m_Lit.pointRange, static_cast<GLsizei>(n), range);
    }
}

void GlRenderer::SetMaterial(const Material& m) {
    const Color& c = m.color();
    glUniform4f(m_Lit.color, c.r, c.g, c.b, c.a);
    glUniform3f(m_Lit.emission, m.emission().r, m.emission().g, m.emission().b);
    const GLuint tex = TextureFor(m.texture());
    glBindTexture(GL_TEXTURE_2D, tex);
    glUniform1i(m_Lit.hasTex, tex != m_White ? 1 : 0);
    glUniform1i(m_Lit.unlit, m.shader() == "Unlit" ? 1 : 0);
}

void GlRenderer::DrawWorld(const Camera& camera, int width, int height) {
    (void)width;
    (void)height;
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector3 camPos = camera.transform().position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(m_Lit.id);
    glUniformMatrix4fv(m_Lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(m_Lit.camPos, 1, glm::value_ptr(camPos));
    glUniform1i(m_Lit.tex, 0);
    glActiveTexture(GL_TEXTURE0);
    CollectLights(camPos);
    DrawTerrain(camera, viewProj);
    DrawMeshes(camera, viewProj, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(camera, viewProj, true);
    DrawParticles(camera, viewProj);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void GlRenderer::DrawMeshes(const Camera& camera, const Matrix4x4& viewProj, bool transparent) {
    const Frustum frustum(viewProj);
    glUniform1i(m_Lit.mode, 0);
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        if (!r->isActiveAndEnabled() || !camera.Sees(r->gameObject().layer())) {
            continue;
        }
        const MaterialPtr& material = r->sharedMaterial();
        if (!material || material->transparent() != transparent) {
            continue;
        }
        const GpuMesh* gpu = MeshFor(r->mesh());
        if (!gpu) {
            continue;
        }
        if (!transparent) {
            ++m_Stats.meshRenderers;
        }
        Vector3 lo, hi;
        r->WorldBounds(lo, hi);
        if (!Finite(lo) || !Finite(hi) || !frustum.Visible(lo, hi)) {
            ++m_Stats.culled;
            continue;
        }
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix4fv(m_Lit.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(m_Lit.normalMat, 1, GL_FALSE, glm::value_ptr(normal));
        SetMaterial(*material);
        UploadLightsFor((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
        ++m_Stats.drawCalls;
        m_Stats.triangles += gpu->count / 3;
    }
}

} // namespace Engine::Render
