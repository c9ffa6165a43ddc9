// Best-fit text sizes: the largest size in the range whose layout fits the rectangle. Headless fonts have
// fixed advances (half the size per character, lines 1.2 sizes high), so every size below is exact.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace Testing {
namespace {

using Engine::Vector2;
using namespace Engine::UI;

class TextBestFitTest : public UiTest {
protected:
    Text* Label(const std::string& s, Vector2 size) {
        canvas = &MakeCanvas("Canvas")->gameObject();
        Engine::Object* o = Element("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, size);
        auto* text = o->AddComponent<Text>();
        text->SetText(s);
        app.Frames(1); // the canvas takes the screen's size
        return text;
    }
    Engine::Object* canvas = nullptr;
};

TEST_F(TextBestFitTest, PicksTheLargestSizeThatFitsTheRectangle) {
    struct Case {
        const char* text;
        Vector2 rect;
        int min, max;
        HorizontalWrapMode wrap;
        int expected;
        const char* why;
    };
    const Case cases[] = {
        {"abcdefghij", {100, 30}, 10, 40, HorizontalWrapMode::Wrap, 20, "the width bounds one long word"},
        {"abcdefghij", {400, 30}, 10, 40, HorizontalWrapMode::Wrap, 25, "the height bounds one line"},
        {"abcdefghij", {1000, 1000}, 10, 40, HorizontalWrapMode::Wrap, 40, "everything fits: the maximum"},
        {"abcdefghij", {10, 5}, 10, 40, HorizontalWrapMode::Wrap, 10, "nothing fits: the minimum"},
        // One line needs 4.5 sizes of width (size 8); wrapped, the first line with its space is 2.5 wide.
        {"aaaa bbbb", {40, 60}, 5, 40, HorizontalWrapMode::Wrap, 16, "wrapping lets it grow"},
        {"aaaa bbbb", {40, 60}, 5, 40, HorizontalWrapMode::Overflow, 8, "overflowing text stays one line"},
        {"ab\ncd\nef", {200, 36}, 1, 100, HorizontalWrapMode::Wrap, 10, "three lines in 36 units"},
        {"abcdefghij", {100, 30}, 30, 12, HorizontalWrapMode::Wrap, 30, "a maximum below the minimum"},
        {"abcdefghij", {100, 30}, -5, 0, HorizontalWrapMode::Wrap, 1, "sizes below one"},
        {"abcdefghij", {1e7f, 1e7f}, 1, 2000000000, HorizontalWrapMode::Wrap, 1000, "a huge maximum is held"},
    };
    for (const Case& c : cases) {
        Text* text = Label(c.text, c.rect);
        text->SetFontSize(14);
        text->SetHorizontalOverflow(c.wrap);
        text->SetResizeTextMinSize(c.min);
        text->SetResizeTextMaxSize(c.max);
        EXPECT_EQ(text->resolvedFontSize(), 14) << c.why << ": best fit is off";
        text->SetResizeTextForBestFit(true);
        EXPECT_EQ(text->resolvedFontSize(), c.expected) << c.why;
        const TextLayout& l = text->layout();
        if (c.expected > std::max(c.min, 1)) {
            EXPECT_LE(l.width, c.rect.x + 1e-3f) << c.why;
            EXPECT_LE(l.height, c.rect.y + 1e-3f) << c.why;
        }
        // The preferred sizes stay those of the font size: a layout group can't chase the fit.
        EXPECT_FLOAT_EQ(text->preferredWidth(), LayOutText(text->runs(), *Font::Get(text->font()), 14, false, 1, 0).width)
            << c.why;
        Engine::DestroyImmediate(canvas);
    }
}

TEST_F(TextBestFitTest, FollowsTheRectangleAndTheTextAsTheyChange) {
    Text* text = Label("abcdefghij", {100, 30});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(4);
    text->SetResizeTextMaxSize(60);
    EXPECT_EQ(text->resolvedFontSize(), 20);
    text->rectTransform()->SetSizeDelta({200, 30});
    app.Frames(1);
    EXPECT_EQ(text->resolvedFontSize(), 25);
    text->SetText("abcdefghijabcdefghij");
    EXPECT_EQ(text->resolvedFontSize(), 20);
    text->SetLineSpacing(2);
    EXPECT_EQ(text->resolvedFontSize(), 12) << "lines 2.4 sizes high";
    // A run with its own size keeps it; the rest of the text shrinks around it.
    text->SetLineSpacing(1);
    text->SetText("<size=10>ab</size>cdefghij");
    EXPECT_EQ(text->resolvedFontSize(), 25);
    EXPECT_FLOAT_EQ(text->layout().width, 0.5f * 10 * 2 + 0.5f * 25 * 8);
}

TEST_F(TextBestFitTest, SceneFieldsTurnItOn) {
    app.LoadScene("Fit", R"({"objects":[{"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},
        {"type":"Engine.UI.Canvas"}],"children":[{"name":"Label","components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_SizeDelta":{"x":100,"y":30}}},
        {"type":"Engine.UI.Text","fields":{"m_Text":"abcdefghij","m_BestFit":true,"m_MinSize":6,"m_MaxSize":90}}]}]}]})");
    app.Frames(1);
    const Text* text = app.Find("Canvas/Label")->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->resizeTextForBestFit());
    EXPECT_EQ(text->resizeTextMinSize(), 6);
    EXPECT_EQ(text->resizeTextMaxSize(), 90);
    EXPECT_EQ(text->resolvedFontSize(), 20);
}

} // namespace
} // namespace Testing
