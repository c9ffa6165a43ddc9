/*
 * Builds small canvases in code, runs a frame and compares the resulting screen rectangles with
 * ones worked out by hand. Coordinates start at the bottom left with y pointing up, and the screen
 * is 1920 x 1080 unless a test sets another size. Layout happens in the frame, so each change to a
 * size, an anchor or a group needs app.Frames(1) before ScreenRect is read. The first tests cover
 * anchors, the safe area, canvas scaling and moved transforms; those on LayoutGroupTest cover
 * groups that place their children themselves.
 */
#include <functional>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Object;
using Engine::Rect;
using Engine::Vector2;
using Engine::UI::RectTransform;
using Engine::UI::UISystem;
using Testing::ExpectRect;

class LayoutTest : public Testing::UiTest {};

TEST_F(LayoutTest, AnchoredRectanglesFollowTheScreenSize) {
    auto* canvas = MakeCanvas("Canvas");
    Object* root = &canvas->gameObject();
    // Element takes the two anchors, the size, the position and the pivot, which is the centre
    // when left out. With stretched anchors the size is added to the parent's; here the two
    // offsets below set the edges instead, 10 and 20 in from the lower left, 30 and 40 in from the
    // upper right.
    Object* full = Element("Full", root, {0, 0}, {1, 1}, {0, 0});
    RectTransform::Of(*full)->SetOffsetMin({10, 20});
    RectTransform::Of(*full)->SetOffsetMax({-30, -40});
    Object* topRight = Element("TopRight", root, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {1, 1});
    Element("Centre", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {50, -25});
    Element("Strip", root, {0, 0}, {1, 0}, {0, 150}, {0, 0}, {0.5f, 0});
    // Centred on the lower left corner of TopRight, so it shows that a child follows its parent:
    // that corner is at w - 210, h - 110, and half of 20 further out gives w - 220, h - 120.
    Element("Badge", topRight, {0, 0}, {0, 0}, {20, 20});

    struct Case {
        const char* path;
        // Takes the screen's width and height, so one formula serves both orientations.
        std::function<Rect(float, float)> expected;
    };
    const Case cases[] = {
        {"Canvas/Full",
         [](float w, float h) {
             return Rect{10, 20, w - 40, h - 60};
         }},
        {"Canvas/TopRight",
         [](float w, float h) {
             return Rect{w - 210, h - 110, 200, 100};
         }},
        {"Canvas/Centre",
         [](float w, float h) {
             return Rect{w / 2 - 100, h / 2 - 125, 300, 200};
         }},
        {"Canvas/Strip",
         [](float w, float) {
             return Rect{0, 0, w, 150};
         }},
        {"Canvas/TopRight/Badge",
         [](float w, float h) {
             return Rect{w - 220, h - 120, 20, 20};
         }},
    };
    // The same elements are laid out twice, so the second pass also shows that nothing of the
    // first size sticks.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
        SetScreen(w, h);
        app.Frames(1);
        for (const Case& c : cases) {
            ExpectRect(ScreenRect(app.Find(c.path)), c.expected(static_cast<float>(w), static_cast<float>(h)),
                       std::string(c.path) + " at " + std::to_string(w) + "x" + std::to_string(h));
        }
    }
}

TEST_F(LayoutTest, SafeAreaPanelKeepsContentInsideTheSafeRectangle) {
    auto* canvas = MakeCanvas("Canvas");
    Object* safe = Element("SafeArea", &canvas->gameObject(), {0, 0}, {1, 1}, {0, 0});
    Element("Header", safe, {0, 1}, {1, 1}, {0, 100}, {0, 0}, {0.5f, 1});
    Element("Corner", safe, {1, 0}, {1, 0}, {50, 50}, {0, 0}, {1, 0});
    auto fit = [&] {
        // Anchors are the safe rectangle as fractions of the screen, as a safe-area component sets them.
        const Rect s = Engine::Screen::safeArea();
        const float w = static_cast<float>(Engine::Screen::width()),
                    h = static_cast<float>(Engine::Screen::height());
        // In portrait this gives anchors from (0, 90/2340) to (1, 2250/2340). The element's size
        // is zero, so its rectangle is exactly the one between the anchors.
        RectTransform::Of(*safe)->SetAnchors({s.x / w, s.y / h}, {(s.x + s.width) / w, (s.y + s.height) / h});
        app.Frames(1);
    };

    // The screen and the safe rectangle must both be set before fit(), which divides one by the
    // other.
    SetScreen(1080, 2340);
    Engine::Screen::SetSafeArea(Rect{0, 90, 1080, 2160});
    fit();
    ExpectRect(ScreenRect(safe), Rect{0, 90, 1080, 2160}, "portrait safe area");
    // The safe area's top edge is 90 + 2160 = 2250, and the header hangs 100 down from it.
    ExpectRect(ScreenRect(app.Find("Canvas/SafeArea/Header")), Rect{0, 2150, 1080, 100}, "portrait header");
    ExpectRect(ScreenRect(app.Find("Canvas/SafeArea/Corner")), Rect{1030, 90, 50, 50}, "portrait corner");

    SetScreen(2340, 1080);
    Engine::Screen::SetSafeArea(Rect{90, 0, 2160, 1080});
    fit();
    ExpectRect(ScreenRect(safe), Rect{90, 0, 2160, 1080}, "landscape safe area");
    ExpectRect(ScreenRect(app.Find("Canvas/SafeArea/Header")), Rect{90, 980, 2160, 100}, "landscape header");
    ExpectRect(ScreenRect(app.Find("Canvas/SafeArea/Corner")), Rect{2200, 0, 50, 50}, "landscape corner");
}

TEST_F(LayoutTest, ReferenceResolutionScalesTheCanvas) {
    auto* canvas = MakeCanvas("Canvas");
    canvas->SetScaleMode(Engine::UI::ScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({1080, 1920});
    // Centred at (100, 50) with size 200 x 100, its lower left corner sits on the origin, so at
    // any scale only the width and height change.
    Object* box = Element("Box", &canvas->gameObject(), {0, 0}, {0, 0}, {200, 100}, {100, 50});
    struct Case {
        int w, h;
        float match, scale;
    };
    // Match 0 goes by the width, 540/1080, and match 1 by the height, 3840/1920. The third case
    // has ratios 1 and 2; halfway between them is the geometric mean, the square root of 2, and
    // not 1.5.
    for (const Case c :
         {Case{540, 960, 0, 0.5f}, Case{2160, 3840, 1, 2}, Case{1080, 3840, 0.5f, 1.41421356f}}) {
        SetScreen(c.w, c.h);
        canvas->SetMatchWidthOrHeight(c.match);
        app.Frames(1);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h;
        ExpectRect(ScreenRect(box), Rect{0, 0, 200 * c.scale, 100 * c.scale}, "scaled box");
    }
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPositionAndSurvivesAParentResize) {
    auto* canvas = MakeCanvas("Canvas");
    Object* box = Element("Box", &canvas->gameObject(), {0, 1}, {0, 1}, {100, 100}, {100, -50});
    app.Frames(1);
    ExpectRect(ScreenRect(box), Rect{50, 980, 100, 100}, "placed");
    // A tween moves the transform, not the anchored position.
    Engine::Vector3 p = box->transform().localPosition();
    box->transform().SetLocalPosition(p + Engine::Vector3(10, 5, 0));
    // Read without running a frame: the anchored position follows the transform at once.
    EXPECT_EQ(RectTransform::Of(*box)->anchoredPosition(), Vector2(110, -45));
    SetScreen(800, 600);
    app.Frames(1);
    // The anchor is now at (0, 600), so the centre is at (110, 555) and the corner at (60, 505).
    // The move of (10, 5) is kept relative to the anchor.
    ExpectRect(ScreenRect(box), Rect{60, 505, 100, 100}, "after the screen changed");
    EXPECT_EQ(RectTransform::Of(*box)->anchoredPosition(), Vector2(110, -45));
}

class LayoutGroupTest : public LayoutTest {
protected:
    // A 400 x 100 row at the screen's centre with two children that prefer 50 and 100 wide.
    Engine::UI::HorizontalLayoutGroup* Row(bool forceExpandWidth) {
        auto* canvas = MakeCanvas("Canvas");
        Object* row = Element("Row", &canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
        auto* group = row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        // The expected values show 10 at the left and right and 5 at the top and bottom.
        group->SetPadding({10, 10, 5, 5});
        group->SetSpacing(20);
        group->SetChildAlignment(Engine::UI::TextAnchor::MiddleCenter);
        group->SetChildForceExpand(forceExpandWidth, true);
        for (const auto& [name, width] : {std::pair{"A", 50.0f}, std::pair{"B", 100.0f}}) {
            // The group overrides this size and these anchors; the 10 x 10 turns up in no expected
            // rectangle.
            Object* child = Element(name, row, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
            child->AddComponent<Engine::UI::LayoutElement>()->SetPreferredWidth(width);
        }
        return group;
    }
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenByPreferredSizeAndAlignment) {
    Row(false);
    app.Frames(1);
    // 190 of 400 used: the block is centred inside the padding; heights fill the padded height.
    ExpectRect(ScreenRect(app.Find("Canvas/Row/A")), Rect{760 + 115, 495, 50, 90}, "A");
    // Paddings 20, spacing 20 and widths 150 make 190. Half of the 210 left over plus the padding
    // puts A at 115, and B follows at 115 + 50 + 20 = 185.
    ExpectRect(ScreenRect(app.Find("Canvas/Row/B")), Rect{760 + 185, 495, 100, 90}, "B");
}

TEST_F(LayoutGroupTest, ForceExpandSharesTheSurplusEqually) {
    Row(true);
    app.Frames(1);
    // The surplus of 210 is split into 105 each, on top of the preferred widths: 50 becomes 155
    // and 100 becomes 205. B starts at 10 + 155 + 20 = 185, the same place as without expansion,
    // so its width is what tells the two apart.
    ExpectRect(ScreenRect(app.Find("Canvas/Row/A")), Rect{760 + 10, 495, 155, 90}, "A");
    ExpectRect(ScreenRect(app.Find("Canvas/Row/B")), Rect{760 + 185, 495, 205, 90}, "B");
    // A hidden child leaves the row to the others.
    app.Find("Canvas/Row/A")->SetActive(false);
    app.Frames(1);
    // 400 less the padding of 20; with one child left no spacing is taken off.
    ExpectRect(ScreenRect(app.Find("Canvas/Row/B")), Rect{760 + 10, 495, 380, 90}, "B alone");
}

TEST_F(LayoutGroupTest, FitterSizesAColumnOfWrappedTexts) {
    auto* canvas = MakeCanvas("Canvas");
    // The height starts at 0 and is left to the fitter. The pivot at the top makes the column grow
    // downwards from the screen's upper edge.
    Object* column = Element("Column", &canvas->gameObject(), {0, 1}, {0, 1}, {100, 0}, {0, 0}, {0, 1});
    auto* group = column->AddComponent<Engine::UI::VerticalLayoutGroup>();
    group->SetSpacing(4);
    group->SetChildForceExpand(true, false);
    column->AddComponent<Engine::UI::ContentSizeFitter>()->SetVerticalFit(Engine::UI::FitMode::PreferredSize);
    for (const char* text : {"one", "aaaa bbbb cccc", "three"}) {
        // The object is named after its text, which is why the paths below contain spaces.
        Object* line = Element(text, column, {0, 1}, {0, 1}, {0, 0});
        auto* label = line->AddComponent<Engine::UI::Text>();
        label->SetFontSize(20);
        label->SetText(text);
    }
    app.Frames(1);
    // Fixed advances: 10 per glyph at size 20, lines 24 high; the middle text wraps into two lines.
    const Rect col = ScreenRect(column);
    // "aaaa bbbb" is 90 wide and fits into 100, while all 14 glyphs would need 140, so "cccc"
    // wraps. Two gaps of 4 bring the sum to 104.
    EXPECT_NEAR(col.height, 24 + 48 + 24 + 2 * 4, 0.01f);
    ExpectRect(ScreenRect(app.Find("Canvas/Column/aaaa bbbb cccc")), Rect{0, 1080 - 24 - 4 - 48, 100, 48},
               "wrapped");
    auto* wrapped = app.Find("Canvas/Column/aaaa bbbb cccc")->GetComponent<Engine::UI::Text>();
    // Must stop the test on failure, because the next line reads the second line of the layout.
    ASSERT_EQ(wrapped->layout().lines.size(), 2u);
    EXPECT_EQ(wrapped->layout().lines[1].pieces[0].text, "cccc");
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    auto* canvas = MakeCanvas("Canvas");
    Object* grid = Element("Grid", &canvas->gameObject(), {0, 1}, {0, 1}, {300, 300}, {0, 0}, {0, 1});
    auto* g = grid->AddComponent<Engine::UI::GridLayoutGroup>();
    g->SetConstraint(Engine::UI::GridConstraint::FixedColumnCount);
    g->SetConstraintCount(3);
    g->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    for (int i = 0; i < 5; ++i) {
        Element("Cell" + std::to_string(i), grid, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    }
    // One row of x positions for each start corner. Five cells in three columns leave two for the
    // second row, and these begin at the start corner's side: 0, 100 from the left or 200, 100
    // from the right. They are not centred, although the alignment is UpperCenter.
    const float xs[2][5] = {{0, 100, 200, 0, 100}, {200, 100, 0, 200, 100}};
    for (int corner = 0; corner < 2; ++corner) {
        // Relies on the enumerators' values: 0 fills from the left and 1 from the right, both from
        // the top.
        g->SetStartCorner(static_cast<Engine::UI::GridCorner>(corner));
        app.Frames(1);
        for (int i = 0; i < 5; ++i) {
            const Rect r = ScreenRect(app.Find("Canvas/Grid/Cell" + std::to_string(i)));
            EXPECT_NEAR(r.x, xs[corner][i], 0.01f) << "corner " << corner << " cell " << i;
            EXPECT_NEAR(r.y, i < 3 ? 980 : 880, 0.01f) << "corner " << corner << " cell " << i;
            // The cell size comes from the grid, not from the 10 x 10 the elements were made with.
            EXPECT_NEAR(r.width, 100, 0.01f);
        }
    }
}

} // namespace
