/*
 * Checks where grid layouts put their children and what number a frame-rate view shows, on a
 * headless app that advances by a fixed time per frame. The grid tests change settings or add
 * children, then run a frame before reading the world rectangles, because positions are read only
 * after layout has had a chance to run. The frame-rate tests share a fixture whose constructor
 * takes the frame time, so a derived fixture can run the same view at a faster rate. The last test
 * loads its grids from scene text instead, so that field values arrive without passing through the
 * setters.
 */
#include <gtest/gtest.h>

#include "Common/UI/CustomGridLayoutGroup.h"
#include "Common/UI/FpsView.h"
#include "HeadlessApp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using Engine::UI::RectTransform;

class GridTest : public ::testing::Test {
protected:
    GridTest() {
        app.LoadScene("Grid", R"({"objects":[]})");
        Engine::Object* canvas = Engine::Object::Create("Canvas");
        RectTransform::Ensure(*canvas);
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Object* o = Engine::Object::Create("Grid", canvas);
        auto& rt = RectTransform::Ensure(*o);
        // Anchors and pivot all at the top left put the grid's corner on the canvas corner, so
        // Places() can measure from the canvas edges. The width of 300 holds exactly three cells
        // of 100.
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({300, 400});
        grid = o->AddComponent<Utils::UI::CustomGridLayoutGroup>();
        grid->SetCellSize({100, 100});
        grid->SetChildAlignment(Engine::UI::TextAnchor::UpperCenter);
    }
    // Appends to the children already there, so a later call grows the grid. Names start again at
    // C0 and may repeat, which does no harm because Places() walks the child list and looks
    // nothing up by name.
    void Children(int n) {
        for (int i = 0; i < n; ++i) {
            RectTransform::Ensure(*Engine::Object::Create(std::string("C").append(std::to_string(i)), &grid->gameObject()));
        }
    }
    // Each child's place measured inward from the grid's top-left corner.
    std::vector<Engine::Vector2> Places() {
        app.Frames(1);
        std::vector<Engine::Vector2> out;
        // World y grows upward and r.y is the bottom edge, so the distance down is the canvas
        // height less the cell's top edge: a second-row cell at y 880 with height 100 gives 1080 -
        // 980 = 100.
        const float top = 1080;
        for (const auto& child : grid->gameObject().children()) {
            const Engine::Rect r = RectTransform::Of(*child)->worldRect();
            out.emplace_back(r.x, top - (r.y + r.height));
        }
        return out;
    }
    Testing::HeadlessApp app;
    Utils::UI::CustomGridLayoutGroup* grid = nullptr;
};

using Spots = std::vector<Engine::Vector2>;

TEST_F(GridTest, AnIncompleteLastRowIsAlignedOnItsOwn) {
    grid->SetConstraint(Engine::UI::GridConstraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    Children(5);
    // The last row has two cells, 200 wide in a grid of 300, so centring moves that row alone by
    // 50.
    EXPECT_EQ(Places(), (Spots{{0, 0}, {100, 0}, {200, 0}, {50, 100}, {150, 100}}));
    // From the right corner, column c goes to the row's offset plus (2 - c) * 100. The full row
    // has offset 0 and starts at 200; the last row has offset 50, giving 250 and then 150.
    grid->SetStartCorner(Engine::UI::GridCorner::UpperRight);
    // Mirrored over the full rows' three columns, from the last line's own offset.
    EXPECT_EQ(Places(), (Spots{{200, 0}, {100, 0}, {0, 0}, {250, 100}, {150, 100}}));
    grid->SetStartCorner(Engine::UI::GridCorner::UpperLeft);
    // A sixth child completes the second row, so its centring offset drops from 50 to 0.
    Children(1);
    EXPECT_EQ(Places(), (Spots{{0, 0}, {100, 0}, {200, 0}, {0, 100}, {100, 100}, {200, 100}}));
    for (const auto& child : grid->gameObject().children()) {
        EXPECT_EQ(RectTransform::Of(*child)->sizeDelta(), Engine::Vector2(100, 100));
    }
}

TEST_F(GridTest, AFlexibleGridFitsAsManyCellsAsTheWidthHolds) {
    grid->SetSpacing({10, 10});
    grid->SetChildAlignment(Engine::UI::TextAnchor::UpperLeft);
    Children(3);
    auto* rt = RectTransform::Of(grid->gameObject());
    // Three cells and two gaps need 3 * 100 + 2 * 10 = 320, an exact fit. One unit less leaves
    // room for two columns, and the third cell wraps to y = 100 + 10.
    rt->SetSizeDelta({320, 400});
    EXPECT_EQ(Places(), (Spots{{0, 0}, {110, 0}, {220, 0}}));
    rt->SetSizeDelta({319, 400});
    EXPECT_EQ(Places(), (Spots{{0, 0}, {110, 0}, {0, 110}}));
}

class FpsTest : public ::testing::Test {
protected:
    // The frame time goes to the app's constructor, so it has to be a parameter here. The default
    // value lets the test framework construct this fixture without arguments.
    explicit FpsTest(double frameTime = 1.0 / 60.0) : app(frameTime) {
        app.LoadScene("Fps", R"({"objects":[]})");
        // The first frame has no length; the label comes after it.
        app.Frames(1);
        Engine::Object* o = Engine::Object::Create("Fps");
        auto* text = o->AddComponent<Engine::UI::Text>();
        o->AddComponent<Utils::UI::FpsView>();
        (void)text;
    }
    std::string Shown() { return app.Find("Fps")->GetComponent<Engine::UI::Text>()->text(); }
    Testing::HeadlessApp app;
};

TEST_F(FpsTest, TheLabelRisesOverTheFirstSixtyFramesFromPrebuiltTexts) {
    auto* view = app.Find("Fps")->GetComponent<Utils::UI::FpsView>();
    // The label field is set by scenes; here it is wired through the registry like a scene would.
    const auto* info = Engine::Reflect::Registry::Instance().Of<Utils::UI::FpsView>();
    ASSERT_TRUE(info);
    Engine::Reflect::ReadContext ctx;
    // The path and the acceptance test are ignored: whatever reference is asked for resolves to
    // the one Text on the object, so "Fps" below is just a placeholder path.
    ctx.resolve = [this](const std::string&,
                         const std::function<bool(Engine::EngineObject*)>&) -> Engine::EngineObject* {
        return app.Find("Fps")->GetComponent<Engine::UI::Text>();
    };
    ASSERT_TRUE(info->FindField("m_FpsText")->read(info->fromEngineObject(view), "Fps", ctx));
    // Reading a reference may postpone the assignment into this list. It is run before any frame
    // so that the label is wired when the view first updates.
    for (auto& fix : ctx.deferred) {
        fix();
    }
    // Half the slots are still zero, so the average over all 60 is 30 * 59 / 60 = 29.5, shown as
    // 29. Thirty more frames fill the rest and it reaches 59.
    app.Frames(30);
    // A sixtieth of a second truncates to 59 a frame; 30 of 60 slots are filled.
    EXPECT_EQ(Shown(), "29");
    app.Frames(30);
    EXPECT_EQ(Shown(), "59");
    EXPECT_EQ(Utils::UI::FpsView::m_StringsFrom00To99()[7], "07");
}

class FastFpsTest : public FpsTest {
protected:
    FastFpsTest() : FpsTest(1.0 / 144.0) {}
};

TEST_F(FastFpsTest, RatesAboveNinetyNineShowNinetyNine) {
    // 120 frames are twice the 60 slots, so no empty slot lowers the average and about 144 meets
    // the cap. The view's own number is read because this test wires no label.
    app.Frames(120);
    EXPECT_EQ(app.Find("Fps")->GetComponent<Utils::UI::FpsView>()->Shown(), 99);
}

} // namespace

namespace {

// A scene file writes the count field directly, past the setter's clamp; both grids divide by it.
TEST(GridFromSceneFile, ACountBelowOneIsTakenAsOneWithAnErrorLine) {
    struct Case {
        const char* type;
        int constraint;
        int count;
    };
    // Constraint 1 fixes the columns and 2 the rows. The smallest int is written as a subtraction
    // because 2147483648 does not fit in an int before the minus sign is applied.
    const Case cases[] = {
        {"Engine.UI.GridLayoutGroup", 1, 0},       {"Engine.UI.GridLayoutGroup", 2, 0},
        {"Utils.UI.CustomGridLayoutGroup", 1, 0},  {"Utils.UI.CustomGridLayoutGroup", 2, 0},
        {"Utils.UI.CustomGridLayoutGroup", 1, -7}, {"Engine.UI.GridLayoutGroup", 2, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " constraint " + std::to_string(c.constraint) + " count " +
                     std::to_string(c.count));
        // A new app for each case starts with its own log. Several cases share the count 0 and the
        // name Grid, so an error line left from an earlier case could otherwise satisfy the check.
        Testing::HeadlessApp app;
        const std::string cell = R"({"name":"C","components":[{"type":"Engine.UI.RectTransform"}]})";
        const std::string scene =
            R"({"objects":[{"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],
              "children":[{"name":"Grid","components":[{"type":"Engine.UI.RectTransform"},{"type":")" +
            std::string(c.type) + R"(","fields":{"m_Constraint":)" + std::to_string(c.constraint) +
            R"(,"m_ConstraintCount":)" + std::to_string(c.count) + R"(,"m_CellSize":{"x":100,"y":100}}}],
              "children":[)" + cell + "," + cell + "," + cell + "]}]}]}";
        ASSERT_NE(app.LoadScene("Grid", scene), nullptr);
        app.Frames(2);
        EXPECT_TRUE(app.log().Contains("constraint count " + std::to_string(c.count) + " of Grid is taken as 1",
                                       Engine::LogType::Error));
        // One column (or one row): the cells stand apart along the other axis.
        std::vector<Engine::Rect> rects;
        for (const auto& child : app.Find("Canvas/Grid")->children()) {
            rects.push_back(RectTransform::Of(*child)->worldRect());
        }
        // Stops here if cells are missing, since the loop below would pass without checking
        // anything on an empty list.
        ASSERT_EQ(rects.size(), 3u);
        for (size_t i = 1; i < rects.size(); ++i) {
            // A single column stacks downward, so y falls by 100 from one cell to the next and the
            // earlier y comes first in the subtraction; a single row runs to the right, so x
            // rises. The other axis is compared with the first cell and must not move.
            const float along = c.constraint == 1 ? rects[i - 1].y - rects[i].y : rects[i].x - rects[i - 1].x;
            const float across = c.constraint == 1 ? rects[i].x - rects[0].x : rects[i].y - rects[0].y;
            EXPECT_NEAR(along, 100, 0.01f) << i;
            EXPECT_NEAR(across, 0, 0.01f) << i;
        }
    }
}

} // namespace
