/*
 * Builds and measures triangle meshes and tints them with a gradient. A quad appends to both the
 * vertex and the index list, while the gradient rewrites only vertex colours, so the triangles
 * stay as they were. Switching a mesh effect on or off marks the UI dirty.
 */
#include "engine/ui/MeshEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UISystem.h"

namespace Engine::UI {

void VertexHelper::AddQuad(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin, Vector2 uvMax) {
    // Indices count from the vertices already present, so quads can be added one after another:
    // the second quad of a mesh uses 4 to 7.
    const auto start = static_cast<uint32_t>(vertices.size());
    AddVert({min.x, min.y}, color, {uvMin.x, uvMin.y});
    AddVert({min.x, max.y}, color, {uvMin.x, uvMax.y});
    AddVert({max.x, max.y}, color, {uvMax.x, uvMax.y});
    AddVert({max.x, min.y}, color, {uvMax.x, uvMin.y});
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

// The absolute cross product makes winding irrelevant; overlapping triangles are counted twice.
float VertexHelper::Area() const {
    float area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vector3& a = vertices[indices[i]].position;
        const Vector3& b = vertices[indices[i + 1]].position;
        const Vector3& c = vertices[indices[i + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

void BaseMeshEffect::OnEnable() {
    UISystem::MarkDirty();
}
void BaseMeshEffect::OnDisable() {
    UISystem::MarkDirty();
}

void ApplyTwoColorGradient(VertexHelper& mesh, const Rect& bounds, const Color& color1, const Color& color2,
                           float angleDegrees, bool ignoreRatio) {
    // A flat rectangle would divide by zero when positions are mapped to the unit square.
    if (mesh.vertices.empty() || bounds.width <= 0 || bounds.height <= 0) {
        return;
    }
    const float radians = angleDegrees * Math::Deg2Rad;
    Vector2 dir(std::cos(radians), std::sin(radians));
    // At 45 degrees on a 200 by 100 rectangle dir becomes about (0.894, 0.447), so the corner (1,
    // 0) gets t = 0.894 / 1.342 = 0.67; with ignoreRatio it gets 0.5.
    if (!ignoreRatio) {
        // The angle holds on the rectangle itself, so in the unit square the direction is stretched by its
        // shape.
        dir = glm::normalize(Vector2(dir.x * bounds.width, dir.y * bounds.height));
    }
    // Project the rectangle's corners to find the gradient's extent along the direction.
    float lo = 0, hi = 0;
    bool first = true;
    for (const Vector2 corner : {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)}) {
        const float t = glm::dot(corner, dir);
        lo = first ? t : std::min(lo, t);
        hi = first ? t : std::max(hi, t);
        first = false;
    }
    const float span = hi - lo;
    for (UIVertex& v : mesh.vertices) {
        const Vector2 unit((v.position.x - bounds.x) / bounds.width,
                           (v.position.y - bounds.y) / bounds.height);
        // Vertices outside the bounds clamp to the nearer end colour.
        const float t = span > 1e-6f ? std::clamp((glm::dot(unit, dir) - lo) / span, 0.0f, 1.0f) : 0.0f;
        const Color g = Color::Lerp(color1, color2, t);
        v.color = Color(v.color.r * g.r, v.color.g * g.g, v.color.b * g.b, v.color.a * g.a);
    }
}

} // namespace Engine::UI
