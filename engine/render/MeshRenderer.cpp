/*
 * Ties an object to a mesh and a material, resolving the serialized keys lazily. The accessors go
 * through mesh(), which loads both once; setters replace the pointers directly. Enabling and
 * disabling maintain the list that allRenderers() returns.
 */
#include "engine/render/MeshRenderer.h"

#include <cmath>

#include "engine/render/ComponentList.h"

namespace Engine {

namespace {
Render::ComponentList<MeshRenderer>& List() {
    static Render::ComponentList<MeshRenderer> list;
    return list;
}
MaterialPtr DefaultMaterial() {
    static MaterialPtr m = std::make_shared<Material>("Default");
    return m;
}
} // namespace

const std::vector<MeshRenderer*>& MeshRenderer::allRenderers() { return List().items(); }

const MeshPtr& MeshRenderer::mesh() const {
    if (!m_Loaded) {
        m_Loaded = true;
        // A pointer set before first use is kept; only what is still null is loaded.
        if (!m_MeshPtr && !m_Mesh.empty()) {
            m_MeshPtr = Meshes::Get(m_Mesh);
        }
        if (!m_MaterialPtr) {
            m_MaterialPtr = m_Material.empty() ? DefaultMaterial() : Materials::Load(m_Material);
        }
    }
    return m_MeshPtr;
}

void MeshRenderer::SetMesh(const std::string& key) {
    m_Mesh = key;
    m_MeshPtr = Meshes::Get(key);
}

void MeshRenderer::SetMesh(MeshPtr mesh) {
    m_MeshPtr = std::move(mesh);
    // Keeps the key in step with the pointer. Null empties it, so mesh() won't load the old key.
    m_Mesh = m_MeshPtr ? m_MeshPtr->name : std::string();
}

const MaterialPtr& MeshRenderer::sharedMaterial() const {
    (void)mesh();
    return m_MaterialPtr;
}

void MeshRenderer::SetSharedMaterial(MaterialPtr material) {
    (void)mesh();
    m_MaterialPtr = material ? std::move(material) : DefaultMaterial();
    // The new material is shared again, so the next material() call must copy it before changes.
    m_OwnMaterial = false;
}

void MeshRenderer::SetMaterial(const std::string& key) {
    m_Material = key;
    SetSharedMaterial(Materials::Load(key));
}

Material& MeshRenderer::material() {
    (void)mesh();
    if (!m_OwnMaterial) {
        m_MaterialPtr = std::make_shared<Material>(*m_MaterialPtr);
        m_OwnMaterial = true;
    }
    return *m_MaterialPtr;
}

void MeshRenderer::SetAlpha(float a) {
    Color c = color();
    // NaN or infinity becomes fully opaque.
    c.a = std::isfinite(a) ? a : 1.0f;
    SetColor(c);
}

void MeshRenderer::WorldBounds(Vector3& min, Vector3& max) const {
    WorldBounds(transform().localToWorldMatrix(), min, max);
}

void MeshRenderer::WorldBounds(const Matrix4x4& world, Vector3& min, Vector3& max) const {
    const MeshPtr& m = mesh();
    // Without a mesh the box shrinks to a point at the object's origin.
    const Vector3 lo = m ? m->boundsMin : Vector3(0), hi = m ? m->boundsMax : Vector3(0);
    // The box of the transformed corners: centre plus the absolute axes times the half extents.
    const Vector3 centre = Vector3(world * Vector4((lo + hi) * 0.5f, 1));
    const Vector3 half = (hi - lo) * 0.5f;
    Vector3 extent(0);
    for (int axis = 0; axis < 3; ++axis) {
        // world[axis] is a matrix column. A unit cube turned 45 degrees about y gets an x extent
        // of 0.5 * 0.707 + 0.5 * 0.707, about 0.707.
        extent += glm::abs(Vector3(world[axis])) * half[axis];
    }
    min = centre - extent;
    max = centre + extent;
}

void MeshRenderer::OnEnable() { List().Add(this); }
void MeshRenderer::OnDisable() { List().Remove(this); }

} // namespace Engine

DIGSITE_TYPE(Engine::MeshRenderer, "Engine.MeshRenderer")
    .Module("Engine")
    .Field("m_Mesh", &Engine::MeshRenderer::m_Mesh)
    .Field("m_Material", &Engine::MeshRenderer::m_Material);
