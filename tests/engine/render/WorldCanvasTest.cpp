// Canvases placed in the world: drawn where and as their transform places them, hidden by what stands in
// front of them, and with texts readable from a few metres.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Testing {
namespace {

using namespace Engine;

const Color kRed{1, 0, 0, 1};

class WorldCanvas : public RenderTest {
protected:
    WorldCanvas() { camera = MakeCamera({0, 1, -5}, {0, 0, 0}, {0, 0, 0, 1})->GetComponent<Camera>(); }

    // A sign of 200 x 100 canvas units, a hundredth of a metre each, covered by a red panel.
    Object* MakeSign(Vector3 position, Vector3 euler) {
        Object* sign = Object::Create("Sign");
        sign->transform().SetPosition(position);
        sign->transform().SetEulerAngles(euler);
        sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
        UI::RectTransform::Ensure(*sign).SetSizeDelta({200, 100});
        sign->AddComponent<UI::Canvas>()->SetRenderMode(UI::RenderMode::WorldSpace);
        Object* panel = Object::Create("Panel", sign);
        auto& rt = UI::RectTransform::Ensure(*panel);
        rt.SetAnchors({0, 0}, {1, 1});
        rt.SetSizeDelta({0, 0});
        panel->AddComponent<UI::Image>()->SetColor(kRed);
        return sign;
    }

    // Where the sign's corners fall on the screen: the bounds of their projections.
    Rect Projected(const Object& sign, Rect local) const {
        const Matrix4x4 m = sign.transform().localToWorldMatrix();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector2 c : {Vector2(local.x, local.y), Vector2(local.xMax(), local.y), Vector2(local.x, local.yMax()),
                                Vector2(local.xMax(), local.yMax())}) {
            const Vector3 s = camera->WorldToScreenPoint(Vector3(m * Vector4(c, 0, 1)));
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static int CountNear(const Pixels& p, const Color& colour) {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                n += Distance(p.At(x, y), colour) < 0.15f ? 1 : 0;
            }
        }
        return n;
    }

    Camera* camera = nullptr;
};

// Facing the camera, turned, tilted, or behind it: red exactly where the corners project.
TEST_F(WorldCanvas, IsDrawnWhereAndAsItsTransformPlacesIt) {
    struct Case {
        const char* what;
        Vector3 position, euler;
        bool seen;
    };
    const Case cases[] = {
        {"facing the camera", {0, 1, 0}, {0, 0, 0}, true},
        {"off to the side, turned about the vertical", {1, 1.2f, 0}, {0, 50, 0}, true},
        {"tilted back and rolled", {-0.5f, 0.8f, -1}, {40, 0, 20}, true},
        {"turned away (its back shows)", {0, 1, 0}, {0, 180, 0}, true},
        {"behind the camera", {0, 1, -8}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.LoadScene("Render", R"({"objects":[]})");
        camera = MakeCamera({0, 1, -5}, {0, 0, 0}, {0, 0, 0, 1})->GetComponent<Camera>();
        Object* sign = MakeSign(c.position, c.euler);
        app.Frames(1);
        const Pixels p = Capture();
        if (!c.seen) {
            EXPECT_EQ(CountNear(p, kRed), 0);
            continue;
        }
        const Rect box = Projected(*sign, {-100, -50, 200, 100});
        ASSERT_GT(box.width, 10.0f);
        const Vector3 centre = camera->WorldToScreenPoint(sign->transform().position());
        EXPECT_LT(Distance(p.At(static_cast<int>(centre.x), static_cast<int>(centre.y)), kRed), 0.05f);
        // Nothing red outside the projected corners' bounds.
        int outside = 0, inside = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Distance(p.At(x, y), kRed) >= 0.15f) {
                    continue;
                }
                const bool in = x >= box.x - 1.5f && x <= box.xMax() + 1.5f && y >= box.y - 1.5f && y <= box.yMax() + 1.5f;
                (in ? inside : outside) += 1;
            }
        }
        EXPECT_EQ(outside, 0);
        // A quadrilateral fills at least half of its bounds.
        EXPECT_GT(static_cast<float>(inside), 0.5f * box.width * box.height);
    }
}

// Depth-tested in the scene: a box in front hides its part of the sign, one behind hides none.
TEST_F(WorldCanvas, WhatStandsInFrontHidesItAndWhatStandsBehindDoesNot) {
    MakeSign({0, 1, 0}, {0, 0, 0});
    MakeMesh("Cube", {-0.6f, 1, -1}, {0.6f, 2, 0.2f}, {0, 0, 1, 1});
    MakeMesh("Cube", {0.6f, 1, 0.5f}, {0.6f, 2, 0.2f}, {0, 0, 1, 1});
    app.Frames(1);
    const Pixels p = Capture();
    const Vector3 left = camera->WorldToScreenPoint({-0.6f, 1, 0});
    const Vector3 right = camera->WorldToScreenPoint({0.6f, 1, 0});
    EXPECT_GT(Distance(p.At(static_cast<int>(left.x), static_cast<int>(left.y)), kRed), 0.5f);
    EXPECT_LT(Distance(p.At(static_cast<int>(right.x), static_cast<int>(right.y)), kRed), 0.05f);
}

// A price on a sign four metres away: its glyphs fill the text's projected place, in contrast with the
// panel, and take as much room as the text's layout measured.
TEST_F(WorldCanvas, ATextOnItReadsFromAFewMetres) {
    Object* sign = MakeSign({0, 1, -1}, {0, 0, 0});
    sign->transform().Find("Panel")->gameObject().GetComponent<UI::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
    Object* price = Object::Create("Price", sign);
    auto& rt = UI::RectTransform::Ensure(*price);
    rt.SetSizeDelta({180, 60});
    auto* text = price->AddComponent<UI::Text>();
    text->SetText("1,250");
    text->SetFontSize(40);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    app.Frames(1);
    const Pixels p = Capture();
    const Rect box = Projected(*sign, {-90, -30, 180, 60});
    int left = kWidth, right = -1, ink = 0;
    float darkest = 1, brightest = 0;
    for (int y = static_cast<int>(box.y); y <= static_cast<int>(box.yMax()); ++y) {
        for (int x = static_cast<int>(box.x); x <= static_cast<int>(box.xMax()); ++x) {
            const float v = p.Brightness(x, y, 0);
            darkest = std::min(darkest, v);
            brightest = std::max(brightest, v);
            if (v > 0.6f) {
                ++ink;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GT(brightest - darkest, 0.7f);
    EXPECT_GT(ink, 40);
    ASSERT_FALSE(text->layout().lines.empty());
    // Canvas units to pixels at the sign's distance; side bearings keep the ink a little inside.
    const float scale = box.width / 180;
    EXPECT_NEAR(static_cast<float>(right - left), text->layout().lines[0].width * scale, 0.3f * 40 * scale);
}

} // namespace
} // namespace Testing
