#pragma once
// The geometry a graphic draws: vertices in the rectangle's space with colour and texture coordinates,
// and triangles. Mesh effects on the same object change it after the graphic has built it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine::UI {

struct UIVertex {
    Vector3 position{0, 0, 0};
    Color color = Color::White();
    Vector2 uv{0, 0};
};

struct VertexHelper {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVert(Vector2 position, const Color& color, Vector2 uv) {
        vertices.push_back({{position.x, position.y, 0}, color, uv});
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Four corners (lower-left first, counter-clockwise) as two triangles.
    void AddQuad(Vector2 min, Vector2 max, const Color& color, Vector2 uvMin = {0, 0},
                 Vector2 uvMax = {1, 1});
    // The area covered by the triangles; for tests of fills.
    [[nodiscard]] float Area() const;
};

class BaseMeshEffect : public Component {
public:
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
    void OnEnable() override;
    void OnDisable() override;
};

// Tints the vertices with a two-colour linear gradient across `bounds` at `angleDegrees` (0: colour 1 on
// the left, colour 2 on the right; 90: colour 1 at the bottom). With `ignoreRatio` the direction is taken
// in the unit square, so a gradient at 45 degrees runs corner to corner whatever the rectangle's shape.
void ApplyTwoColorGradient(VertexHelper& mesh, const Rect& bounds, const Color& color1, const Color& color2,
                           float angleDegrees, bool ignoreRatio);

} // namespace Engine::UI
