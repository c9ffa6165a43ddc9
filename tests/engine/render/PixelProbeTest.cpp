// What reaches the screen, probed pixel by pixel through `screenshot` (no golden images).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/terrain/TerrainRuntime.h"
#include "engine/terrain/VoxelTerrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Testing {
namespace {

using namespace Engine;

// Gives the canvas object its RectTransform before the Canvas component is added. The caller gets
// the component and reaches the object through gameObject() to parent elements to it.
UI::Canvas* MakeCanvas() {
    Object* o = Object::Create("Canvas");
    UI::RectTransform::Ensure(*o);
    return o->AddComponent<UI::Canvas>();
}

// Places an element by its bottom-left corner in screen pixels: {40, 30, 100, 60} covers x from 40
// to 140 and y from 30 to 90. The tests below compare pixels with the same Rect they pass in here.
Object* MakeRect(Object* parent, Rect r) {
    Object* o = Object::Create("Element", parent);
    auto& rt = UI::RectTransform::Ensure(*o);
    // With both anchors on one point, the size delta is the element's full size. Anchors spread
    // apart would add the parent's extent to it, and the Rect would no longer match the pixels.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({r.width, r.height});
    rt.SetAnchoredPosition({r.x, r.y});
    return o;
}

TEST_F(RenderTest, UiImageOfAKnownColourFillsItsRect) {
    UI::Canvas* canvas = MakeCanvas();
    Object* panel = MakeRect(&canvas->gameObject(), {40, 30, 100, 60});
    panel->AddComponent<UI::Image>()->SetColor({1, 0, 0, 1});
    Object* over = MakeRect(&canvas->gameObject(), {200, 150, 50, 50});
    over->AddComponent<UI::Image>()->SetColor({0, 0, 1, 1});
    app.Frames(1);
    const Pixels p = Capture();
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, black{0, 0, 0, 1};
    struct Probe {
        int x, y;
        Color expected;
    };
    // The red panel spans 40 to 140 by 30 to 90 and the blue one 200 to 250 by 150 to 200. Probes
    // sit one or two pixels either side of the edges, such as x = 41 inside and x = 38 outside, so
    // a shift or a wrong size of a few pixels fails.
    const Probe probes[] = {{41, 31, red},    {138, 88, red},   {90, 60, red},   {38, 60, black},
                            {142, 60, black}, {90, 28, black},  {90, 92, black}, {225, 175, blue},
                            {201, 151, blue}, {198, 175, black}};
    for (const Probe& probe : probes) {
        EXPECT_LT(Distance(p.At(probe.x, probe.y), probe.expected), 0.05f) << probe.x << "," << probe.y;
    }
}

TEST_F(RenderTest, CanvasGroupAlphaAndSortOrderReachThePixels) {
    UI::Canvas* back = MakeCanvas();
    // The canvas created first gets the higher order, so drawing in creation order would give the
    // wrong picture. At x = 75 the two panels overlap, and red blended over green would read about
    // (0.5, 0.5, 0) instead of pure green.
    back->SetSortingOrder(5);
    UI::Canvas* front = MakeCanvas();
    front->SetSortingOrder(1);
    MakeRect(&back->gameObject(), {0, 0, 100, 100})->AddComponent<UI::Image>()->SetColor({0, 1, 0, 1});
    MakeRect(&front->gameObject(), {50, 0, 100, 100})->AddComponent<UI::Image>()->SetColor({1, 0, 0, 0.5f});
    app.Frames(1);
    const Pixels p = Capture();
    // The canvas with the higher order draws on top; the half-transparent red shows over black only.
    EXPECT_LT(Distance(p.At(75, 50), {0, 1, 0, 1}), 0.05f);
    EXPECT_LT(Distance(p.At(125, 50), {0.5f, 0, 0, 1}), 0.06f);
}

TEST_F(RenderTest, TextLabelPutsGlyphPixelsInsideItsRectAndNoneOutside) {
    UI::Canvas* canvas = MakeCanvas();
    const Rect r{60, 100, 200, 40};
    Object* label = MakeRect(&canvas->gameObject(), r);
    auto* text = label->AddComponent<UI::Text>();
    text->SetText("Digsite WWW");
    text->SetFontSize(28);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    app.Frames(1);
    const Pixels p = Capture();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = p.At(x, y);
            // The background is black and the text white, so the sum of the channels measures
            // coverage. Sums under 0.6 are skipped, which keeps faint antialiased fringes out of
            // both counts.
            if (c.r + c.g + c.b < 0.6f) {
                continue;
            }
            // The one-pixel margin forgives rounding at the rectangle's border; a bright pixel
            // beyond it counts as text that escaped.
            const bool in = x >= r.x - 1 && x <= r.xMax() + 1 && y >= r.y - 1 && y <= r.yMax() + 1;
            (in ? inside : outside) += 1;
        }
    }
    // A lower bound on the ink, so an empty label can't pass merely by leaving nothing outside.
    EXPECT_GT(inside, 150);
    EXPECT_EQ(outside, 0);
}

// Glyphs are drawn where the text's layout measured them, with the font file's advances: a row of wide
// letters spans its measured width and several times a row of narrow ones.
TEST_F(RenderTest, GlyphsSitWhereTheLayoutPutThemWithTheFontsOwnAdvances) {
    UI::Canvas* canvas = MakeCanvas();
    // The extremes start inverted, left at the screen's width and right at -1, so the first bright
    // pixel sets both. A row with no ink keeps them inverted and fails the checks below.
    struct Row {
        const char* text;
        Rect rect;
        UI::Text* label = nullptr;
        int left = kWidth, right = -1;
    };
    Row rows[] = {{"WWWWWW", {20, 150, 280, 40}}, {"iiiiii", {20, 60, 280, 40}}};
    for (Row& row : rows) {
        row.label = MakeRect(&canvas->gameObject(), row.rect)->AddComponent<UI::Text>();
        row.label->SetText(row.text);
        row.label->SetFontSize(24);
        row.label->SetColor({1, 1, 1, 1});
        row.label->SetAlignment(UI::TextAnchor::MiddleLeft);
    }
    app.Frames(1);
    const Pixels p = Capture();
    // The renderer measures with the faces it draws with.
    EXPECT_TRUE(UI::Font::UseFontFiles());
    for (Row& row : rows) {
        // Scans just this row's band of y but the full width of the screen. The two bands, 150 to
        // 190 and 60 to 100, don't meet, so one row's ink can't widen the other, while glyphs that
        // run past the rectangle's sides are still seen.
        for (int y = static_cast<int>(row.rect.y); y < static_cast<int>(row.rect.yMax()); ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const Color c = p.At(x, y);
                if (c.r + c.g + c.b > 1.5f) {
                    row.left = std::min(row.left, x);
                    row.right = std::max(row.right, x);
                }
            }
        }
        // Fatal because lines[0] is read next.
        ASSERT_FALSE(row.label->layout().lines.empty()) << row.text;
        const float measured = row.label->layout().lines[0].width;
        const float start = row.rect.x;
        // Side bearings leave a few pixels between the ink and the cell's edges.
        EXPECT_NEAR(static_cast<float>(row.left), start, 4.0f) << row.text;
        EXPECT_NEAR(static_cast<float>(row.right), start + measured, 6.0f) << row.text;
    }
    // Six letters in each row: a fallback with one fixed advance would make both about equally
    // wide, so a factor of three can come only from per-letter widths.
    EXPECT_GT(rows[0].right - rows[0].left, 3 * (rows[1].right - rows[1].left));
}

// A best-fit label grows its glyphs to its rectangle's width and still keeps them all inside it.
TEST_F(RenderTest, BestFitTextGrowsToItsRectAndStaysInside) {
    UI::Canvas* canvas = MakeCanvas();
    const Rect r{60, 100, 200, 40};
    Object* label = MakeRect(&canvas->gameObject(), r);
    auto* text = label->AddComponent<UI::Text>();
    text->SetText("Digsite WWW");
    text->SetFontSize(14);
    // With best fit on, the size of 14 set above no longer decides the result; the label picks its
    // own between 8 and 120.
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(120);
    text->SetColor({1, 1, 1, 1});
    text->SetAlignment(UI::TextAnchor::MiddleCenter);
    app.Frames(1);
    const Pixels p = Capture();
    int outside = 0, left = kWidth, right = -1;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color c = p.At(x, y);
            if (c.r + c.g + c.b < 0.6f) {
                continue;
            }
            if (x >= r.x - 1 && x <= r.xMax() + 1 && y >= r.y - 1 && y <= r.yMax() + 1) {
                // Just the horizontal span is kept here, since the claim is about width. One
                // bright pixel at each end is enough to set it.
                left = std::min(left, x);
                right = std::max(right, x);
            } else {
                ++outside;
            }
        }
    }
    // The resolved size must clearly exceed the requested 14, and the ink must cover over 150 of
    // the 200 pixels. Together with the count outside, this bounds the fit from both sides: not
    // too small, not spilling over.
    EXPECT_GT(text->resolvedFontSize(), 20);
    EXPECT_EQ(outside, 0);
    EXPECT_GT(right - left, 150) << "the glyphs span " << left << " to " << right;
}

TEST_F(RenderTest, SkyAboveTheHorizonAndTerrainBelow) {
    RenderSettings::SetSkyColor({0.2f, 0.5f, 0.9f, 1});
    Object* t = Object::Create("Terrain");
    auto* terrain = t->AddComponent<TerrainRuntime>();
    terrain->m_VoxelSize = 0.5f;
    terrain->m_ExtentMin = {-40, -8, -40};
    terrain->m_ExtentMax = {40, 4, 40};
    terrain->m_SurfaceHeight = 0;
    // The camera looks level, so the horizon falls on the middle row, 120. Rows 230 and 180 must
    // be sky and rows 10 and 80 ground.
    Object* cam = MakeCamera({0, 2, -30}, {0, 0, 0}, {0, 0, 0, 1});
    // The camera's own background is black, so the blue seen above the horizon has to come from
    // the render settings through this clear flag.
    cam->GetComponent<Camera>()->SetClearFlags(CameraClearFlags::Skybox);
    app.Frames(2);
    const Pixels p = Capture();
    const Color sky = RenderSettings::skyColor();
    for (int x : {10, 160, 310}) {
        EXPECT_LT(Distance(p.At(x, 230), sky), 0.05f) << "sky at " << x;
        EXPECT_LT(Distance(p.At(x, 180), sky), 0.05f) << "sky at " << x;
        EXPECT_GT(Distance(p.At(x, 10), sky), 0.3f) << "ground at " << x;
        EXPECT_GT(Distance(p.At(x, 80), sky), 0.3f) << "ground at " << x;
    }
}

// A scene of flat diggable ground seen from straight above, under one slanted sun. The slant
// matters: the sides of a hole then catch a different light from the level ground, so a carve
// shows as a change of brightness.
class TerrainView : public RenderTest {
protected:
    TerrainView() {
        Object* t = Object::Create("Terrain");
        terrain = t->AddComponent<TerrainRuntime>();
        terrain->m_VoxelSize = 0.25f;
        terrain->m_ExtentMin = {-12, -12, -12};
        terrain->m_ExtentMax = {12, 4, 12};
        terrain->m_SurfaceHeight = 0;
        // Looking straight down from 8 m: the screen's centre is the world's origin.
        MakeCamera({0, 8, 0}, {90, 0, 0}, {0, 0, 0, 1});
        Object* sun = Object::Create("Sun");
        sun->transform().SetEulerAngles({50, 30, 0});
        sun->AddComponent<Light>()->SetType(LightType::Directional);
        app.Frames(2);
    }
    TerrainRuntime* terrain = nullptr;
};

TEST_F(TerrainView, ACarveInViewChangesThePixelsWhereTheHoleIs) {
    const Pixels before = Capture();
    terrain->Carve({0, 0, 0}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f, 4.0f);
    app.Frames(1);
    const Pixels after = Capture();
    int changedCentre = 0;
    // A grid of 5 x 5 probes three pixels apart around the screen's centre. More than 15 of the 25
    // must change, which tolerates spots where the new surface happens to shade like the old one.
    for (int dy = -6; dy <= 6; dy += 3) {
        for (int dx = -6; dx <= 6; dx += 3) {
            changedCentre += Distance(before.At(160 + dx, 120 + dy), after.At(160 + dx, 120 + dy)) > 0.05f ? 1 : 0;
        }
    }
    EXPECT_GT(changedCentre, 15);
    // Far from the hole nothing moved.
    for (auto [x, y] : {std::pair{10, 10}, {310, 230}, {10, 230}, {310, 10}}) {
        // Four probes near the screen's corners, held to a tighter limit than the 0.05 used for a
        // change, so a slight shift in the lighting of the whole picture is caught too.
        EXPECT_LT(Distance(before.At(x, y), after.At(x, y)), 0.02f) << x << "," << y;
    }
}

TEST_F(TerrainView, ChunksAreUploadedOnceAndAgainOnlyWhenRemeshed) {
    Render::Renderer* r = Render::Renderer::Get();
    ASSERT_NE(r, nullptr);
    (void)Capture();
    EXPECT_GT(r->stats().chunkUploads, 0) << "the first frame uploads every chunk";
    (void)Capture();
    EXPECT_EQ(r->stats().chunkUploads, 0) << "nothing changed since the last frame";
    // Counted before the carve, so the check below compares the new uploads with the whole
    // terrain: a dig may upload the chunks it touched but not all of them.
    const size_t meshed = terrain->terrain()->MeshedChunks().size();
    terrain->Carve({0, 0, 0}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f, 4.0f);
    (void)Capture();
    // Copied out because the counters describe the latest frame and the next Capture replaces
    // them.
    const int uploads = r->stats().chunkUploads;
    EXPECT_GT(uploads, 0);
    EXPECT_LT(static_cast<size_t>(uploads), meshed);
    (void)Capture();
    EXPECT_EQ(r->stats().chunkUploads, 0);
}

TEST_F(TerrainView, ChunksOutsideTheViewAreNotDrawn) {
    // Two holes: one under a low camera, one far outside its view.
    terrain->Carve({0, 0, 0}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f, 4.0f);
    terrain->Carve({9, 0, 9}, Terrain::BrushKind::Sphere, Terrain::ActionKind::Dig, 3, 1.0f, 4.0f);
    Transform& eye = Camera::main()->transform();
    eye.SetPosition({0, 2, 0});
    app.Frames(1);
    (void)Capture();
    Render::Renderer* r = Render::Renderer::Get();
    ASSERT_NE(r, nullptr);
    // Both numbers are taken by value, as they are needed after another frame has overwritten the
    // stats.
    const int seen = r->stats().drawCalls, culled = r->stats().culled;
    EXPECT_GE(seen, 2) << "the flat ground and the hole below";
    EXPECT_GE(culled, 1) << "the far hole";
    // Looking up at the sky: no chunk is drawn.
    eye.SetEulerAngles({-90, 0, 0});
    app.Frames(1);
    (void)Capture();
    EXPECT_EQ(r->stats().drawCalls, 0);
    // Whatever was drawn before must now be counted as culled. If the low view drew 2 and culled
    // 1, the view of the sky has to draw 0 and cull 3, which shows that nothing was dropped
    // without being counted.
    EXPECT_EQ(r->stats().culled, seen + culled);
}

// A white floor 20 units square (the 10-unit plane scaled by 2) seen from 10 units above. Ambient
// light is just 0.1 and no lamp is made here, so any clear gain in brightness comes from the
// lights a test adds.
class LitPlane : public RenderTest {
protected:
    LitPlane() {
        RenderSettings::SetAmbientLight({0.1f, 0.1f, 0.1f, 1});
        MakeMesh("Plane", {0, 0, 0}, {2, 1, 2}, {1, 1, 1, 1});
        MakeCamera({0, 10, 0}, {90, 0, 0}, {0, 0, 0, 1});
        app.Frames(1);
    }
    // Screen position of a world point.
    static Vector2 ScreenOf(Vector3 world) {
        // Goes through the main camera at the time of the call and drops the depth. The callers
        // truncate the result to whole pixels.
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
};

TEST_F(LitPlane, APointLightBrightensThePixelsNearIt) {
    const Pixels before = Capture();
    Object* lamp = Object::Create("Lamp");
    lamp->transform().SetPosition({3, 0.5f, 0});
    auto* light = lamp->AddComponent<Light>();
    light->SetType(LightType::Point);
    // The far probe at x = -5 is 8 units from the lamp at x = 3, well beyond its range of 3, so
    // its brightness must stay the same. Moving the lamp to x = -5 swaps the roles of the two
    // probes.
    light->SetRange(3);
    light->SetIntensity(2);
    app.Frames(1);
    const Pixels after = Capture();
    const Vector2 near = ScreenOf({3, 0, 0}), far = ScreenOf({-5, 0, 0});
    const int nx = static_cast<int>(near.x), ny = static_cast<int>(near.y);
    EXPECT_GT(after.Brightness(nx, ny), before.Brightness(nx, ny) + 0.3f);
    const int fx = static_cast<int>(far.x), fy = static_cast<int>(far.y);
    EXPECT_NEAR(after.Brightness(fx, fy), before.Brightness(fx, fy), 0.01f);
    // Moved, and then dimmed: the light follows on the next frame.
    lamp->transform().SetPosition({-5, 0.5f, 0});
    app.Frames(1);
    const Pixels moved = Capture();
    EXPECT_NEAR(moved.Brightness(nx, ny), before.Brightness(nx, ny), 0.01f);
    EXPECT_GT(moved.Brightness(fx, fy), before.Brightness(fx, fy) + 0.3f);
    light->SetIntensity(0.5f);
    app.Frames(1);
    const Pixels dimmed = Capture();
    EXPECT_LT(dimmed.Brightness(fx, fy), moved.Brightness(fx, fy) - 0.1f);
}

TEST_F(LitPlane, EightPointLightsLightOneDraw) {
    // Eight lights along one plane (a single draw): the spot under each is lit.
    for (int i = 0; i < 8; ++i) {
        Object* lamp = Object::Create("Lamp" + std::to_string(i));
        // The lamps stand at x = -8, -6 and so on up to 6. Each reaches 1 unit and its neighbour
        // is 2 away, so a spot on the floor can't borrow light from the next lamp, and one ignored
        // light leaves one dark probe.
        lamp->transform().SetPosition({-8.0f + 2.0f * static_cast<float>(i), 0.5f, 0});
        auto* light = lamp->AddComponent<Light>();
        light->SetRange(1);
        light->SetIntensity(2);
    }
    app.Frames(1);
    const Pixels p = Capture();
    for (int i = 0; i < 8; ++i) {
        const Vector2 s = ScreenOf({-8.0f + 2.0f * static_cast<float>(i), 0, 0});
        EXPECT_GT(p.Brightness(static_cast<int>(s.x), static_cast<int>(s.y)), 0.3f) << "light " << i;
    }
}

TEST_F(LitPlane, EachDrawTakesTheLightsNearestToIt) {
    // Twelve lights over a row of small tiles, each tile its own draw: every tile is lit by the light
    // above it although the scene holds more lights than one draw takes.
    for (int i = 0; i < 12; ++i) {
        const float x = -5.5f + static_cast<float>(i);
        // Each tile is 0.8 wide (10 x 0.08) in a row with a spacing of 1, so the tiles don't
        // touch. The height of 0.01 lifts them off the large plane, which would otherwise compete
        // with them for the same depth.
        MakeMesh("Plane", {x, 0.01f, 3}, {0.08f, 1, 0.08f}, {1, 1, 1, 1});
        Object* lamp = Object::Create("Lamp" + std::to_string(i));
        lamp->transform().SetPosition({x, 0.3f, 3});
        auto* light = lamp->AddComponent<Light>();
        // With a reach of 0.6 and neighbours 1 apart, a tile is lit by the lamp above it or not at
        // all. A draw that took the first lights of the scene instead of the nearest would leave
        // tiles dark.
        light->SetRange(0.6f);
        light->SetIntensity(2);
    }
    app.Frames(1);
    const Pixels p = Capture();
    for (int i = 0; i < 12; ++i) {
        const Vector2 s = ScreenOf({-5.5f + static_cast<float>(i), 0, 3});
        EXPECT_GT(p.Brightness(static_cast<int>(s.x), static_cast<int>(s.y), 1), 0.3f) << "tile " << i;
    }
}

TEST_F(LitPlane, TheSpotLightLightsItsConeOnly) {
    const Pixels before = Capture();
    Object* torch = Object::Create("Flashlight");
    torch->transform().SetPosition({0, 4, 0});
    torch->transform().SetEulerAngles({90, 0, 0});
    auto* light = torch->AddComponent<Light>();
    light->SetType(LightType::Spot);
    light->SetSpotAngle(30);
    light->SetRange(10);
    light->SetIntensity(3);
    app.Frames(1);
    const Pixels after = Capture();
    // The cone's radius on the plane is 4 * tan(15 degrees), about 1.07 m.
    struct Probe {
        Vector3 world;
        bool lit;
    };
    // The lit probes lie 0.5 or less from the centre, inside the radius of 1.07. The dark ones lie
    // at 2 or more, the last at about 4.24, so a soft edge of the cone doesn't decide the outcome.
    const Probe probes[] = {{{0, 0, 0}, true},   {{0.5f, 0, 0}, true}, {{0, 0, -0.5f}, true},
                            {{2, 0, 0}, false}, {{0, 0, 2}, false},   {{-3, 0, -3}, false}};
    for (const Probe& probe : probes) {
        const Vector2 s = ScreenOf(probe.world);
        // Taking the difference removes the ambient part, which both captures share, and leaves
        // the torch's own contribution.
        const float gain = after.Brightness(static_cast<int>(s.x), static_cast<int>(s.y)) -
                           before.Brightness(static_cast<int>(s.x), static_cast<int>(s.y));
        if (probe.lit) {
            EXPECT_GT(gain, 0.3f) << probe.world.x << "," << probe.world.z;
        } else {
            EXPECT_LT(gain, 0.01f) << probe.world.x << "," << probe.world.z;
        }
    }
}

TEST_F(RenderTest, CullingMaskHidesLayersAndFrustumCullingSkipsUnseenRenderers) {
    Object* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    Object* seen = MakeMesh("Cube", {-1, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    Object* hidden = MakeMesh("Sphere", {1, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    hidden->SetLayer(9);
    MakeMesh("Cube", {0, 0, -20}, {1, 1, 1}, {1, 1, 1, 1}); // behind the camera
    // Clears bit 9 and keeps the other layers, so the sphere on layer 9 is hidden while the cubes
    // stay eligible.
    cam->GetComponent<Camera>()->SetCullingMask(~(1 << 9));
    app.Frames(1);
    const Pixels p = Capture();
    const Vector3 a = Camera::main()->WorldToScreenPoint(seen->transform().position());
    const Vector3 b = Camera::main()->WorldToScreenPoint(hidden->transform().position());
    // The test makes no light, so the cube shows by ambient light alone; hence the low threshold.
    EXPECT_GT(p.Brightness(static_cast<int>(a.x), static_cast<int>(a.y)), 0.05f);
    EXPECT_LT(p.Brightness(static_cast<int>(b.x), static_cast<int>(b.y)), 0.01f);
    const auto& stats = Render::Renderer::Get()->stats();
    // Two of the three renderers don't show, yet one is counted as culled: being hidden by a layer
    // and being out of view are kept apart in the stats.
    EXPECT_EQ(stats.culled, 1);
    EXPECT_EQ(stats.meshRenderers, 2);
}

TEST_F(RenderTest, ASwappedMaterialAndATweenedColourShowOnlyOnTheirRenderer) {
    // An unlit shader puts the material's colour on the screen unchanged, so the probes can
    // compare exact colours without a lamp.
    app.AddContent("Materials/Green.json", R"({"color": [0, 1, 0, 1], "shader": "Unlit"})");
    MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
    Object* left = MakeMesh("Cube", {-1.5f, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    Object* right = MakeMesh("Cube", {1.5f, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    left->GetComponent<MeshRenderer>()->SetMaterial("Green");
    right->GetComponent<MeshRenderer>()->SetMaterial("Green");
    // Colouring the right cube after it took the shared material must give it a private copy.
    // Writing to the shared one would turn the left cube red as well.
    right->GetComponent<MeshRenderer>()->SetColor({1, 0, 0, 1});
    app.Frames(1);
    const Pixels p = Capture();
    const Vector3 a = Camera::main()->WorldToScreenPoint({-1.5f, 0, 0});
    const Vector3 b = Camera::main()->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_LT(Distance(p.At(static_cast<int>(a.x), static_cast<int>(a.y)), {0, 1, 0, 1}), 0.05f);
    EXPECT_LT(Distance(p.At(static_cast<int>(b.x), static_cast<int>(b.y)), {1, 0, 0, 1}), 0.05f);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

using namespace Engine;

TEST_F(RenderTest, RenderersSharingAMeshDrawTogetherYetKeepTheirOwnPlaceAndColour) {
    app.AddContent("Materials/Flat.json", R"({"color": [1, 1, 1, 1], "shader": "Unlit"})");
    MakeCamera({0, 0, -8}, {0, 0, 0}, {0, 0, 0, 1});
    struct Case {
        const char* mesh;
        Vector3 position;
        Color color;
    };
    // Interleaved meshes, so a draw that mixed up the order of its instances would swap colours.
    const Case cases[] = {{"Cube", {-3, 1, 0}, {1, 0, 0, 1}},   {"Sphere", {-1, 1, 0}, {0, 1, 0, 1}},
                          {"Cube", {1, 1, 0}, {0, 0, 1, 1}},    {"Sphere", {3, 1, 0}, {1, 1, 0, 1}},
                          {"Cube", {-3, -1, 0}, {0, 1, 1, 1}},  {"Sphere", {-1, -1, 0}, {1, 0, 1, 1}},
                          {"Cube", {1, -1, 0}, {0.5f, 0.5f, 0.5f, 1}}, {"Sphere", {3, -1, 0}, {1, 0.5f, 0, 1}}};
    for (const Case& c : cases) {
        // At a scale of 0.8 and two units apart the shapes don't overlap, so the pixel at each
        // one's centre belongs to it alone. The white passed here is replaced by the case's colour
        // below.
        Object* o = MakeMesh(c.mesh, c.position, {0.8f, 0.8f, 0.8f}, {1, 1, 1, 1});
        auto* r = o->GetComponent<MeshRenderer>();
        r->SetMaterial("Flat");
        r->SetColor(c.color);
    }
    app.Frames(1);
    const Pixels p = Capture();
    for (const Case& c : cases) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(c.position);
        EXPECT_LT(Distance(p.At(static_cast<int>(s.x), static_cast<int>(s.y)), c.color), 0.03f)
            << c.mesh << " at " << c.position.x << "," << c.position.y;
    }
    // Eight renderers of two meshes and one shader: one draw per mesh.
    EXPECT_EQ(Render::Renderer::Get()->stats().drawCalls, 2);
}

TEST_F(RenderTest, ParticlesAreDrawnAsCameraFacingQuadsWhereTheyAre) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    Object* o = Object::Create("Sparks");
    o->transform().SetPosition({2, 1, 0});
    auto* sparks = o->AddComponent<ParticleSystem>();
    // Not playing on awake and a rate of zero leave the explicit Emit as the source of particles.
    // Zero speed and gravity with a tiny radius then keep all five together near the object, so
    // one probe can find them.
    sparks->SetPlayOnAwake(false);
    sparks->SetRateOverTime(0);
    sparks->SetStartSpeed({0, 0});
    sparks->SetStartSize({0.8f, 0.8f});
    sparks->SetStartColor({1, 0.5f, 0, 1});
    sparks->SetGravityModifier(0);
    sparks->SetShapeRadius(0.01f);
    app.Frames(1);
    const Pixels before = Capture();
    sparks->Emit(5);
    app.Frames(1);
    // Fatal, since the first particle is read below.
    ASSERT_EQ(sparks->particleCount(), 5);
    const Pixels after = Capture();
    // Projects the particle's real position rather than the emitter's, because the start point may
    // lie a little off inside the shape's radius.
    const Vector3 at = Camera::main()->WorldToScreenPoint(sparks->Particles()[0].position);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    EXPECT_LT(before.Brightness(x, y), 0.01f);
    EXPECT_GT(after.At(x, y).r, 0.5f);
    // The start colour is orange, so red has to stand well above blue; a white or untinted quad
    // would pass the line before but fail here.
    EXPECT_GT(after.At(x, y).r, after.At(x, y).b + 0.4f);
    // Nothing far from the particles.
    EXPECT_LT(after.Brightness(x - 60, y), 0.01f);
    EXPECT_LT(after.Brightness(40, 40), 0.01f);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

using namespace Engine;

// A round primitive small on screen is drawn from a coarser level of the same shape: fewer triangles,
// the same place and outline to within a pixel or two.
TEST_F(RenderTest, SmallRoundMeshesUseFewerTrianglesAndKeepTheirShape) {
    app.AddContent("Materials/Flat.json", R"({"color": [1, 1, 1, 1], "shader": "Unlit"})");
    MakeCamera({0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
    Object* ball = MakeMesh("Sphere", {0, 0, 0}, {6, 6, 6}, {1, 1, 1, 1});
    ball->GetComponent<MeshRenderer>()->SetMaterial("Flat");
    const MeshPtr whole = Meshes::Get("Sphere");
    ASSERT_EQ(whole->coarser.size(), 2u);
    struct Case {
        float scale;
        size_t triangles;
    };
    // At the same distance, the scales 6, 1.5 and 0.4 should select the full mesh, the first
    // coarser level and the second.
    const Case cases[] = {{6, whole->TriangleCount()},
                          {1.5f, whole->coarser[0]->TriangleCount()},
                          {0.4f, whole->coarser[1]->TriangleCount()}};
    for (const Case& c : cases) {
        ball->transform().SetLocalScale({c.scale, c.scale, c.scale});
        app.Frames(1);
        const Pixels p = Capture();
        // The ball is the one mesh in the scene, so the frame's triangle count tells which level
        // was drawn.
        EXPECT_EQ(static_cast<size_t>(Render::Renderer::Get()->stats().triangles), c.triangles) << c.scale;
        // Lit inside its outline, dark outside it: the radius on screen is the sphere's silhouette.
        const Vector3 centre = Camera::main()->WorldToScreenPoint({0, 0, 0});
        const float halfFov = glm::radians(Camera::main()->fieldOfView()) * 0.5f;
        // A sphere's outline is set by the tangent rays, not by its widest disc, so the half angle
        // is asin(r / distance). At scale 6 that is asin(3 / 10), whose tangent is about 0.314 and
        // not 0.3. Dividing by the tangent of half the field of view and multiplying by half the
        // height gives pixels.
        const float radius = std::tan(std::asin(c.scale * 0.5f / 10.0f)) / std::tan(halfFov) * kHeight * 0.5f;
        // The samples sit two pixels inside and outside the edge. With a radius of 3 or less the
        // inner one would be almost at the centre and say little about the outline.
        ASSERT_GT(radius, 3.0f);
        for (float k : {-1.0f, 1.0f}) {
            const int inside = static_cast<int>(std::lround(centre.x + k * (radius - 2.0f)));
            const int outside = static_cast<int>(std::lround(centre.x + k * (radius + 2.0f)));
            EXPECT_GT(p.Brightness(inside, static_cast<int>(centre.y), 0), 0.5f) << c.scale << " at " << inside;
            EXPECT_LT(p.Brightness(outside, static_cast<int>(centre.y), 0), 0.05f) << c.scale << " at " << outside;
        }
    }
    // Strictly falling counts are what make the comparison inside the loop meaningful: if two
    // levels were equal, the frame's total couldn't tell them apart.
    EXPECT_LT(whole->coarser[1]->TriangleCount(), whole->coarser[0]->TriangleCount());
    EXPECT_LT(whole->coarser[0]->TriangleCount(), whole->TriangleCount());
}

// Solid primitives skip their back faces yet show from every side, mirrored ones too.
TEST_F(RenderTest, SolidPrimitivesShowFromEverySideAndWhenMirrored) {
    app.AddContent("Materials/Flat.json", R"({"color": [1, 1, 1, 1], "shader": "Unlit"})");
    MakeCamera({0, 0, -8}, {0, 0, 0}, {0, 0, 0, 1});
    struct Case {
        const char* mesh;
        Vector3 position, scale, euler;
    };
    // The lower row repeats the shapes with one or three negative scale factors. An odd number of
    // them mirrors the mesh and reverses its winding on screen, so the renderer has to swap which
    // side it skips; two negatives would amount to a rotation and test nothing new.
    const Case cases[] = {{"Cube", {-3, 1, 0}, {1, 1, 1}, {30, 40, 0}},
                          {"Sphere", {-1, 1, 0}, {1, 1, 1}, {0, 0, 0}},
                          {"Cylinder", {1, 1, 0}, {0.8f, 0.5f, 0.8f}, {80, 0, 0}},
                          {"Capsule", {3, 1, 0}, {0.8f, 0.5f, 0.8f}, {0, 0, 90}},
                          {"Cube", {-3, -1.5f, 0}, {-1, 1, 1}, {30, 40, 0}},
                          {"Sphere", {-1, -1.5f, 0}, {1, -1, 1}, {0, 0, 0}},
                          {"Cylinder", {1, -1.5f, 0}, {0.8f, 0.5f, -0.8f}, {80, 0, 0}},
                          {"Capsule", {3, -1.5f, 0}, {-0.8f, -0.5f, -0.8f}, {0, 0, 90}}};
    for (const Case& c : cases) {
        Object* o = MakeMesh(c.mesh, c.position, c.scale, {1, 1, 1, 1});
        o->transform().SetEulerAngles(c.euler);
        o->GetComponent<MeshRenderer>()->SetMaterial("Flat");
    }
    app.Frames(1);
    const Pixels p = Capture();
    for (const Case& c : cases) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(c.position);
        EXPECT_GT(p.Brightness(static_cast<int>(s.x), static_cast<int>(s.y), 1), 0.9f)
            << c.mesh << " at " << c.position.x << "," << c.position.y;
    }
}

TEST_F(RenderTest, ASpriteDrawsItsSizeAroundItsPivotTintedAndBlendedByItsColour) {
    MakeCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
    // 100 x 100 pixels at 100 a unit, pivot at the bottom left: a unit square from the object up and right.
    auto registered = UI::Sprites::Register("Tests/Square", 100, 100);
    // Works on a copy, so moving the pivot doesn't alter the sprite kept under the registered
    // name.
    auto square = std::make_shared<UI::Sprite>(*registered);
    square->pivot = {0, 0};
    Object* solid = Object::Create("Solid");
    solid->transform().SetPosition({-1.5f, -0.5f, 0});
    auto* red = solid->AddComponent<SpriteRenderer>();
    red->SetSprite(square);
    red->SetColor({1, 0, 0, 1});
    Object* faint = Object::Create("Faint");
    faint->transform().SetPosition({1.5f, 0, 0});
    faint->transform().SetEulerAngles({0, 180, 0}); // seen from behind: sprites have two sides
    // No sprite is assigned here, and the probe below still expects a plain block in the tint
    // colour.
    faint->AddComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.5f});
    app.Frames(1);
    const Pixels p = Capture();
    const auto at = [&](const Vector3& world) {
        const Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return p.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    EXPECT_LT(Distance(at({-1.0f, 0, 0}), {1, 0, 0, 1}), 0.05f) << "inside the red square";
    // The square runs from -1.5 to -0.5 in x. With its pivot in the middle it would run from -2 to
    // -1 and cover this point, so blue here proves that the pivot is honoured; the next probe does
    // the same for y.
    EXPECT_LT(Distance(at({-1.9f, 0, 0}), {0, 0, 1, 1}), 0.05f) << "left of its pivot: the background";
    EXPECT_LT(Distance(at({-1.0f, -0.8f, 0}), {0, 0, 1, 1}), 0.05f) << "below its pivot";
    // Half of white plus half of the blue background gives (0.5, 0.5, 1).
    EXPECT_LT(Distance(at({1.5f, 0, 0}), {0.5f, 0.5f, 1, 1}), 0.06f) << "half white over the blue";
}

} // namespace
} // namespace Testing
