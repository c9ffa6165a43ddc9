// Particles: every live particle of the enabled systems as a camera-facing quad (a soft disc), blended
// after the transparent meshes.
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"

namespace Engine::Render {

namespace {
// Two triangles covering the square from -1 to 1, as offsets from the particle's centre.
constexpr float kCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
// More than this many particles in one frame are not drawn; the simulation keeps them all.
constexpr size_t kMaxDrawn = 200000;
} // namespace

void GlRenderer::DrawParticles(const Camera& camera, const Matrix4x4& viewProj) {
    // The buffer is a member reused between frames; without this, the previous frame's particles
    // would be drawn again.
    m_ParticleVerts.clear();
    size_t drawn = 0;
    World::Instance().ForEachObject(
        [&](Object& o) {
            // The layer and kind tests skip an object before its components are walked and cast.
            if (!camera.Sees(o.layer()) || !(Kinds(o) & kParticleKind)) {
                return;
            }
            for (const auto& c : o.components()) {
                const auto* system = dynamic_cast<const ParticleSystem*>(c.get());
                if (!system || !system->isActiveAndEnabled()) {
                    continue;
                }
                for (const Particle& p : system->Particles()) {
                    // The return only leaves the callback for this object. `drawn` stays past the
                    // limit, so later objects stop at their first particle.
                    if (drawn++ >= kMaxDrawn) {
                        return;
                    }
                    for (const auto& corner : kCorners) {
                        // Ten floats per vertex, in the order the vertex array must describe. At
                        // the limit that is 200000 * 6 * 10 floats, or 48 MB.
                        m_ParticleVerts.insert(m_ParticleVerts.end(),
                                               {p.position.x, p.position.y, p.position.z, corner[0], corner[1],
                                                p.size, p.color.r, p.color.g, p.color.b, p.color.a});
                    }
                }
            }
        },
        false);
    if (m_ParticleVerts.empty()) {
        return;
    }
    const Transform& t = camera.transform();
    glUseProgram(m_Particle.id);
    glUniformMatrix4fv(m_Particle.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    // The camera's axes are uniforms, so the vertices needn't be rotated on the CPU.
    glUniform3fv(m_Particle.right, 1, glm::value_ptr(t.right()));
    glUniform3fv(m_Particle.up, 1, glm::value_ptr(t.up()));
    glBindVertexArray(m_ParticleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_ParticleVerts.size() * sizeof(float)),
                 m_ParticleVerts.data(), GL_STREAM_DRAW);
    // One particle is 60 floats, so 60 / 10 = 6 vertices.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_ParticleVerts.size() / 10));
    ++m_Stats.drawCalls;
    glUseProgram(m_Lit.id);
}

} // namespace Engine::Render
