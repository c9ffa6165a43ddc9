/*
 * Checks the parts of the UI toolkit that can be judged without a pointer: colour texts, rich text
 * runs, text layout, font advances, filled image meshes, sprites and gradients. Parsers, fonts and
 * gradients are called directly, while labels, images and sprites are built on the headless app,
 * where a frame runs before sizes are read. The numbers are worked out by hand from fixed advances
 * and plain geometry. The font file switch and the sprite cache are static and shared by the
 * tests, so a test that touches them resets them itself.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/ColorUtility.h"
#include "engine/ui/Font.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Color;
using Engine::Rect;
using namespace Engine::UI;

TEST(ColorUtilityTest, ParsesHtmlColourTexts) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    };
    // Single digits stand for a doubled pair: in #F0A8 the A is AA, 170, and the 8 is 88, 136.
    // Without alpha digits the colour is opaque. A wrong digit count, a digit that is not
    // hexadecimal and a missing # are refused.
    const Case cases[] = {
        {"#FF000080", true, {1, 0, 0, 128.0f / 255}},
        {"#00ff00", true, {0, 1, 0, 1}},
        {"#F0A", true, {1, 0, 170.0f / 255, 1}},
        {"#F0A8", true, {1, 0, 170.0f / 255, 136.0f / 255}},
        {"red", true, {1, 0, 0, 1}},
        {"Black", true, {0, 0, 0, 1}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"FF0000", false, {}},
        {"", false, {}},
        {"#", false, {}},
    };
    for (const Case& c : cases) {
        // The colour starts at a value that no row expects, so the checks below also show that a
        // refused text leaves it untouched.
        Color out{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
        const Color expected = c.ok ? c.color : Color{0.25f, 0.25f, 0.25f, 0.25f};
        EXPECT_NEAR(out.r, expected.r, 1e-6f) << c.text;
        EXPECT_NEAR(out.g, expected.g, 1e-6f) << c.text;
        EXPECT_NEAR(out.b, expected.b, 1e-6f) << c.text;
        EXPECT_NEAR(out.a, expected.a, 1e-6f) << c.text;
    }
    // 128 is 80 in hexadecimal, and the text comes back without the leading #.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({1, 0, 0, 128.0f / 255}), "FF000080");
}

TEST(RichTextTest, ParsesTheSubsetAndShowsEverythingElseAsWritten) {
    const auto runs = ParseRichText("a<b>b<color=#00FF00>c</color></b><size=30>d</size><u>e</u></i>");
    // A run ends where the style changes. Unknown tags change nothing, so the whole of the u and i
    // part stays together as the fifth run. The assertion stops the test before the indexing below
    // could go past the end.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    ASSERT_TRUE(runs[2].color.has_value());
    EXPECT_EQ(*runs[2].color, Color(0, 1, 0, 1));
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_EQ(runs[3].size, 30);
    EXPECT_EQ(runs[4].text, "<u>e</u></i>");
    EXPECT_EQ(StripRichText("a<b>b<color=#00FF00>c</color></b><size=30>d</size>"), "abcd");
    // The unknown tags and the stray closing tag stay in the text.
    EXPECT_EQ(StripRichText("<u>e</u></i> <color=nope>x"), "<u>e</u></i> <color=nope>x");
    // Angle brackets used as comparison signs survive too, though they enclose something as a tag
    // would.
    EXPECT_EQ(StripRichText("1 < 2 > 0"), "1 < 2 > 0");
}

class TextTest : public Testing::UiTest {};

TEST_F(TextTest, MeasuresWithFixedAdvancesAndWrapsAtWords) {
    // The widths below hold with fixed advances alone; real font files would give other numbers.
    ASSERT_FALSE(Font::UseFontFiles());
    auto* canvas = MakeCanvas("Canvas");
    auto* label = Element("Label", &canvas->gameObject(), {0, 0}, {0, 0}, {100, 50})->AddComponent<Text>();
    label->SetFontSize(20);
    label->SetText("<b>ab</b> cd");
    app.Frames(1);
    // Bold glyphs advance 0.55 of the size, plain ones 0.5.
    EXPECT_FLOAT_EQ(label->preferredWidth(), 2 * 11 + 3 * 10);
    EXPECT_EQ(label->GetDisplayText(), "ab cd");
    // At size 20 each plain character is 10 wide, so the 100 wide box holds ten. "one two three"
    // needs 13 and breaks before "three", the space staying on the first line; "three four" is
    // exactly ten and still fits.
    label->SetText("one two three four");
    app.Frames(1);
    // This reference is read before the label changes again; the later checks ask for the layout
    // anew.
    const auto& lines = label->layout().lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pieces[0].text, "one two ");
    EXPECT_EQ(lines[1].pieces[0].text, "three four");
    // Two lines of 1.2 times 20, at the width the label has now.
    EXPECT_FLOAT_EQ(label->preferredHeight(), 2 * 24);
    label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(label->layout().lines.size(), 1u);
    // Line breaks always break.
    label->SetText("a\nb\nc");
    EXPECT_EQ(label->layout().lines.size(), 3u);
}

TEST(FontTest, FontFilesGiveRealAdvancesAndHeadlessRunsFixedOnes) {
    auto fixed = Font::Get("DejaVuSans");
    EXPECT_TRUE(fixed->isFixedAdvance());
    EXPECT_FLOAT_EQ(fixed->Advance(U'i', 20, false), fixed->Advance(U'W', 20, false));
    // The switch is static and outlasts this test, so it is turned off again below; the fixed
    // sizes in the other tests depend on that.
    Font::SetUseFontFiles(true);
    auto real = Font::Get("DejaVuSans");
    // The DejaVu fonts are a declared dependency of the build.
    ASSERT_FALSE(real->isFixedAdvance());
    EXPECT_LT(real->Advance(U'i', 20, false), real->Advance(U'W', 20, false));
    EXPECT_GT(real->LineHeight(20), 20);
    Font::SetUseFontFiles(false);
    // Asking for the same name again shows that a font loaded from a file does not linger under
    // it.
    EXPECT_TRUE(Font::Get("DejaVuSans")->isFixedAdvance());
}

class FillTest : public Testing::UiTest {};

TEST_F(FillTest, FilledImagesCoverTheirFractionOfTheRectangle) {
    auto* canvas = MakeCanvas("Canvas");
    auto* image = Element("Bar", &canvas->gameObject(), {0, 0}, {0, 0}, {200, 100})->AddComponent<Image>();
    image->SetType(ImageType::Filled);
    app.Frames(1);
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
    };
    // The rectangle is 200 x 100, 20000 in area, and straight fills take their plain share of it.
    // Radial ones share out an angle instead: half of Radial90 is a triangle with legs of 100, so
    // 5000 and not 10000.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 5000},
        {FillMethod::Horizontal, 1, 0.6f, 12000},
        {FillMethod::Vertical, 0, 0.5f, 10000},
        // Clockwise from the left edge, half of the corner's quarter turn: up to the 45 degree ray.
        {FillMethod::Radial90, 0, 0.5f, 5000},
        // Clockwise from the left, half of the bottom edge's half turn: the left half.
        {FillMethod::Radial180, 0, 0.5f, 10000},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        VertexHelper mesh;
        image->BuildMesh(mesh);
        // Comparing areas leaves open how the shape is cut into triangles.
        EXPECT_NEAR(mesh.Area(), c.area, 0.5f) << static_cast<int>(c.method);
    }
    // Radial fills sweep an angle: on a square, whole eighths from an edge's middle give exact areas.
    RectTransform::Of(image->gameObject())->SetSizeDelta({100, 100});
    // The new size has to be laid out before the meshes below are built from it.
    app.Frames(1);
    struct Radial {
        int origin;
        float amount;
        bool clockwise;
        float area;
    };
    // The square's area is 10000. An eighth of a turn runs from an edge's middle to a corner, a
    // triangle of 50 x 50 / 2 = 1250. An amount of 0 has to leave no area at all.
    const Radial radials[] = {
        {0, 0.25f, true, 2500},  {0, 0.5f, false, 5000},  {1, 0.75f, true, 7500},
        {2, 0.125f, true, 1250}, {3, 1.0f, false, 10000}, {2, 0.0f, true, 0},
    };
    image->SetFillMethod(FillMethod::Radial360);
    for (const Radial& r : radials) {
        image->SetFillOrigin(r.origin);
        image->SetFillAmount(r.amount);
        image->SetFillClockwise(r.clockwise);
        VertexHelper mesh;
        image->BuildMesh(mesh);
        EXPECT_NEAR(mesh.Area(), r.area, 0.5f) << "origin " << r.origin << " amount " << r.amount;
    }
    // 0.7 from the top, clockwise: everything but the sweep from the top round to 18 degrees below the left.
    image->SetFillOrigin(2);
    // 0.7 of a turn is 252 degrees, which leaves out 108: a quarter of the square, 2500, and an 18
    // degree triangle of about 406. About 7094 remains. The direction is still the clockwise one
    // set by the last row above.
    image->SetFillAmount(0.7f);
    VertexHelper mesh;
    image->BuildMesh(mesh);
    EXPECT_NEAR(mesh.Area(), 10000 - 2500 - 0.5f * 50 * 50 * std::tan(18 * Engine::Math::Deg2Rad), 0.5f);
    image->SetFillAmount(2);
    EXPECT_EQ(image->fillAmount(), 1);
    // NaN is neither below 0 nor above 1, so comparing with the bounds does not catch it; the
    // setter has to turn it into 0.
    image->SetFillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0);
}

// A scene file's fill amount is taken as it stands: drawing holds it to 0..1 of the rectangle.
TEST_F(FillTest, FillAmountsFromAFileBeyondTheirRangeFillTheWholeRectangleOrNothing) {
    struct Case {
        int method;
        // Kept as text so that it goes into the JSON exactly as written, exponent included.
        const char* amount;
        float area;
    };
    const Case cases[] = {{0, "5", 20000}, {4, "1e30", 20000}, {4, "-3", 0}, {2, "2147483647", 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("method ") + std::to_string(c.method) + ", amount " + c.amount);
        app.LoadScene(
            "UI",
            std::string(R"({"objects":[{"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},
            {"type":"Engine.UI.Canvas"}],"children":[{"name":"Bar","components":[{"type":"Engine.UI.RectTransform",
            "fields":{"m_SizeDelta":{"x":200,"y":100}}},{"type":"Engine.UI.Image","fields":{"m_Type":3,
            "m_FillMethod":)") +
                std::to_string(c.method) + R"(,"m_FillAmount":)" + c.amount + "}}]}]}]}");
        app.Frames(1);
        VertexHelper mesh;
        Engine::Object* bar = app.Find("Canvas/Bar");
        ASSERT_NE(bar, nullptr);
        bar->GetComponent<Image>()->BuildMesh(mesh);
        EXPECT_NEAR(mesh.Area(), c.area, 0.5f);
    }
}

class SpriteTest : public Testing::UiTest {};

TEST_F(SpriteTest, SpritesLoadByKeyFromPngFilesAndSceneFieldsNameThem) {
    // A PNG's signature and header chunk: 64 x 32.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0", 29);
    // The length 29 is passed above because the zero bytes would end a plain C string early. No
    // pixel data follows the header, so the sprite's size has to come from the header alone.
    app.AddContent("Icons/Gold.png", png);
    app.AddContent("Icons/Broken.png", "not an image");
    // The cache is static: sprites or misses remembered from an earlier test would answer in place
    // of these files.
    Sprites::Clear();
    const SpritePtr gold = Sprites::Load("Icons/Gold");
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->rect, (Rect{0, 0, 64, 32}));
    // The second load gives the same sprite object, not an equal copy.
    EXPECT_EQ(Sprites::Load("Icons/Gold"), gold);
    app.log().Clear();
    EXPECT_EQ(Sprites::Load("Icons/Missing"), nullptr);
    // Asked for twice on purpose: the miss is logged once, which the count below confirms.
    EXPECT_EQ(Sprites::Load("Icons/Missing"), nullptr);
    EXPECT_EQ(app.log().Count("[Sprites] no sprite with key 'Icons/Missing'"), 1u);
    EXPECT_EQ(Sprites::Load("Icons/Broken"), nullptr);
    // A key that climbs out of the content folder gives no sprite.
    EXPECT_EQ(Sprites::Load("../Outside"), nullptr);
    app.LoadScene("Icons", R"({"objects":[{"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},
        {"type":"Engine.UI.Canvas"}],"children":[{"name":"Icon","components":[{"type":"Engine.UI.RectTransform"},
        {"type":"Engine.UI.Image","fields":{"m_Sprite":"Icons/Gold","m_PreserveAspect":true}}]}]}]})");
    auto* image = app.Find("Canvas/Icon")->GetComponent<Image>();
    EXPECT_EQ(image->sprite(), gold);
    EXPECT_EQ(image->preferredWidth(), 64);
    // Takes over the sprite's 64 x 32 as the element's size, which shows on screen after the next
    // frame.
    image->SetNativeSize();
    app.Frames(1);
    EXPECT_EQ(ScreenRect(&image->gameObject()).width, 64);
}

TEST(GradientTest, TintsVerticesAlongTheAngle) {
    VertexHelper mesh;
    mesh.AddQuad({0, 0}, {200, 100}, Color::White());
    // Angle 0 runs from left to right, so both left corners get the first colour and the right one
    // the second.
    ApplyTwoColorGradient(mesh, Rect{0, 0, 200, 100}, Color::Red(), Color::Blue(), 0, false);
    // Lower-left, upper-left, upper-right, lower-right.
    EXPECT_EQ(mesh.vertices[0].color, Color::Red());
    EXPECT_EQ(mesh.vertices[1].color, Color::Red());
    EXPECT_EQ(mesh.vertices[2].color, Color::Blue());
    VertexHelper vertical;
    vertical.AddQuad({0, 0}, {200, 100}, Color(1, 1, 1, 0.5f));
    // At 90 degrees the gradient runs from bottom to top. The quad's own alpha of 0.5 has to
    // survive the tint. The checks allow a small error because the cosine of 90 degrees is not
    // exactly 0 in floats.
    ApplyTwoColorGradient(vertical, Rect{0, 0, 200, 100}, Color::Black(), Color::White(), 90, true);
    EXPECT_NEAR(vertical.vertices[0].color.r, 0, 1e-5f);
    EXPECT_NEAR(vertical.vertices[0].color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(vertical.vertices[1].color.r, 1, 1e-5f);
    EXPECT_NEAR(vertical.vertices[3].color.g, 0, 1e-5f);
}

} // namespace
