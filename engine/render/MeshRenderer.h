#pragma once
// Draws a mesh (a primitive name or an OBJ file of the content) with a material on its object. The
// material is shared until code changes it through material() or SetColor: then this renderer has its own
// copy, so tweening one highlight never tints every object that shares the asset.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Engine {

class MeshRenderer final : public Component {
    DIGSITE_REFLECTED;

public:
    [[nodiscard]] static const std::vector<MeshRenderer*>& allRenderers();

    // Loads the mesh and the material from the serialized keys on first use.
    [[nodiscard]] const MeshPtr& mesh() const;
    void SetMesh(const std::string& key);
    void SetMesh(MeshPtr mesh);
    [[nodiscard]] const MaterialPtr& sharedMaterial() const;
    void SetSharedMaterial(MaterialPtr material);
    void SetMaterial(const std::string& key);
    // This renderer's own material (copied from the shared one on first use).
    [[nodiscard]] Material& material();

    // The material colour and alpha, as a tween reads and writes them.
    [[nodiscard]] Color color() const { return sharedMaterial() ? sharedMaterial()->color() : Color::White(); }
    void SetColor(const Color& c) { material().SetColor(c); }
    [[nodiscard]] float alpha() const { return color().a; }
    void SetAlpha(float a);

    // World-space bounds of the mesh as placed now.
    void WorldBounds(Vector3& min, Vector3& max) const;
    // The same for the renderer placed by `world` (its transform's localToWorldMatrix, already at hand).
    void WorldBounds(const Matrix4x4& world, Vector3& min, Vector3& max) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_Mesh = "Cube";
    std::string m_Material;
    mutable MeshPtr m_MeshPtr;
    mutable MaterialPtr m_MaterialPtr;
    mutable bool m_Loaded = false;
    bool m_OwnMaterial = false;
};

} // namespace Engine
