#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

DIGSITE_TYPE(Engine::UI::Image, "Engine.UI.Image")
    .Module("Engine")
    .Base<Engine::UI::Graphic>()
    .Implements<Engine::UI::ILayoutElement>()
    .Field("m_Sprite", &Engine::UI::Image::m_Sprite)
    .Field("m_Type", &Engine::UI::Image::m_Type)
    .Field("m_FillMethod", &Engine::UI::Image::m_FillMethod)
    .Field("m_FillAmount", &Engine::UI::Image::m_FillAmount)
    .Field("m_FillClockwise", &Engine::UI::Image::m_FillClockwise)
    .Field("m_FillOrigin", &Engine::UI::Image::m_FillOrigin)
    .Field("m_PreserveAspect", &Engine::UI::Image::m_PreserveAspect);

namespace Engine::UI {

namespace {
// A full turn in steps of 2 degrees, both ends, and the rectangle's four corners.
constexpr size_t kMaxRadialAngles = 181 + 4;
} // namespace

void Image::SetSprite(SpritePtr sprite) {
    m_Sprite = std::move(sprite);
    UISystem::MarkDirty();
}

void Image::SetType(ImageType type) {
    m_Type = type;
    UISystem::MarkDirty();
}

void Image::SetFillMethod(FillMethod method) {
    m_FillMethod = method;
    UISystem::MarkDirty();
}

void Image::SetFillAmount(float amount) {
    m_FillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetFillClockwise(bool clockwise) {
    m_FillClockwise = clockwise;
    UISystem::MarkDirty();
}

void Image::SetFillOrigin(int origin) {
    m_FillOrigin = origin;
    UISystem::MarkDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    m_PreserveAspect = preserve;
    UISystem::MarkDirty();
}

void Image::SetNativeSize() {
    if (!m_Sprite) {
        return;
    }
    RectTransform& rt = RectTransform::Ensure(gameObject());
    rt.SetAnchorMax(rt.anchorMin());
    rt.SetSizeDelta({m_Sprite->rect.width, m_Sprite->rect.height});
}

float Image::preferredWidth() const {
    return m_Sprite ? m_Sprite->rect.width : 0;
}
float Image::preferredHeight() const {
    return m_Sprite ? m_Sprite->rect.height : 0;
}

void Image::PopulateMesh(VertexHelper& mesh) const {
    const RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    if (m_PreserveAspect && m_Sprite && m_Sprite->rect.width > 0 && m_Sprite->rect.height > 0 &&
        r.width > 0 && r.height > 0) {
        const float spriteRatio = m_Sprite->rect.width / m_Sprite->rect.height;
        const float rectRatio = r.width / r.height;
        if (spriteRatio > rectRatio) {
            const float h = r.width / spriteRatio;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        } else {
            const float w = r.height * spriteRatio;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        }
    }
    if (m_Type == ImageType::Filled) {
        PopulateFilled(mesh, r);
        return;
    }
    mesh.AddQuad({r.x, r.y}, {r.x + r.width, r.y + r.height}, m_Color);
}

void Image::PopulateFilled(VertexHelper& mesh, const Rect& r) const {
    // The field may come from a scene file as it stands: what is filled is 0..1 of the rectangle.
    const float fill = std::isnan(m_FillAmount) ? 0.0f : std::clamp(m_FillAmount, 0.0f, 1.0f);
    if (fill <= 0) {
        return;
    }
    Vector2 min(r.x, r.y), max(r.x + r.width, r.y + r.height);
    Vector2 uvMin(0, 0), uvMax(1, 1);
    if (m_FillMethod == FillMethod::Horizontal) {
        if (m_FillOrigin == 1) {
            min.x = max.x - r.width * fill;
            uvMin.x = 1 - fill;
        } else {
            max.x = min.x + r.width * fill;
            uvMax.x = fill;
        }
        mesh.AddQuad(min, max, m_Color, uvMin, uvMax);
        return;
    }
    if (m_FillMethod == FillMethod::Vertical) {
        if (m_FillOrigin == 1) {
            min.y = max.y - r.height * fill;
            uvMin.y = 1 - fill;
        } else {
            max.y = min.y + r.height * fill;
            uvMax.y = fill;
        }
        mesh.AddQuad(min, max, m_Color, uvMin, uvMax);
        return;
    }
    PopulateRadial(mesh, r, fill);
}

// A fan around the fill's centre that sweeps `fillAmount` of the full angle from the origin, clipped to
// the rectangle: the pie is cut into slices thin enough that the rectangle's boundary is followed.
void Image::PopulateRadial(VertexHelper& mesh, const Rect& r, float fill) const {
    const Vector2 lo(r.x, r.y), hi(r.x + r.width, r.y + r.height);
    float sweep = 0, start = 0;
    Vector2 center;
    switch (m_FillMethod) {
    case FillMethod::Radial90: {
        // Pivot at a corner: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {0, 270, 180, 90};
        const int o = std::clamp(m_FillOrigin, 0, 3);
        center = lo + (hi - lo) * corners[o];
        sweep = 90;
        start = starts[o];
        if (m_FillClockwise) {
            start += 90;
        }
        break;
    }
    case FillMethod::Radial180: {
        // Pivot at the middle of an edge: 0 bottom, 1 left, 2 top, 3 right.
        static const Vector2 mids[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {0, 270, 180, 90};
        const int o = std::clamp(m_FillOrigin, 0, 3);
        center = lo + (hi - lo) * mids[o];
        sweep = 180;
        start = starts[o];
        if (m_FillClockwise) {
            start += 180;
        }
        break;
    }
    default: {
        // 0 bottom, 1 right, 2 top, 3 left: where the sweep begins, around the centre.
        static const float starts[4] = {270, 0, 90, 180};
        center = (lo + hi) * 0.5f;
        sweep = 360;
        start = starts[std::clamp(m_FillOrigin, 0, 3)];
        break;
    }
    }
    const float total = sweep * fill;
    const float direction = m_FillClockwise ? -1.0f : 1.0f;
    const int segments = std::clamp(static_cast<int>(std::ceil(total / 2.0f)), 1, 180);
    const auto centerIndex = static_cast<uint32_t>(mesh.vertices.size());
    auto uvOf = [&](Vector2 p) {
        return Vector2(r.width > 0 ? (p.x - lo.x) / r.width : 0, r.height > 0 ? (p.y - lo.y) / r.height : 0);
    };
    mesh.AddVert(center, m_Color, uvOf(center));
    // The ray from the centre at `angle`, cut at the rectangle's boundary.
    auto rim = [&](float degrees) {
        const float a = degrees * Math::Deg2Rad;
        const Vector2 d(std::cos(a), std::sin(a));
        float t = std::numeric_limits<float>::max();
        if (d.x > 1e-6f) {
            t = std::min(t, (hi.x - center.x) / d.x);
        } else if (d.x < -1e-6f) {
            t = std::min(t, (lo.x - center.x) / d.x);
        }
        if (d.y > 1e-6f) {
            t = std::min(t, (hi.y - center.y) / d.y);
        } else if (d.y < -1e-6f) {
            t = std::min(t, (lo.y - center.y) / d.y);
        }
        return center + d * std::max(t, 0.0f);
    };
    // Going round, the rim passes through the rectangle's corners: put them in so the area is exact. At
    // most 181 steps of 2 degrees and 4 corners: a fixed buffer, as this runs for every frame drawn.
    std::array<float, kMaxRadialAngles> angles{};
    size_t count = 0;
    for (int i = 0; i <= segments; ++i) {
        angles[count++] = start + direction * total * static_cast<float>(i) / static_cast<float>(segments);
    }
    for (const Vector2 corner : {lo, Vector2(hi.x, lo.y), hi, Vector2(lo.x, hi.y)}) {
        const Vector2 d = corner - center;
        if (glm::length(d) < 1e-6f) {
            continue;
        }
        float a = std::atan2(d.y, d.x) * Math::Rad2Deg;
        // Bring the corner's angle into the sweep's range, if it is inside it.
        for (int k = -2; k <= 2; ++k) {
            const float candidate = a + 360.0f * static_cast<float>(k);
            const float along = (candidate - start) * direction;
            if (along > 1e-3f && along < total - 1e-3f && count < angles.size()) {
                angles[count++] = candidate;
            }
        }
    }
    std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(count),
              [&](float x, float y) { return (x - start) * direction < (y - start) * direction; });
    for (size_t i = 0; i < count; ++i) {
        const Vector2 p = rim(angles[i]);
        mesh.AddVert(p, m_Color, uvOf(p));
        if (i > 0) {
            const auto n = static_cast<uint32_t>(mesh.vertices.size());
            mesh.AddTriangle(centerIndex, n - 2, n - 1);
        }
    }
}

} // namespace Engine::UI
