// The world pass: the main camera's frustum, the frame's lights, opaque then transparent mesh renderers,
// the sprites, the terrain chunks, the particles and the canvases placed in the world.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Render {

namespace {
// Six inward-facing clip planes taken from the rows of a view-projection matrix. The planes are
// left unnormalised because Visible reads only the sign of the result.
struct Frustum {
    Vector4 planes[6];
    explicit Frustum(const Matrix4x4& m) {
        // glm indexes column first, so m[0][0], m[1][0], m[2][0], m[3][0] is row 0, the row that
        // yields clip x. A point is inside when -w <= x <= w, which gives the pair w + x >= 0 and
        // w - x >= 0; y and z follow the same way.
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
        // For each plane only the corner farthest along its normal is tested; if that one is
        // behind, the whole box is. With plane (1, 0, 0, 5), a box whose hi.x is -6 gives -1 and
        // is culled, while one with hi.x -4 gives 1 and stays. A box near a frustum corner can
        // pass without being in view, which costs a draw but loses nothing. NaN bounds would pass
        // too, so callers check Finite first.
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

// Rebuilds m_Lights from the live lights, then sends them to the lit program, skipping values that
// UniformCache reports as unchanged. The lit program must be current, since glUniform calls act on
// the bound program. It has to run before any AddInstance of the frame, because PickLights reads
// the point list left here.
void GlRenderer::CollectLights(const Vector3& camPos) {
    FrameLights& f = m_Lights;
    f.ambient = Rgb(RenderSettings::ambientLight());
    // Black is the value for a frame without a directional light; dirDir then simply keeps its
    // earlier direction.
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
            // The first usable directional light in allLights order wins and later ones are
            // ignored.
            if (!haveDir) {
                haveDir = true;
                f.dirDir = glm::normalize(t.forward());
                f.dirColor = Rgb(l->color(), l->intensity());
            }
        } else if (l->type() == LightType::Point) {
            // Point lights are gathered without a limit here; UploadFrameLights cuts the list
            // down.
            f.points.push_back({pos, Rgb(l->color(), l->intensity()), l->range()});
        } else if (f.spotCount < kMaxSpotLights) {
            // The spot lights nearest the camera first would need sorting; the flashlight is the one that
            // matters, and scenes hold few.
            const int i = f.spotCount++;
            // The cone angle is a full angle, so it is halved. The clamp keeps the half angle
            // between 0.5 and 89.5 degrees, where the cosine stays positive.
            const float half = glm::radians(std::clamp(l->spotAngle(), 1.0f, 179.0f)) * 0.5f;
            f.spotPos[static_cast<size_t>(i)] = pos;
            f.spotDir[static_cast<size_t>(i)] = glm::normalize(t.forward());
            f.spotColor[static_cast<size_t>(i)] = Rgb(l->color(), l->intensity());
            f.spotRange[static_cast<size_t>(i)] = l->range();
            // Cosines of the outer edge and of an inner cone at 80% of it. A 60 degree spot has a
            // half angle of 30 degrees, so it stores cos 30 = 0.866 and cos 24 = 0.914.
            f.spotCos[static_cast<size_t>(i)] = {std::cos(half), std::cos(half * 0.8f)};
        }
    }
    UploadFrameLights(camPos);
    UniformCache& held = m_LitHeld;
    if (UniformCache::Changed(held.ambient, glm::value_ptr(f.ambient), 3)) {
        glUniform3fv(m_Lit.ambient, 1, glm::value_ptr(f.ambient));
    }
    if (UniformCache::Changed(held.dirDir, glm::value_ptr(f.dirDir), 3)) {
        glUniform3fv(m_Lit.dirDir, 1, glm::value_ptr(f.dirDir));
    }
    if (UniformCache::Changed(held.dirColor, glm::value_ptr(f.dirColor), 3)) {
        glUniform3fv(m_Lit.dirColor, 1, glm::value_ptr(f.dirColor));
    }
    SetLitInt(m_Lit.spotCount, held.spotCount, f.spotCount);
    const int n = f.spotCount;
    const auto count = static_cast<size_t>(n);
    // With no spot lights only the count is sent, and the arrays in the program keep their old
    // contents.
    if (n > 0) {
        if (UniformCache::Changed(held.spotPos, glm::value_ptr(f.spotPos[0]), count * 3)) {
            glUniform3fv(m_Lit.spotPos, n, glm::value_ptr(f.spotPos[0]));
        }
        if (UniformCache::Changed(held.spotDir, glm::value_ptr(f.spotDir[0]), count * 3)) {
            glUniform3fv(m_Lit.spotDir, n, glm::value_ptr(f.spotDir[0]));
        }
        if (UniformCache::Changed(held.spotColor, glm::value_ptr(f.spotColor[0]), count * 3)) {
            glUniform3fv(m_Lit.spotColor, n, glm::value_ptr(f.spotColor[0]));
        }
        if (UniformCache::Changed(held.spotRange, f.spotRange.data(), count)) {
            glUniform1fv(m_Lit.spotRange, n, f.spotRange.data());
        }
        if (UniformCache::Changed(held.spotCos, glm::value_ptr(f.spotCos[0]), count * 2)) {
            glUniform2fv(m_Lit.spotCos, n, glm::value_ptr(f.spotCos[0]));
        }
    }
}

// Sets an int uniform of the lit program through its held copy, so runs of draws with the same
// state make no GL call. The lit program must be bound, and `held` must be the copy that belongs
// to `location`, or a needed upload could be skipped.
void GlRenderer::SetLitInt(GLint location, int& held, int value) {
    if (UniformCache::Changed(held, value)) {
        glUniform1i(location, value);
    }
}

// The point lights of the frame, the nearest the camera when there are more than the program holds, in
// one upload; every draw of the frame picks from them.
void GlRenderer::UploadFrameLights(const Vector3& camPos) {
    // The list is trimmed in place, and its order afterwards is the order of the uploaded arrays.
    // PickLights stores indices into this list, so nothing may reorder it until the frame's draws
    // are done.
    auto& points = m_Lights.points;
    if (points.size() > static_cast<size_t>(kFrameLights)) {
        auto nearer = [&](const FrameLights::Point& a, const FrameLights::Point& b) {
            return glm::length(a.pos - camPos) < glm::length(b.pos - camPos);
        };
        // A full sort is not needed: nth_element puts the kFrameLights nearest in front in no
        // particular order, and the resize drops the rest. This also keeps the fixed arrays below
        // from overflowing.
        std::nth_element(points.begin(), points.begin() + kFrameLights, points.end(), nearer);
        points.resize(static_cast<size_t>(kFrameLights));
    }
    Vector4 pos[kFrameLights];
    Vector3 col[kFrameLights];
    for (size_t i = 0; i < points.size(); ++i) {
        // The range travels in w, so position and range share one vec4 per light.
        pos[i] = Vector4(points[i].pos, points[i].range);
        col[i] = points[i].color;
    }
    const auto n = static_cast<GLsizei>(points.size());
    SetLitInt(m_Lit.pointCount, m_LitHeld.pointCount, n);
    if (n > 0) {
        if (UniformCache::Changed(m_LitHeld.pointPos, glm::value_ptr(pos[0]), points.size() * 4)) {
            glUniform4fv(m_Lit.pointPos, n, glm::value_ptr(pos[0]));
        }
        if (UniformCache::Changed(m_LitHeld.pointColor, glm::value_ptr(col[0]), points.size() * 3)) {
            glUniform3fv(m_Lit.pointColor, n, glm::value_ptr(col[0]));
        }
    }
}

// The frame's point lights that reach a sphere, nearest first, at most kMaxPointLights, packed as the
// lit program reads them.
void GlRenderer::PickLights(const Vector3& centre, float radius, uint32_t out[2]) {
    // The list is a member so that its storage is reused, as this runs once per instance.
    m_LightOrder.clear();
    const auto& points = m_Lights.points;
    for (size_t i = 0; i < points.size(); ++i) {
        // Distance from the light to the sphere's surface, negative when the light is inside. A
        // light 10 away from a sphere of radius 2 has a gap of 8, so a range of 9 reaches it and a
        // range of 8 does not.
        const float gap = glm::length(points[i].pos - centre) - radius;
        if (gap < points[i].range) {
            m_LightOrder.emplace_back(gap, static_cast<int>(i));
        }
    }
    const size_t n = std::min<size_t>(m_LightOrder.size(), kMaxPointLights);
    // Only the first n entries are put in order. Equal gaps fall back to the light index, so the
    // choice between them does not depend on the sort.
    std::partial_sort(m_LightOrder.begin(), m_LightOrder.begin() + static_cast<std::ptrdiff_t>(n),
                      m_LightOrder.end());
    // One byte per light, four to a word, lowest byte first; a byte left at 0xFF is an empty slot.
    // Lights 7 and then 2 give out[0] = 0xFFFF0207 and out[1] = 0xFFFFFFFF. Two words hold eight
    // bytes, so kMaxPointLights must not exceed 8, and light indices must stay below 255.
    out[0] = out[1] = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t shift = 8 * static_cast<uint32_t>(i % 4);
        out[i / 4] = (out[i / 4] & ~(0xFFu << shift)) | (static_cast<uint32_t>(m_LightOrder[i].second) << shift);
    }
}

// Draws everything seen by one camera in a fixed order: terrain and opaque meshes write depth
// first, then the blended passes test against that depth without writing it. Moving a blended pass
// ahead of the opaque ones would let opaque surfaces behind it paint over it.
void GlRenderer::DrawWorld(const Camera& camera, int width, int height) {
    // Kept for the detail choice in DrawMeshes and the glyph sharpness in WorldCanvasIndex, so it
    // must be set before either runs.
    m_FrameHeight = height;
    const Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Vector3 camPos = camera.transform().position();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The uniform uploads below and in CollectLights go to whichever program is bound, so this
    // comes first.
    glUseProgram(m_Lit.id);
    if (UniformCache::Changed(m_LitHeld.viewProj, glm::value_ptr(viewProj), 16)) {
        glUniformMatrix4fv(m_Lit.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    }
    if (UniformCache::Changed(m_LitHeld.camPos, glm::value_ptr(camPos), 3)) {
        glUniform3fv(m_Lit.camPos, 1, glm::value_ptr(camPos));
    }
    // DrawInstances binds textures without choosing a unit and relies on unit 0 being active.
    glActiveTexture(GL_TEXTURE0);
    CollectLights(camPos);
    DrawTerrain(camera, viewProj);
    DrawMeshes(camera, viewProj, false);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawMeshes(camera, viewProj, true);
    DrawSprites(camera, viewProj);
    DrawParticles(camera, viewProj);
    DrawWorldUi(camera, viewProj, width, height);
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // taking effect.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Unpacks a material into the plain form below; a shader name other than "Unlit" means lit.
void GlRenderer::AddInstance(const Matrix4x4& model, const GpuMesh& gpu, bool closed, const Material& m,
                             const Vector3& lo, const Vector3& hi) {
    AddInstance(model, gpu, closed, m.color(), m.emission(), TextureFor(m.texture()), m.shader() == "Unlit",
                lo, hi);
}

// Queues one instance and its sort key for the next DrawInstances. lo and hi are world bounds and
// serve only to pick the lights.
void GlRenderer::AddInstance(const Matrix4x4& model, const GpuMesh& gpu, bool closed, const Color& c,
                             const Color& emission, GLuint texture, bool unlit, const Vector3& lo,
                             const Vector3& hi) {
    MeshInstance& inst = m_Instances.emplace_back();
    // Normals need the inverse transpose to stay perpendicular under uneven scale: a model scaled
    // by (2, 1, 1) scales its normals by (0.5, 1, 1).
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    std::memcpy(inst.model, glm::value_ptr(model), sizeof inst.model);
    std::memcpy(inst.normal, glm::value_ptr(normal), sizeof inst.normal);
    inst.color[0] = c.r, inst.color[1] = c.g, inst.color[2] = c.b, inst.color[3] = c.a;
    inst.emission[0] = emission.r, inst.emission[1] = emission.g, inst.emission[2] = emission.b;
    // The sphere around the box, with half its diagonal as radius, so no light that reaches the
    // box is missed.
    PickLights((lo + hi) * 0.5f, glm::length(hi - lo) * 0.5f, inst.lights);
    InstanceKey key;
    key.vao = gpu.vao;
    key.count = gpu.count;
    key.texture = texture;
    key.unlit = unlit;
    // A mirroring placement turns the winding over; such renderers are drawn from both sides.
    key.cullBack = closed && glm::determinant(glm::mat3(model)) > 0;
    // Index of the instance just added. m_Instances and m_InstanceKeys must grow and be cleared
    // together for this to hold.
    key.order = static_cast<uint32_t>(m_InstanceKeys.size());
    m_InstanceKeys.push_back(key);
}

// One instanced draw per run of renderers sharing mesh, texture and shader. Opaque renderers are sorted
// into runs; transparent ones keep their order, so only neighbours share a draw.
void GlRenderer::DrawInstances(bool sortByState) {
    // Only the small keys are sorted; the instances are then gathered in key order so that each
    // run lies contiguous in memory. Meshes A, B, A become two draws when sorted and three when
    // their order is kept.
    auto& keys = m_InstanceKeys;
    if (sortByState) {
        std::sort(keys.begin(), keys.end(), [](const InstanceKey& a, const InstanceKey& b) {
            // The order field comes last, which makes the result deterministic although std::sort
            // is not stable.
            return std::tie(a.vao, a.texture, a.unlit, a.cullBack, a.order) <
                   std::tie(b.vao, b.texture, b.unlit, b.cullBack, b.order);
        });
    }
    m_InstancesSorted.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        m_InstancesSorted[i] = m_Instances[keys[i].order];
    }
    // The local state starts from culling off and no texture bound. Culling really is off here,
    // because DrawWorld disables it and this method disables it again at its end.
    int cull = 0;
    GLuint bound = 0;
    // The array buffer binding is not part of a vertex array object, so this one binding lasts
    // through the VAO changes in the loop.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    for (size_t first = 0; first < keys.size();) {
        const InstanceKey& k = keys[first];
        size_t end = first + 1;
        while (end < keys.size() && keys[end].vao == k.vao && keys[end].texture == k.texture &&
               keys[end].unlit == k.unlit && keys[end].cullBack == k.cullBack) {
            ++end;
        }
        if (const int c = k.cullBack ? 1 : 0; c != cull) {
            (cull = c) != 0 ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
        }
        if (k.texture != bound) {
            glBindTexture(GL_TEXTURE_2D, bound = k.texture);
        }
        SetLitInt(m_Lit.hasTex, m_LitHeld.hasTex, k.texture != m_White ? 1 : 0);
        SetLitInt(m_Lit.unlit, m_LitHeld.unlit, k.unlit ? 1 : 0);
        const auto n = static_cast<GLsizei>(end - first);
        // Each run replaces the whole buffer, so its instances start at offset 0 and earlier draws
        // keep the data they were issued with.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshInstance)), &m_InstancesSorted[first],
                     GL_STREAM_DRAW);
        glBindVertexArray(k.vao);
        glDrawElementsInstanced(GL_TRIANGLES, k.count, GL_UNSIGNED_INT, nullptr, n);
        ++m_Stats.drawCalls;
        // Indices per mesh over three, times instances: 36 indices drawn 10 times count as 120
        // triangles.
        m_Stats.triangles += k.count / 3 * n;
        first = end;
    }
    glDisable(GL_CULL_FACE);
}

// The level of detail for a mesh whose world bounds are lo..hi: the whole mesh while it spans many
// pixels, a coarser level (where the mesh has them) once it is small on screen.
const MeshPtr& GlRenderer::DetailFor(const MeshPtr& mesh, const Vector3& lo, const Vector3& hi,
                                     const Vector3& camPos, float pixelsPerUnit) {
    if (mesh->coarser.empty()) {
        return mesh;
    }
    // Screen size is estimated as the box diagonal times pixels per unit over distance. With 600
    // pixels per unit, a diagonal of 2 covers 100 pixels at distance 12 and takes the first
    // coarser level; at distance 40 it covers 30 and takes the second. The floor on distance
    // avoids dividing by zero when the camera sits at the box's centre.
    const float distance = glm::length((lo + hi) * 0.5f - camPos);
    const float pixels = glm::length(hi - lo) * pixelsPerUnit / std::max(distance, 1e-3f);
    constexpr float kWholeAbove = 128, kMiddleAbove = 40;
    // Written as a negation so that a NaN size picks the whole mesh.
    if (!(pixels < kWholeAbove)) {
        return mesh;
    }
    const size_t level = pixels >= kMiddleAbove ? 0 : 1;
    // A mesh with a single coarser level uses it for both small sizes.
    return mesh->coarser[std::min(level, mesh->coarser.size() - 1)];
}

// Called twice a frame, once for opaque and once for transparent materials. Each call refills the
// instance lists from scratch and draws them before returning.
void GlRenderer::DrawMeshes(const Camera& camera, const Matrix4x4& viewProj, bool transparent) {
    const Frustum frustum(viewProj);
    const Vector3 camPos = camera.transform().position();
    // A unit at unit distance covers this many pixels (of the frame's height) on screen.
    const float pixelsPerUnit = std::abs(camera.projectionMatrix()[1][1]) * 0.5f * static_cast<float>(m_FrameHeight);
    SetLitInt(m_Lit.mode, m_LitHeld.mode, 0);
    m_InstanceKeys.clear();
    m_Instances.clear();
    for (MeshRenderer* r : MeshRenderer::allRenderers()) {
        if (!r->isActiveAndEnabled() || !camera.Sees(r->gameObject().layer())) {
            continue;
        }
        const MaterialPtr& material = r->sharedMaterial();
        if (!material || material->transparent() != transparent) {
            continue;
        }
        const MeshPtr& mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) {
            continue;
        }
        // Counted in the opaque call only, so transparent renderers are absent from this figure,
        // whereas the culled count covers both calls.
        if (!transparent) {
            ++m_Stats.meshRenderers;
        }
        const Matrix4x4 model = r->transform().localToWorldMatrix();
        Vector3 lo, hi;
        r->WorldBounds(model, lo, hi);
        if (!Finite(lo) || !Finite(hi) || !frustum.Visible(lo, hi)) {
            ++m_Stats.culled;
            continue;
        }
        // The bounds stay those of the whole mesh, so changing level does not change which lights
        // an instance gets.
        const MeshPtr& level = DetailFor(mesh, lo, hi, camPos, pixelsPerUnit);
        if (const GpuMesh* gpu = MeshFor(level)) {
            AddInstance(model, *gpu, level->closed, *material, lo, hi);
        }
    }
    DrawInstances(!transparent);
}

// Draws every visible sprite as an instance of the shared quad, unlit and from both sides, in the
// renderers' own order.
void GlRenderer::DrawSprites(const Camera& camera, const Matrix4x4& viewProj) {
    const auto& sprites = SpriteRenderer::allRenderers();
    const MeshPtr& quad = Meshes::Get("Quad");
    const GpuMesh* gpu = quad ? MeshFor(quad) : nullptr;
    if (sprites.empty() || !gpu) {
        return;
    }
    const Frustum frustum(viewProj);
    SetLitInt(m_Lit.mode, m_LitHeld.mode, 0);
    m_InstanceKeys.clear();
    m_Instances.clear();
    for (SpriteRenderer* r : sprites) {
        if (!r->isActiveAndEnabled() || !camera.Sees(r->gameObject().layer())) {
            continue;
        }
        const Matrix4x4 model = r->QuadToWorld();
        // hi first holds the half extents: the absolute x and y axes of the matrix, halved and
        // added, bound a unit quad under any rotation. A 2 by 2 sprite turned 45 degrees has axes
        // (1.41, 1.41) and (-1.41, 1.41), giving half extents of 1.41 each way. lo must be
        // computed before hi is overwritten.
        Vector3 lo(0), hi(0);
        for (int axis = 0; axis < 2; ++axis) {
            hi += glm::abs(Vector3(model[axis])) * 0.5f;
        }
        const Vector3 centre(model[3]);
        lo = centre - hi;
        hi = centre + hi;
        if (!Finite(lo) || !Finite(hi) || !frustum.Visible(lo, hi)) {
            ++m_Stats.culled;
            continue;
        }
        const GLuint texture =
            r->sprite() && !r->sprite()->file.empty() ? TextureFor(r->sprite()->file, true) : m_White;
        AddInstance(model, *gpu, false, r->color(), Color::Black(), texture, true, lo, hi);
    }
    DrawInstances(false);
}

} // namespace Engine::Render

namespace Engine::Render {

// Finds or creates this frame's entry for a root canvas and returns its index, or -1 when the
// canvas is not to be drawn. The answer is worked out at the canvas's first graphic and reused for
// the others.
int GlRenderer::WorldCanvasIndex(const UI::Canvas& root, const Camera& camera, const Matrix4x4& viewProj) {
    for (size_t i = 0; i < m_WorldCanvases.size(); ++i) {
        if (m_WorldCanvases[i].canvas == &root) {
            return m_WorldCanvases[i].drawn ? static_cast<int>(i) : -1;
        }
    }
    // The entry is added before the visibility tests, so a rejected canvas is remembered as not
    // drawn and the tests are not repeated for each of its graphics.
    WorldCanvas& w = m_WorldCanvases.emplace_back();
    w.canvas = &root;
    const Object& object = root.gameObject();
    const UI::RectTransform* rt = UI::RectTransform::Of(object);
    if (!rt || !camera.Sees(object.layer())) {
        return -1;
    }
    const Matrix4x4 model = object.transform().localToWorldMatrix();
    const Rect r = rt->rect();
    // Starting from the largest and smallest floats lets the first corner set both bounds.
    Vector3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (const Vector2 corner :
         {Vector2(r.x, r.y), Vector2(r.xMax(), r.y), Vector2(r.x, r.yMax()), Vector2(r.xMax(), r.yMax())}) {
        const Vector3 p(model * Vector4(corner, 0, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector3 centre(model * Vector4(r.center(), 0, 1));
    const float depth = (camera.worldToCameraMatrix() * Vector4(centre, 1)).z;
    // Canvas units to world units: the plane's scale along its own axes.
    const float unit = std::sqrt(glm::length(Vector3(model[0])) * glm::length(Vector3(model[1])));
    if (!Finite(lo) || !Finite(hi) || !std::isfinite(unit) || !(unit > 0) ||
        !Frustum(viewProj).Visible(lo, hi)) {
        return -1;
    }
    // Screen pixels per world unit at unit distance, as the mesh pass's level of detail counts them.
    const float pixelsPerUnit =
        std::abs(camera.projectionMatrix()[1][1]) * 0.5f * static_cast<float>(m_FrameHeight);
    w.depth = depth;
    // A canvas the camera stands in is drawn with glyphs as sharp as they get.
    w.pixelsPerUnit = unit * pixelsPerUnit / std::max(depth, camera.nearClipPlane());
    w.clip = viewProj * model;
    w.drawn = true;
    return static_cast<int>(m_WorldCanvases.size() - 1);
}

// Collects the graphics of world-space canvases into their own list, orders the batches by canvas
// depth and draws them against the scene's depth.
void GlRenderer::DrawWorldUi(const Camera& camera, const Matrix4x4& viewProj, int width, int height) {
    m_WorldCanvases.clear();
    // AppendGraphic writes to the list m_UiOut points at. It must point back at m_ScreenUi before
    // any return, or screen graphics would land in the world list.
    m_UiOut = &m_WorldUi;
    m_WorldUi.Clear();
    for (UI::Graphic* g : m_UiGraphics) {
        const UI::Canvas* canvas = UiCanvasOf(g->gameObject());
        const UI::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
        if (!root || root->renderMode() != UI::RenderMode::WorldSpace) {
            continue;
        }
        if (const int index = WorldCanvasIndex(*root, camera, viewProj); index >= 0) {
            AppendGraphic(*g, index);
        }
    }
    m_UiOut = &m_ScreenUi;
    if (m_WorldUi.indices.empty()) {
        return;
    }
    // Nothing of a canvas writes depth, so canvases go back to front; each keeps its own drawing order.
    auto& batches = m_WorldUi.batches;
    std::sort(batches.begin(), batches.end(), [this](const UiBatch& a, const UiBatch& b) {
        const float da = m_WorldCanvases[static_cast<size_t>(a.canvas)].depth;
        const float db = m_WorldCanvases[static_cast<size_t>(b.canvas)].depth;
        // Farther canvases come first, so one at depth 8 is drawn before one at depth 3. At equal
        // depth the canvas index keeps each canvas's batches together, and `first` preserves the
        // order inside a canvas.
        return da != db ? da > db : (a.canvas != b.canvas ? a.canvas < b.canvas : a.first < b.first);
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // A canvas laid on a surface shows in front of it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -2);
    FlushUi(m_WorldUi, width, height);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

} // namespace Engine::Render
