// UI drawing beyond plain rectangles: fills, raw images with a UV rectangle, sliced sprites, masks and the
// darkening overlay with a clear spot.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <functional>

#include "RenderFixture.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIMaterial.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Testing {
namespace {

using namespace Engine;

// Places UI elements on one canvas in screen pixels, so the numbers given to Rect can be reused as
// probe coordinates on the captured frame.
class UiDraw : public RenderTest {
protected:
    UiDraw() {
        Object* o = Object::Create("Canvas");
        UI::RectTransform::Ensure(*o);
        canvas = o->AddComponent<UI::Canvas>();
    }
    // Zero anchors and pivot make r an offset from the parent's bottom left corner plus a size. A
    // null parent means the canvas, where that offset equals the screen position.
    Object* Rect(Object* parent, Engine::Rect r) {
        Object* o = Object::Create("Element", parent ? parent : &canvas->gameObject());
        auto& rt = UI::RectTransform::Ensure(*o);
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({r.width, r.height});
        rt.SetAnchoredPosition({r.x, r.y});
        return o;
    }
    // A PNG in the test's content: `pick(x, y)` gives each pixel's colour.
    std::string Png(const std::string& name, int w, int h, const std::function<Color(int, int)>& pick) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color c = pick(x, y);
                // The cast truncates, which is exact for the pure 0 and 1 channels used here.
                // Alpha is always written as 255, whatever pick returns.
                rgba.insert(rgba.end(), {static_cast<uint8_t>(c.r * 255), static_cast<uint8_t>(c.g * 255),
                                         static_cast<uint8_t>(c.b * 255), 255});
            }
        }
        // The empty entry is created first so that FindContent has a file to resolve; its result
        // is dereferenced unchecked. WritePng then overwrites that file.
        app.AddContent(name, "");
        std::string error;
        const std::string path = *Paths::FindContent(name);
        EXPECT_TRUE(Render::WritePng(path, w, h, rgba, error)) << error;
        return path;
    }
    // The share of pixels in a rectangle close to `colour`.
    static float Share(const Pixels& p, Engine::Rect r, const Color& colour) {
        // The right and top bounds are exclusive, so a 120x120 rect counts 14400 pixels. An empty
        // rect would divide zero by zero.
        int hits = 0, all = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                hits += Distance(p.At(x, y), colour) < 0.1f ? 1 : 0;
                ++all;
            }
        }
        return static_cast<float>(hits) / static_cast<float>(all);
    }
    UI::Canvas* canvas = nullptr;
};

TEST_F(UiDraw, FilledImagesCoverTheirShareOfTheRect) {
    struct Case {
        UI::FillMethod method;
        float amount;
        float share;
    };
    // Each share equals its amount because both methods should cover area in proportion: a quarter
    // of the sweep on a square is a quarter of its pixels.
    const Case cases[] = {{UI::FillMethod::Horizontal, 0.5f, 0.5f},
                          {UI::FillMethod::Horizontal, 0.25f, 0.25f},
                          {UI::FillMethod::Radial360, 0.25f, 0.25f},
                          {UI::FillMethod::Radial360, 0.75f, 0.75f}};
    const Engine::Rect r{60, 60, 120, 120};
    for (const Case& c : cases) {
        Object* o = Rect(nullptr, r);
        auto* image = o->AddComponent<UI::Image>();
        image->SetColor({1, 1, 0, 1});
        image->SetType(UI::ImageType::Filled);
        image->SetFillMethod(c.method);
        image->SetFillAmount(c.amount);
        app.Frames(1);
        const Pixels p = Capture();
        // The tolerance of 0.03 allows about 432 of the 14400 pixels to differ, which leaves room
        // for blended edges.
        EXPECT_NEAR(Share(p, r, {1, 1, 0, 1}), c.share, 0.03f) << static_cast<int>(c.method) << " " << c.amount;
        if (c.method == UI::FillMethod::Horizontal) {
            // Filled from the left edge.
            EXPECT_LT(Distance(p.At(62, 120), {1, 1, 0, 1}), 0.05f);
            // The rect spans x 60 to 180, so a half fill ends at 120 and a quarter fill at 90. Two
            // pixels inside the right edge must therefore still be background.
            EXPECT_LT(Distance(p.At(178, 120), {0, 0, 0, 1}), 0.05f);
        }
        // The next case uses the same rect, so leftover yellow from this one would be counted in
        // its share.
        DestroyImmediate(o);
    }
}

TEST_F(UiDraw, ARawImageShowsThePartOfItsTextureInItsUvRect) {
    // Wide enough that filtering blurs only a sliver at the halves' seam.
    Png("Textures/Split.png", 128, 1, [](int x, int) { return x < 64 ? Color(1, 0, 0) : Color(0, 1, 0); });
    Object* whole = Rect(nullptr, {20, 20, 80, 40});
    whole->AddComponent<UI::RawImage>()->SetTexture("Textures/Split.png");
    Object* half = Rect(nullptr, {160, 20, 80, 40});
    auto* raw = half->AddComponent<UI::RawImage>();
    raw->SetTexture("Textures/Split.png");
    // Starts halfway across the texture and takes half its width, so only texels 64 to 127, the
    // green ones, are shown.
    raw->SetUVRect({0.5f, 0, 0.5f, 1});
    app.Frames(1);
    const Pixels p = Capture();
    EXPECT_LT(Distance(p.At(30, 40), {1, 0, 0, 1}), 0.05f);
    // The whole image spans x 20 to 100 with its seam at 60, so 30 falls in the red half and 90 in
    // the green.
    EXPECT_LT(Distance(p.At(90, 40), {0, 1, 0, 1}), 0.05f);
    // Skips the first 10 pixels on the left, where u is close to 0.5 and filtering can mix in red
    // from across the seam.
    EXPECT_GT(Share(p, {170, 20, 70, 40}, {0, 1, 0, 1}), 0.95f);
}

TEST_F(UiDraw, UnreadableTexturesAreLoggedAndDrawnPlain) {
    app.AddContent("Textures/Zero.png", std::string(64, '\0'));
    app.AddContent("Textures/Cut.png", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x7f\xff");
    app.AddContent("Textures/Fifo.png", "");
    const std::string fifo = *Paths::FindContent("Textures/Fifo.png");
    // The content entry is swapped for a named pipe at the same path. A plain open of a pipe for
    // reading blocks until a writer appears, so a loader that skipped the file type check could
    // hang here.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* key;
        const char* reason;
    };
    const Case cases[] = {{"Textures/Zero.png", "not a PNG image"},
                          {"Textures/Cut.png", "not a PNG image"},
                          {"Textures/Fifo.png", "not a regular file"},
                          {"Textures/Missing.png", "no such file"},
                          {"../Textures/Up.png", "not a safe relative path"}};
    float x = 10;
    for (const Case& c : cases) {
        Object* o = Rect(nullptr, {x, 10, 40, 40});
        auto* raw = o->AddComponent<UI::RawImage>();
        raw->SetTexture(c.key);
        // The tint is what remains visible when the texture can't be loaded, so cyan at the probe
        // point shows that the element was still drawn.
        raw->SetColor({0, 1, 1, 1});
        x += 60;
    }
    app.Frames(1);
    const Pixels p = Capture();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Expects exactly one message for each key, with the reason that fits its kind of failure.
        EXPECT_EQ(app.log().Count(std::string("Texture '") + cases[i].key + "' can't be loaded: " + cases[i].reason), 1u)
            << cases[i].key;
        // Elements are 40 wide and 60 apart starting at 10, so this is each one's centre: for i =
        // 2 the element spans 130 to 170 and the probe is at 150.
        EXPECT_LT(Distance(p.At(30 + 60 * static_cast<int>(i), 30), {0, 1, 1, 1}), 0.05f) << cases[i].key;
    }
}

TEST_F(UiDraw, ASlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
    const std::string path = Png("Sprites/Frame.png", 64, 64, [](int x, int y) {
        // Leaves a blue middle of 32x32 texels, 16 to 47 on both axes, inside a red frame 16
        // texels wide that matches the sprite's border.
        return x < 16 || x > 47 || y < 16 || y > 47 ? Color(1, 0, 0) : Color(0, 0, 1);
    });
    auto sprite = std::make_shared<UI::Sprite>();
    sprite->key = "Frame";
    sprite->file = path;
    sprite->rect = {0, 0, 64, 64};
    sprite->border = {16, 16, 16, 16};
    Object* o = Rect(nullptr, {40, 40, 200, 100});
    auto* image = o->AddComponent<UI::Image>();
    image->SetSprite(sprite);
    image->SetType(UI::ImageType::Sliced);
    app.Frames(1);
    const Pixels p = Capture();
    // Borders 16 units wide on every side, however the rect is stretched; the rest is the middle.
    for (auto [x, y] : {std::pair{44, 90}, {235, 90}, {140, 44}, {140, 135}, {44, 44}}) {
        EXPECT_LT(Distance(p.At(x, y), {1, 0, 0, 1}), 0.1f) << x << "," << y;
    }
    // With fixed borders the middle spans x 56 to 224 and y 56 to 124, and this rect stays 6
    // pixels inside it. Plain stretching would widen the left border to 200 * 16 / 64 = 50 pixels
    // and put red in here.
    EXPECT_GT(Share(p, {62, 62, 156, 56}, {0, 0, 1, 1}), 0.97f);
}

TEST_F(UiDraw, AMaskClipsItsChildrenToItsRect) {
    Object* window = Rect(nullptr, {100, 80, 100, 60});
    // The window's own image is fully transparent, so blue inside it can only come from the child.
    window->AddComponent<UI::Image>()->SetColor({0, 0, 0, 0});
    window->AddComponent<UI::Mask>();
    // The offset is relative to the window, so the content spans x 20 to 320 and y 20 to 220 on
    // screen and overhangs the window on all sides.
    Object* content = Rect(window, {-80, -60, 300, 200});
    content->AddComponent<UI::Image>()->SetColor({0, 0, 1, 1});
    app.Frames(1);
    const Pixels p = Capture();
    EXPECT_GT(Share(p, {101, 81, 98, 58}, {0, 0, 1, 1}), 0.99f);
    for (auto [x, y] : {std::pair{95, 110}, {205, 110}, {150, 75}, {150, 145}, {30, 30}}) {
        // These points all lie inside the content but outside the window, so they're black only if
        // the mask clips.
        EXPECT_LT(Distance(p.At(x, y), {0, 0, 0, 1}), 0.02f) << x << "," << y;
    }
}

TEST_F(UiDraw, TheOverlayDarkensEverythingButItsSpot) {
    // A white backdrop makes the brightness left under the overlay easy to read: darkening by 0.8
    // should leave 0.2.
    Rect(nullptr, {0, 0, kWidth, kHeight})->AddComponent<UI::Image>()->SetColor({1, 1, 1, 1});
    Object* overlay = Rect(nullptr, {0, 0, kWidth, kHeight});
    overlay->AddComponent<UI::Image>();
    auto* material = overlay->AddComponent<UIMaterial>();
    material->SetMaterial("TutorialOverlay");
    material->material().SetFloat("_DarkenAmount", 0.8f);
    // The position is a fraction of the screen: 0.25 * 320 and 0.5 * 240 give the probe point (80,
    // 120).
    material->material().SetVector("_SpotPosition", {0.25f, 0.5f, 0, 0});
    app.Frames(1);
    const Pixels p = Capture();
    EXPECT_GT(p.Brightness(80, 120), 0.95f);
    EXPECT_NEAR(p.Brightness(280, 40), 0.2f, 0.03f);
    // The amount changes at run time, as the tutorial animates it.
    material->material().SetFloat("_DarkenAmount", 0.4f);
    // No frame is run in between, so the new amount has to reach the picture through the capture
    // alone: 1 - 0.4 = 0.6.
    const Pixels lighter = Capture();
    EXPECT_NEAR(lighter.Brightness(280, 40), 0.6f, 0.03f);
}

TEST_F(UiDraw, AStillUiIsNotUploadedAgainAndEveryChangeIsDrawn) {
    Object* o = Rect(nullptr, {20, 20, 60, 60});
    auto* image = o->AddComponent<UI::Image>();
    image->SetColor({1, 0, 0, 1});
    app.Frames(1);
    std::string error;
    Render::Renderer* r = Render::Renderer::GetOffscreen(error);
    ASSERT_NE(r, nullptr) << error;
    r->RenderFrame(kWidth, kHeight, true);
    // The first draw may upload the new element; the second sees an unchanged UI, and the counter
    // must read 0 for it.
    r->RenderFrame(kWidth, kHeight, true);
    EXPECT_EQ(r->stats().uiUploads, 0);
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, black{0, 0, 0, 1};
    image->SetColor(green);
    Pixels p = Capture();
    // Capture draws with this same renderer, so its statistics describe the screenshot just taken:
    // one upload for the colour change.
    EXPECT_EQ(r->stats().uiUploads, 1);
    EXPECT_LT(Distance(p.At(50, 50), green), 0.05f);
    UI::RectTransform::Of(*o)->SetAnchoredPosition({200, 20});
    app.Frames(1);
    p = Capture();
    // The element moved from x 20 to x 200, so its old centre must be black and its new centre,
    // (230, 50), green.
    EXPECT_LT(Distance(p.At(50, 50), black), 0.05f);
    EXPECT_LT(Distance(p.At(230, 50), green), 0.05f);
    // Nothing drawn for a frame, then the same UI as the buffers hold: drawn without an upload.
    o->SetActive(false);
    app.Frames(1);
    p = Capture();
    EXPECT_LT(Distance(p.At(230, 50), black), 0.05f);
    o->SetActive(true);
    app.Frames(1);
    p = Capture();
    EXPECT_EQ(r->stats().uiUploads, 0);
    EXPECT_LT(Distance(p.At(230, 50), green), 0.05f);
    // A change after the reused frame must still be noticed, or the old green would stay.
    image->SetColor(red);
    p = Capture();
    EXPECT_LT(Distance(p.At(230, 50), red), 0.05f);
}

} // namespace
} // namespace Testing
